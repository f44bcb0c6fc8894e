/*
 * Hands out parked bubbles before making new ones, up to a fixed count. A bubble out on the screen
 * is held in made_, a parked one in bubbles_ as well, and once the pool is full a delayed clear
 * releases what is parked.
 */
#include "damage/HXShampooBubblesCache.h"

#include <algorithm>

#include "damage/HXShampooBubble.h"
#include "engine/NSObjectScheduling.h"

namespace {
Ptr<HXShampooBubblesCache>& sharedBubblesCache() {
    static Ptr<HXShampooBubblesCache> cache;
    return cache;
}
}  // namespace

HXShampooBubblesCache* HXShampooBubblesCache::sharedCache() {
    if (!sharedBubblesCache()) sharedBubblesCache() = make<HXShampooBubblesCache>();
    return sharedBubblesCache().get();
}

void HXShampooBubblesCache::purgeSharedCache() {
    // Cancels a pending clear before the pool is let go; the next sharedCache call makes a new,
    // empty one.
    if (sharedBubblesCache()) NSObjectScheduling::unscheduleAllSelectors(sharedBubblesCache().get());
    sharedBubblesCache() = nullptr;
}

HXShampooBubblesCache::~HXShampooBubblesCache() = default;

HXShampooBubble* HXShampooBubblesCache::setBubbleAtPosition(Point p) {
    if (!bubbles_.empty()) {
        Ptr<HXShampooBubble> reused = bubbles_.front();
        bubbles_.erase(bubbles_.begin());
        reused->resetAtPosition(p);
        return reused.get();
    }
    if (bubblesCreated_ >= kMaxBubbles) return nullptr;
    auto bubble = make<HXShampooBubble>();
    if (!bubble->initWithPosition(p)) return nullptr;
    ++bubblesCreated_;
    made_.push_back(bubble);
    return bubble.get();
}

void HXShampooBubblesCache::returnToCache(HXShampooBubble* bubble) {
    if (!bubble) return;
    // A second return of the same bubble is ignored, otherwise it could be handed out twice at
    // once.
    if (std::any_of(bubbles_.begin(), bubbles_.end(), [&](const Ptr<HXShampooBubble>& b) { return b.get() == bubble; }))
        return;
    bubbles_.emplace_back(bubble);
    if (bubbles_.size() == static_cast<size_t>(kMaxBubbles)) {
        // Dropping an earlier timer restarts the 3 s from the latest time the pool filled up.
        NSObjectScheduling::unscheduleAllSelectors(this);
        NSObjectScheduling::scheduleInterval(this, schedule_selector(HXShampooBubblesCache::clearCache), kClearDelay);
    }
}

void HXShampooBubblesCache::clearCache(float) {
    // The interval would repeat, so it is cancelled on its first run.
    NSObjectScheduling::unscheduleAllSelectors(this);
    // Letting a pooled bubble go takes its parked sprite off the screen with it.
    for (const Ptr<HXShampooBubble>& b : bubbles_)
        made_.erase(std::remove(made_.begin(), made_.end(), b), made_.end());
    // These references went last, so each b stayed valid while made_ was searched.
    bubbles_.clear();
    bubblesCreated_ = 0;
}
