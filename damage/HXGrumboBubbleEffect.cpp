/*
 * Drops bubbles from the shared pool at a body's position while the effect is active.
 * refreshBubbleEffect switches it on and registers update with the scheduler; update sums frame
 * time and calls addBubble when the delay has passed. setFastSpeed shortens the delay and starts a
 * second timer, which update runs down before it restores the normal delay. Without an attached
 * body the timers still run, but no bubble is placed.
 */
#include "damage/HXGrumboBubbleEffect.h"

#include <cmath>

#include "engine/HXWorldGlobals.h"
#include "damage/HXShampooBubble.h"
#include "damage/HXShampooBubblesCache.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKDirector.h"
#include "platform/Clock.h"
#include "platform/StateDump.h"

HXGrumboBubbleEffect::~HXGrumboBubbleEffect() = default;  // a scheduled effect is held by its schedule

bool HXGrumboBubbleEffect::init() {
    WeakPtr<HXGrumboBubbleEffect> weak(this);
    // The section may be asked for after the effect is gone, so it holds a weak pointer and then
    // reports null.
    StateDump::addSection("bubbles", [weak]() -> nlohmann::json {
        HXGrumboBubbleEffect* e = weak.get();
        if (!e) return nlohmann::json();
        HXShampooBubblesCache* pool = HXShampooBubblesCache::sharedCache();
        return nlohmann::json{{"active", e->isActive()},          {"delay", e->bubbleDelay()},
                              {"bubblesAdded", e->bubblesAdded()}, {"created", pool->bubblesCreated()},
                              {"pooled", pool->pooledCount()},     {"alive", pool->aliveCount()}};
    });
    return true;
}

void HXGrumboBubbleEffect::refreshBubbleEffect() {
    if (!isActive_) {
        isActive_ = true;
        if (!scheduled_) {
            NSObjectScheduling::scheduleUpdate(this);
            scheduled_ = true;
        }
    }
    bubblesLeft_ = 100;
}

void HXGrumboBubbleEffect::setFastSpeed() {
    if (!isActive_) return;
    bubbleDelay_ = kFastDelay;
    lastFastSpeedSet_ = 0;
    isFast_ = true;
}

void HXGrumboBubbleEffect::stopEffect() {
    isActive_ = false;
    stopAllSelectors();
}

void HXGrumboBubbleEffect::stopAllSelectors() {
    if (scheduled_) NSObjectScheduling::unscheduleAllSelectors(this);
    scheduled_ = false;
}

void HXGrumboBubbleEffect::update(float dt) {
    timeSinceLastBubble_ += dt;
    if (timeSinceLastBubble_ > bubbleDelay_ && isActive_) {
        // The excess is dropped, so a frame of 2 s gives one bubble, not four.
        timeSinceLastBubble_ = 0;
        addBubble();
    }
    // -1 means that no fast period runs; setFastSpeed sets 0 and so starts or restarts it.
    if (lastFastSpeedSet_ >= 0) {
        lastFastSpeedSet_ += dt;
        if (lastFastSpeedSet_ > fastSpeedDuration_) {
            bubbleDelay_ = kNormalDelay;
            lastFastSpeedSet_ = -1;
            isFast_ = false;
        }
    }
}

void HXGrumboBubbleEffect::addBubble() {
    if (!attachedBody_) return;
    const b2Vec2 at = attachedBody_->GetPosition();
    const float scale = QKDirector::sharedDirector() ? QKDirector::sharedDirector()->contentScaleFactor() : 1.0f;
    // At scale 2 the spread is 80, which gives Random the range 0 to 79; the minimum of 1 keeps
    // the upper end from falling below 0.
    const int spread = std::max(1, static_cast<int>(scale * 40));
    const Point start(at.x * HXPTMRatio + static_cast<float>(Random::range(0, spread - 1)), at.y * HXPTMRatio);
    if (HXShampooBubblesCache::sharedCache()->setBubbleAtPosition(start)) ++bubblesAdded_;
}
