/*
 * Adds a looped hiss and a spark system to the explosive base object. Both start once the base
 * init succeeds, the sparks are moved to the fuse tip on each update, and both stop when the
 * object leaves the cache or is destroyed.
 */
#include "items/weapons/HXRoundedBomb.h"

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "core/HXParticleSystemsCache.h"
#include "engine/HXWorldGlobals.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXRoundedBomb, HXExplosiveObject);

HXRoundedBomb::~HXRoundedBomb() {
    stopFuse();
    if (sparks_) sparks_->removeInactiveSystem();
}

bool HXRoundedBomb::initWithDictionaryPositionVelocityAngleAngularVelocity(const Dictionary* d, const b2Vec2& p,
                                                                          const b2Vec2& v, float angle,
                                                                          float angularVelocity) {
    if (!HXExplosiveObject::initWithDictionaryPositionVelocityAngleAngularVelocity(d, p, v, angle, angularVelocity))
        return false;
    sparks_ = HXParticleSystemsCache::systemWithFileZOrder("RoundedBombSparkles.plist", kSparksZ);
    if (sparks_) sparks_->resetSystem();
    fuseSound_ = HXAudioPlayer::sharedPlayer()->playLoopedSound("Classic_bomb_fitil.wav");
    return true;
}

Point HXRoundedBomb::fuseTipAt(const b2Vec2& p, float a) {
    const float P = HXPTMRatio;
    return Point(p.x * P + kFuseLength * P * std::sin(kFuseAngle - a), p.y * P + kFuseLength * P * std::cos(kFuseAngle - a));
}

void HXRoundedBomb::update(float dt) {
    // Holds the bomb through the base update, because its members are read afterwards.
    Ptr<HXRoundedBomb> keep(this);
    HXExplosiveObject::update(dt);
    if (sparks_ && objBody_ && isLiveBody(objBody_))
        sparks_->setPosition(fuseTipAt(objBody_->GetPosition(), objBody_->GetAngle()));
}

void HXRoundedBomb::explodeRequest() { changeExpolosionDelayTo(0); }

// Clearing the pointer makes a second call harmless, as when the destructor follows removal from
// the cache.
void HXRoundedBomb::stopFuse() {
    if (fuseSound_) fuseSound_->stop();
    fuseSound_ = nullptr;
}

void HXRoundedBomb::objectWillRemoveFromCache() {
    stopFuse();
    if (sparks_) sparks_->stopSystem();
    HXExplosiveObject::objectWillRemoveFromCache();
}
