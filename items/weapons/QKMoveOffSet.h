// An action that slides a sprite's texture rectangle (not the sprite) towards a target
// origin. The rectangle moves along a direction that starts as the previous move's and
// turns towards the target by the smoothness each update (0: a plain linear slide that
// starts one update late; near 1: a wide, gentle curve). With a repeating texture this
// makes a pattern wander across a still sprite.
#pragma once

#include "engine/QKAction.h"
#include "platform/Geometry.h"

class QKMoveOffSet : public QKActionInterval {
public:
    static Ptr<QKMoveOffSet> actionWithDurationPosition(float duration, Point position);
    static Ptr<QKMoveOffSet> actionWithDurationPositionPrevDirectSmoothness(float duration, Point position,
                                                                          Point prevDirect, float smoothness);

    QKMoveOffSet() = default;
    bool initWithDurationPosition(float duration, Point position);
    bool initWithDurationPositionPDirectSmoothness(float duration, Point position, Point prevDirect, float smoothness);

    // The same duration and end position, without the direction and smoothness.
    Ptr<QKAction> copy() const override;
    void startWithTarget(Object* target) override;
    void update(float t) override;

    float smoothness() const { return smoothness_; }
    Point prevDirect() const { return prevDirect_; }
    Point endPosition() const { return endPosition_; }
    Point startPosition() const { return startPosition_; }
    Point delta() const { return delta_; }

private:
    float smoothness_ = 0;
    Point prevDirect_;
    Point endPosition_;
    Point startPosition_;
    Point delta_;
};
