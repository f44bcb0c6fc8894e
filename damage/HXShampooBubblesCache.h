// The pool of soap bubbles: at most 30 made since its last clearing. Bubbles that rose
// off the screen come back here and are reused first; 3 s after all 30 are back the
// pool lets them go (their sprites with them) and starts counting again.
#pragma once

#include <vector>

#include "platform/Geometry.h"
#include "platform/Object.h"

class HXShampooBubble;

class HXShampooBubblesCache : public Object {
public:
    static constexpr int kMaxBubbles = 30;
    static constexpr float kClearDelay = 3.0f;

    static HXShampooBubblesCache* sharedCache();
    static void purgeSharedCache();
    ~HXShampooBubblesCache() override;

    // A bubble rising from the point, or null when the pool is exhausted.
    HXShampooBubble* setBubbleAtPosition(Point p);
    void returnToCache(HXShampooBubble* bubble);
    void clearCache(float dt = 0);

    int bubblesCreated() const { return bubblesCreated_; }
    size_t pooledCount() const { return bubbles_.size(); }
    size_t aliveCount() const { return made_.size(); }

private:
    std::vector<Ptr<HXShampooBubble>> bubbles_;  // back in the pool, oldest first
    std::vector<Ptr<HXShampooBubble>> made_;     // the creation references
    int bubblesCreated_ = 0;
};
