/*
 * Floats a mine on a water line set from outside and gives it a separate explosion under water.
 * Each update turns the submerged share of a circle into buoyancy and damping, then starts or
 * stops the surface effects as the circle meets or leaves the line. The small splashes and the
 * bobbing are chains of delayed calls that renew themselves while isUseSplash_ is up. For a blast,
 * resetParticleSystems decides between air and water and leaves the answer in explodedUnderWater_,
 * which explosionAction reads. Body positions are in metres and waterHeight_ is in points, with
 * HXPTMRatio converting between them.
 */
#include "items/weapons/HXNavalMine.h"

#include <algorithm>
#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "core/HXGameLayer.h"
#include "core/HXParticleSystemsCache.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXNavalMine, HXExplosiveObject);

namespace {
constexpr const char* kMineFloatingSound = "bomb_floating.wav";

// The system is made ahead of time but emits nothing until resetSystem is called on it. The result
// may be null, so users of these systems test them first.
Ptr<QKParticleSystem> stoppedSystem(const char* file, int z) {
    Ptr<QKParticleSystem> s = HXParticleSystemsCache::systemWithFileZOrder(file, z);
    if (s) s->stopSystem();
    return s;
}

// A one-off system that goes when its particles are gone.
void mineBurst(const char* file, Point at) {
    if (Ptr<QKParticleSystem> s = HXParticleSystemsCache::systemWithFile(file)) {
        s->setAutoRemoveOnFinish(true);
        s->setPosition(at);
        s->resetSystem();
    }
}
}  // namespace

float HXNavalMine::submergedArea(float depth, float r) {
    // Above this depth the circle is clear of the water. This test and the one for -r also keep
    // the argument of acos at or below 1.
    if (r <= 0 || depth >= r) return 0;
    const float whole = kAnglePi * r * r;
    if (depth <= -r) return whole;
    // theta is the angle the water line cuts from the circle, and the segment is the smaller piece
    // it cuts off. For r = 1 and depth 0.5, theta is 2.094 and the segment 0.614, about 20% of
    // 3.142. For depth -0.5 the same segment is the dry part, which leaves 2.527 under water.
    const float theta = 2 * std::acos(std::fabs(depth) / r);
    const float segment = r * r / 2 * (theta - std::sin(theta));
    return depth > 0 ? segment : whole - segment;
}

HXNavalMine::~HXNavalMine() {
    for (auto* s : {&navalMineSplash_, &navalMineDipSplash_, &firstExplosionSystemInWater_, &secondeExplosionSystemInWater_})
        if (*s) (*s)->removeInactiveSystem();
}

// Null when the delegate is gone, and also when it does not implement the protocol, so callers
// must test the result.
navalMineProtocol* HXNavalMine::delegate() const { return dynamic_cast<navalMineProtocol*>(delegate_.get()); }

bool HXNavalMine::initWithDictionaryPosition(const Dictionary* d, const b2Vec2& position) {
    if (!HXExplosiveObject::initWithDictionaryPosition(d, position)) return false;
    removeAfterExplosion_ = false;  // the mine goes by itself, at once above the water, later under it
    if (objBody_ && objBody_->GetType() == b2_dynamicBody) {
        objBody_->SetAwake(true);
        objBody_->SetAngularVelocity(Random::between(-3, 3));
    }
    navalMineSplash_ = stoppedSystem("NavalMine_SPLASH_1.plist", HXParticleSystemsCache::kSystemZ);
    navalMineDipSplash_ = stoppedSystem("NavalMine_SPLASH_2.plist", HXParticleSystemsCache::kSystemZ);
    firstExplosionSystemInWater_ = stoppedSystem("NavalMine_EXPLODE_0.plist", 750);
    secondeExplosionSystemInWater_ = stoppedSystem("NavalMine_EXPLODE_1.plist", 740);
    // The second system starts just before the mine is removed, so both blast systems are set to
    // go by themselves when their particles are done.
    for (auto* s : {&firstExplosionSystemInWater_, &secondeExplosionSystemInWater_})
        if (*s) (*s)->setAutoRemoveOnFinish(true);
    isMineExplode_ = isUseSplash_ = isUseDipSplash_ = false;
    const b2Fixture* first = objBody_ ? objBody_->GetFixtureList() : nullptr;
    radius_ = 0;
    if (first && first->GetType() == b2Shape::e_circle) {
        // The floating circle is a tenth smaller than the fixture: a radius of 1 m counts as 0.9
        // m. Without a fixture the radius stays 0 and update leaves the water physics out.
        radius_ = 0.9f * first->GetShape()->m_radius;
    } else if (first) {
        // A polygon: the circle inside its bounding box.
        b2AABB box;
        // The identity transform measures the box in the body's own axes, so the angle at creation
        // does not matter. A box of 1.0 by 0.8 m gives 0.9 * 0.5 * 0.8 = 0.36 m.
        first->GetShape()->ComputeAABB(&box, b2Transform(b2Vec2(0, 0), b2Rot(0)), 0);
        radius_ = 0.9f * 0.5f * std::min(box.upperBound.x - box.lowerBound.x, box.upperBound.y - box.lowerBound.y);
    }
    totalArea_ = kAnglePi * radius_ * radius_;
    // Read once, so a later change of the world's gravity does not reach the mine. The y value is
    // normally negative, and the negative factors kBuoyancy and kVibration turn it into an upward
    // push.
    mineGravity_ = b2Vec2(0, HXWorld ? HXWorld->GetGravity().y : -30.0f);
    return true;
}

void HXNavalMine::update(float dt) {
    HXExplosiveObject::update(dt);
    if (!objBody_ || !isLiveBody(objBody_) || totalArea_ <= 0) return;
    // Keeps the mine alive to the end of the method, even if a call below drops the last other
    // reference.
    Ptr<HXNavalMine> keep(this);
    const float s = qkContentScaleFactor();
    const b2Vec2 p = objBody_->GetPosition();
    const float yp = p.y * HXPTMRatio;
    // Height of the centre above the water line in metres, negative when the centre is under.
    const float d = (yp - waterHeight_) / HXPTMRatio;
    const float r = radius_;
    submerged_ = submergedArea(d, r);
    const float share = submerged_ / totalArea_;
    const bool dynamic = objBody_->GetType() == b2_dynamicBody;
    if (submerged_ > 0 && dynamic) {
        objBody_->SetAwake(true);
        // The mine rests where 1.2 * share = 1, with about 83% of its circle under water. Deeper
        // than that the push beats the weight and it rises.
        objBody_->ApplyForceToCenter(objBody_->GetMass() * share * kBuoyancy * mineGravity_, true);
    }
    // Written on every frame, also at share 0, so both dampings are back to 0 as soon as the mine
    // is out of the water.
    objBody_->SetAngularDamping(2.5f * share);
    objBody_->SetLinearDamping(4 * share);

    // One radius in points: within this distance of the line, the circle touches the surface.
    const float band = r * HXPTMRatio;
    const Point splashAt(p.x * HXPTMRatio, waterHeight_ - 5 * s);
    if (!isUseSplash_ && !isMineExplode_ && std::fabs(yp - waterHeight_) <= band) {
        if (navalMineSplash_) {
            navalMineSplash_->setPosition(splashAt);
            navalMineSplash_->resetSystem();
        }
        isUseSplash_ = true;
        playLoopedSound(kMineFloatingSound);
        // A chain ends only when its next call finds isUseSplash_ down. A mine that leaves the
        // surface and returns before that call would run two chains at once, so the pending calls
        // are dropped first.
        stopSelector(this, callfunc_selector(HXNavalMine::resetNavalMineMiniSplash));
        stopSelector(this, callfunc_selector(HXNavalMine::addVibration));
        // Called directly for a first splash at once. It needs isUseSplash_ already set, or it
        // would return without renewing itself.
        resetNavalMineMiniSplash();
        runSelectorAfterDelay(this, callfunc_selector(HXNavalMine::addVibration), 2);
    }
    if (isUseSplash_ && (yp > waterHeight_ + band || yp < waterHeight_ - band)) {
        if (navalMineSplash_) navalMineSplash_->stopSystem();
        isUseSplash_ = false;
        stopLoopedSound(kMineFloatingSound);
    }
    if (isUseSplash_) {
        if (navalMineSplash_) navalMineSplash_->setPosition(splashAt);
        // The impulse is not negative, so it drives the spin one way, while the angular damping
        // above holds it back.
        if (dynamic) objBody_->ApplyAngularImpulse(Random::between(0, 400), true);
    }
    // Catches a fast fall in the narrow strip just above the line. isUseDipSplash_ then blocks a
    // repeat until the centre has risen more than a radius above the water.
    if (objBody_->GetLinearVelocity().y < kFallInSpeed && !isUseDipSplash_ && !isMineExplode_ && waterHeight_ <= yp &&
        yp <= waterHeight_ + 15 * s) {
        if (navalMineDipSplash_) {
            navalMineDipSplash_->setPosition(Point(p.x * HXPTMRatio, waterHeight_));
            navalMineDipSplash_->resetSystem();
        }
        isUseDipSplash_ = true;
        ++fallInSplashes_;
        HXAudioPlayer::sharedPlayer()->playSystemSound("bomb_water_fall.wav");
        return;
    }
    if (yp > waterHeight_ + band) isUseDipSplash_ = false;
}

void HXNavalMine::resetNavalMineMiniSplash() {
    if (!isUseSplash_ || !objBody_ || !isLiveBody(objBody_)) return;
    const float s = qkContentScaleFactor();
    const float x = objBody_->GetPosition().x + 0.5f * radius_ * Random::minusOneToOne();
    mineBurst("NavalMine_SPLASH_0.plist", Point(x * HXPTMRatio, waterHeight_ - 5 * s));
    // The next splash follows after 0.7 to 1.3 seconds.
    runSelectorAfterDelay(this, callfunc_selector(HXNavalMine::resetNavalMineMiniSplash), 1 + 0.3f * Random::minusOneToOne());
}

void HXNavalMine::addVibration() {
    if (!isUseSplash_ || !objBody_ || !isLiveBody(objBody_)) return;
    if (objBody_->GetType() == b2_dynamicBody) {
        objBody_->SetAwake(true);
        // A Box2D force lasts for one step, so this is a short upward jolt of 1.3 times the
        // weight, not a steady lift.
        objBody_->ApplyForceToCenter(kVibration * objBody_->GetMass() * mineGravity_, true);
    }
    runSelectorAfterDelay(this, callfunc_selector(HXNavalMine::addVibration), 1);
}

void HXNavalMine::resetParticleSystems() {
    if (!objBody_ || !isLiveBody(objBody_)) return;
    const b2Vec2 p = objBody_->GetPosition();
    const float yp = p.y * HXPTMRatio;
    // A centre exactly on the water line counts as under water.
    explodedUnderWater_ = !(waterHeight_ < yp);
    if (!explodedUnderWater_) {
        HXExplosiveObject::resetParticleSystems();
        return;
    }
    explosionSound_ = "underwater_explosion.wav";
    const Point at(p.x * HXPTMRatio, yp + 0.5f * radius_ * HXPTMRatio);
    if (firstExplosionSystemInWater_) {
        firstExplosionSystemInWater_->setPosition(at);
        firstExplosionSystemInWater_->resetSystem();
    }
    // Marks the fall-in splash as used, so a mine that blows up while dropping in adds no splash
    // to its blast.
    isUseDipSplash_ = true;
    if (sprite_) sprite_->setVisible(false);
    // Only placed here. The flash in explosionAction takes over this position, and
    // resetSecondExplosiveSystem starts the system once the flash has faded.
    if (secondeExplosionSystemInWater_) secondeExplosionSystemInWater_->setPosition(at);
}

void HXNavalMine::explosionAction() {
    Ptr<HXNavalMine> keep(this);
    HXExplosiveObject::explosionAction();
    // The body is tested again because the base explosion may have ended it.
    if (!objBody_ || !isLiveBody(objBody_)) return;
    if (!explodedUnderWater_) {
        remove();
        return;
    }
    const b2Vec2 p = objBody_->GetPosition();
    if (navalMineProtocol* d = delegate()) d->explosionPosition(Point(p.x * HXPTMRatio, p.y * HXPTMRatio));
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    Ptr<QKSprite> flash = QKSprite::spriteWithSpriteFrameName("NavalMine_EXPLOSION_0.png");
    if (flash && layer) {
        const float sign = Random::unit() < 0.5f ? -1.0f : 1.0f;
        // A random start angle and direction make the flashes differ. The turn is 50 degrees in
        // either direction: sign -1 and m = 90 go from -90 to -140.
        const float m = Random::between(0, 180);
        flash->setPosition(secondeExplosionSystemInWater_ ? secondeExplosionSystemInWater_->position()
                                                          : Point(p.x * HXPTMRatio, p.y * HXPTMRatio));
        flash->setScale(0.5f);
        flash->setRotation(sign * m);
        layer->addChildZ(flash.get(), kFlashZ);
        flash->runAction(QKSequence::actionOneTwo(
                             QKSpawn::actions({QKScaleTo::actionWithDurationScale(kFlashTime, 1.0f).get(),
                                               QKFadeTo::actionWithDurationOpacity(kFlashTime, 0).get(),
                                               QKRotateTo::actionWithDurationAngle(kFlashTime, sign * (m + 50)).get()})
                                 .get(),
                             QKCallBlockN::actionWithBlock([](Object* t) {
                                 if (auto* n = dynamic_cast<QKNode*>(t)) n->removeFromParentWithCleanup();
                             }).get())
                             .get());
    }
    deattach();
    // From here update starts no new floating or fall-in splash, though the hidden mine stays for
    // another kFlashTime.
    isMineExplode_ = true;
    setIsObjectTakeable(false);
    runSelectorAfterDelay(this, callfunc_selector(HXNavalMine::resetSecondExplosiveSystem), kFlashTime);
}

void HXNavalMine::resetSecondExplosiveSystem() {
    // The system starts before remove(), while the mine still holds it.
    if (secondeExplosionSystemInWater_) secondeExplosionSystemInWater_->resetSystem();
    remove();
}

void HXNavalMine::objectWillRemoveFromCache() {
    HXExplosiveObject::objectWillRemoveFromCache();
    runSelectorAfterDelay(this, callfunc_selector(HXGameObject::postSuicideNotification), 0.02f);
}
