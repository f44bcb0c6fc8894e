/*
 * Launches a grenade with an extra impulse and drags a smoke emitter along behind its body. The
 * tail is placed once at init and again on each update while the body is live, then told to stop
 * when the grenade leaves the object cache.
 */
#include "items/weapons/HXPistolGrenade.h"

#include "audio/HXAudioPlayer.h"
#include "core/HXParticleSystemsCache.h"
#include "engine/HXWorldGlobals.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXPistolGrenade, HXExplosiveObject);

namespace {
const b2Vec2 kTailOffset(-1.5f, 0);  // metres, in the grenade's frame
}

HXPistolGrenade::~HXPistolGrenade() {
    if (tail_) tail_->removeInactiveSystem();
}

bool HXPistolGrenade::initWithDictionaryPositionVelocityAngleAngularVelocity(const Dictionary* d, const b2Vec2& p,
                                                                            const b2Vec2& v, float angle,
                                                                            float angularVelocity) {
    if (!HXExplosiveObject::initWithDictionaryPositionVelocityAngleAngularVelocity(d, p, v, angle, angularVelocity))
        return false;
    fireSound_ = d->stringValueForKeyDefaultValue("fireSound", "");
    tail_ = HXParticleSystemsCache::systemWithFile("PistolGrenadeEmitterSmoke.plist");
    if (tail_) {
        tail_->setAutoRemoveOnFinish(true);
        placeTail();
        tail_->resetSystem();
    }
    if (!fireSound_.empty()) HXAudioPlayer::sharedPlayer()->playSingleSound(fireSound_);
    if (objBody_) {
        objBody_->SetGravityScale(kGravityScale);
        // Damping this large kills practically all spin within one physics step.
        objBody_->SetAngularDamping(kAngularDamping);
        // Scaling the impulse by mass makes the speed gain independent of weight: v = (0.5, 0)
        // adds 30 m/s sideways and 20 m/s up.
        if (objBody_->GetType() == b2_dynamicBody)
            objBody_->ApplyLinearImpulseToCenter(objBody_->GetMass() * b2Vec2(kBoost * v.x, kBoost * v.y + kLift), true);
        objBody_->SetBullet(true);
    }
    return true;
}

void HXPistolGrenade::placeTail() {
    if (!tail_ || !objBody_) return;
    const b2Vec2 at = objBody_->GetWorldPoint(kTailOffset);
    tail_->setPosition(Point(at.x * HXPTMRatio, at.y * HXPTMRatio));
}

void HXPistolGrenade::update(float dt) {
    // The base update may drop the last outside reference, and members are still read after it.
    Ptr<HXPistolGrenade> keep(this);
    HXExplosiveObject::update(dt);
    if (objBody_ && isLiveBody(objBody_)) placeTail();
}

void HXPistolGrenade::objectWillRemoveFromCache() {
    if (tail_) tail_->stopSystem();
    HXExplosiveObject::objectWillRemoveFromCache();
}
