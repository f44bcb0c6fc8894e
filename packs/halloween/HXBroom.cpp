/*
 * Ties the broom's bound particle emitters to its speed. The rates and lives read at creation are
 * kept as the full values, and each update scales them by the share for the current speed.
 * attachToPoint and deattach restart and stop the emitters around the drag, while hits on the doll
 * get an effect of their own.
 */
#include "packs/halloween/HXBroom.h"

#include <cmath>

#include "core/HXParticleSystemsCache.h"
#include "engine/HXWorldGlobals.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXBroom, HXSimpleObject);

bool HXBroom::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    if (!HXSimpleObject::initWithDictionaryPosition(dict, position)) return false;
    if (objBody_) objBody_->SetAngularDamping(0);
    // These values must be read before the first updateEmitter, which overwrites them in the
    // systems; scaling the live values instead would leave a rate at 0 after the first rest.
    for (const auto& [key, system] : particleExplosionSystems()) {
        if (!system) continue;
        if (key == kStarsFile) {
            initialEmissionRateOfStars_ = system->emissionRate();
            initialLifeOfStars_ = system->life();
            initialLifeVarOfStars_ = system->lifeVar();
        } else {
            initialEmissionRateOfTails_ = system->emissionRate();
        }
    }
    updateEmitter(0);
    return true;
}

void HXBroom::update(float dt) {
    HXSimpleObject::update(dt);
    updateEmitter(dt);
}

void HXBroom::updateEmitter(float) {
    // At 40 m/s k is 0.4: emission is 40 percent of full and star life 80 percent. Without a body
    // k is 0 and nothing is emitted.
    const float k = objBody_ ? emissionShareForSpeed(objBody_->GetLinearVelocity().Length()) : 0;
    for (const auto& [key, system] : particleExplosionSystems()) {
        if (!system) continue;
        if (key == kStarsFile) {
            system->setEmissionRate(k * initialEmissionRateOfStars_);
            system->setLife((1 - 0.5f * k) * initialLifeOfStars_);
            system->setLifeVar((1 - 0.5f * k) * initialLifeVarOfStars_);
        } else {
            system->setEmissionRate(k * initialEmissionRateOfTails_);
        }
    }
}

void HXBroom::attachToPoint(const b2Vec2& point) {
    HXSimpleObject::attachToPoint(point);
    for (const auto& [key, system] : particleExplosionSystems())
        if (system) system->resetSystem();
}

void HXBroom::deattach() {
    for (const auto& [key, system] : particleExplosionSystems())
        if (system) system->stopSystem();
    HXSimpleObject::deattach();
}

void HXBroom::resetObjectHitSystems() {
    if (contactVelocity() < kHitSpeed) return;
    b2Body* part = collidedBody();
    if (!part || !isLiveBody(part) || objectHitSystems().empty()) return;
    // The contact point is stored in the part's own frame, so it is turned by the part's angle;
    // adding the position then gives the world point.
    const b2Vec2 offset = b2Mul(b2Rot(part->GetAngle()), collidedBodyLocalContactPoint_);
    Ptr<QKParticleSystem> s = HXParticleSystemsCache::systemWithFile(*objectHitSystems().begin());
    if (!s) return;
    s->setAutoRemoveOnFinish(true);
    // The angle is negated because node rotation runs clockwise in degrees: an offset straight up
    // gives -90.
    s->setRotation(-std::atan2(offset.y, offset.x) * kAngleRadToDeg);
    const b2Vec2 at = part->GetPosition() + offset;
    s->setPosition(Point(at.x * HXPTMRatio, at.y * HXPTMRatio));
    s->resetSystem();
    ++hitEffects_;
}
