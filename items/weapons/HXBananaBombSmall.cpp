/*
 * Hangs a wobbling banana on the item's sprite, then picks a new random sound ahead of each ground
 * or doll hit that it passes on to the base class. On explosion it makes its own emission first
 * and only then lets the base explode. The hit sounds, the sprite and the body are state shared
 * with the base class.
 */
#include "items/weapons/HXBananaBombSmall.h"

#include "engine/QKActionInterval.h"
#include "engine/QKSpriteFrameCache.h"
#include "items/weapons/HXExplosivesDump.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXBananaBombSmall, HXExplosiveObject);

bool HXBananaBombSmall::initWithDictionaryPosition(const Dictionary* d, const b2Vec2& position) {
    if (!HXExplosiveObject::initWithDictionaryPosition(d, position)) return false;
    publishExplosivesSection();
    const std::string frame = d->stringValueForKeyDefaultValue("BatchNodeFrameName", "");
    if (sprite_ && QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame)) {
        banan_ = QKSprite::spriteWithSpriteFrameName(frame);
        sprite_->addChild(banan_.get());
        auto wobble = QKSequence::actionOneTwo(QKScaleTo::actionWithDurationScaleXScaleY(kWobbleTime, 1.1f, 0.9f).get(),
                                               QKScaleTo::actionWithDurationScaleXScaleY(kWobbleTime, 0.9f, 1.1f).get());
        Ptr<QKAction> forever = QKRepeatForever::actionWithAction(wobble.get());
        forever->setTag(kWobbleTag);
        banan_->runAction(forever.get());
    } else {
        QKLogLine("HXBananaBombSmall: no frame \"" + frame + "\" for " + info_.itemID + "; the banana is not shown");
    }
    jumpSounds_ = namesForKey(d, "JumpSounds");
    const Value& extra = d->objectForKey("EmittedOnExplosionParticle");
    if (!extra.isNull()) emittedOnExplosionParticleComponent_ = HXEmissionComponent::componentWithDictionary(extra);
    return true;
}

std::string HXBananaBombSmall::randomJumpSound() const {
    if (jumpSounds_.empty()) return "";
    // The upper bound is size - 1, so three names give an index from 0 to 2. The empty check above
    // keeps the bound from becoming -1.
    return jumpSounds_[static_cast<size_t>(Random::range(0, static_cast<int>(jumpSounds_.size()) - 1))];
}

void HXBananaBombSmall::groundWasHit() {
    // With no names listed, the sound already set stays in place.
    if (!jumpSounds_.empty()) hitGroundSound_ = randomJumpSound();
    HXExplosiveObject::groundWasHit();
}

void HXBananaBombSmall::grumboWasHit() {
    if (!jumpSounds_.empty()) hitGrumboSound_ = randomJumpSound();
    HXExplosiveObject::grumboWasHit();
}

void HXBananaBombSmall::explosionAction() {
    // This reference keeps the object alive until the method ends, even if the base's explosion
    // drops the last other one.
    Ptr<HXBananaBombSmall> keep(this);
    if (emittedOnExplosionParticleComponent_ && objBody_ && isLiveBody(objBody_))
        emittedOnExplosionParticleComponent_->emitObjectsWithTransform(objBody_->GetTransform());
    HXExplosiveObject::explosionAction();
}
