/*
 * Takes one bubble round a loop: reset starts its update and its growth, each frame lifts it, and
 * passing the top returns it to the pool. The rising_ flag guards both ends, so one trip schedules
 * and unschedules the update once.
 */
#include "damage/HXShampooBubble.h"

#include "core/HXBatchNodeCache.h"
#include "engine/HXWorldGlobals.h"
#include "damage/HXShampooBubblesCache.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKActionInterval.h"
#include "engine/QKSprite.h"
#include "platform/Clock.h"

// A rising bubble is held by its update's schedule, so it goes only once parked.
HXShampooBubble::~HXShampooBubble() {
    if (sprite_) sprite_->removeFromParentAndCleanup(true);
}

bool HXShampooBubble::initWithPosition(Point p) {
    if (!HXGameObject::init()) return false;
    // Between 0.50 and 0.99, drawn once and kept through every reuse.
    initialScale_ = static_cast<float>(Random::range(0, 49) + 50) / 100.0f;
    if (HXBatchNodeCache* batches = HXBatchNodeCache::sharedBatchNodeCache())
        sprite_ = batches->createSpriteWithFrameZ(kFrameName, kSpriteZ);
    resetAtPosition(p);
    return true;
}

void HXShampooBubble::resetAtPosition(Point p) {
    if (!rising_) NSObjectScheduling::scheduleUpdate(this);
    rising_ = true;
    driftTime_ = 0;
    multiplier_ = 1;
    if (!sprite_) return;
    sprite_->stopAllActions();
    sprite_->setPosition(p);
    sprite_->setScale(0.01f);
    sprite_->runAction(QKScaleTo::actionWithDurationScale(0.1f, initialScale_).get());
}

void HXShampooBubble::update(float dt) {
    if (!rising_) return;
    driftTime_ += dt;
    // Reverses the sideways drift after a bit more than 0.4 s, which makes the wobble.
    if (driftTime_ > 0.4f) {
        driftTime_ = 0;
        multiplier_ = -multiplier_;
    }
    if (!sprite_) {
        returnToCache();
        return;
    }
    // A fixed step a frame, as the bubble always rose.
    const Point at = sprite_->position();
    sprite_->setPosition(Point(at.x + HXPTMRatio * 0.05f * multiplier_, at.y + HXPTMRatio * 0.1f));
    if (sprite_->position().y > HXPTMRatio * (HXWorldSize.y + 3)) returnToCache();
}

void HXShampooBubble::returnToCache() {
    if (!rising_) return;
    rising_ = false;
    // Unscheduling may drop the last reference to this bubble, so it is held until the pool has
    // taken its own.
    Ptr<HXShampooBubble> hold(this);
    if (sprite_) sprite_->stopAllActions();
    NSObjectScheduling::unscheduleUpdate(this);
    HXShampooBubblesCache::sharedCache()->returnToCache(this);
}
