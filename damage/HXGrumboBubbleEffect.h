// Soap bubbles off a character washed with shampoo: while active, a bubble every 0.5 s
// (every 0.1 s for 1 s after the last setFastSpeed) rises from the attached body, taken
// from the bubble pool (HXShampooBubblesCache).
#pragma once

#include <box2d/box2d.h>

#include "engine/QKScheduler.h"
#include "platform/Object.h"

class HXGrumboBubbleEffect : public Object, public QKUpdatable {
public:
    static constexpr float kNormalDelay = 0.5f;
    static constexpr float kFastDelay = 0.1f;

    ~HXGrumboBubbleEffect() override;
    bool init();

    // Active, with 100 bubbles left; schedules the update only once.
    void refreshBubbleEffect();
    // Only while active: a bubble every 0.1 s for the next second.
    void setFastSpeed();
    void resetSpeed() { bubbleDelay_ = kNormalDelay; }
    void stopEffect();
    void stopAllSelectors();
    void addBubble();
    void update(float dt) override;

    // The body the bubbles start from: not owned (a part of the character).
    void setAttachedBody(b2Body* body) { attachedBody_ = body; }
    b2Body* attachedBody() const { return attachedBody_; }
    bool isActive() const { return isActive_; }
    void setIsActive(bool a) { isActive_ = a; }
    int bubblesLeft() const { return bubblesLeft_; }
    void setBubblesLeft(int n) { bubblesLeft_ = n; }
    float bubbleDelay() const { return bubbleDelay_; }
    bool isScheduled() const { return scheduled_; }
    unsigned bubblesAdded() const { return bubblesAdded_; }
    // Kept for callers that started the effect directly.
    void startEffect() { refreshBubbleEffect(); }

private:
    b2Body* attachedBody_ = nullptr;
    bool isActive_ = false;
    float bubbleDelay_ = kNormalDelay;
    float timeSinceLastBubble_ = 0;
    float lastFastSpeedSet_ = -1;
    float fastSpeedDuration_ = 1.0f;
    bool isFast_ = false;
    int bubblesLeft_ = 0;
    bool scheduled_ = false;
    unsigned bubblesAdded_ = 0;
};
