// Moves every point of a stroke's path, linearly in the action's time, from where it is
// when the action starts to its finish point (the stroke's own space, points). Only the
// indices that both the finish list and the stroke's path hold are moved and handed on.
#pragma once

#include <box2d/box2d.h>

#include "engine/QKActionInterval.h"
#include "engine/cppArray.h"

class HXStrokeNodeMoveToAction : public QKActionInterval {
public:
    static Ptr<HXStrokeNodeMoveToAction> actionWithDurationFinishPoints(float d, const cppArray<b2Vec2>& finish);
    HXStrokeNodeMoveToAction(float d, const cppArray<b2Vec2>& finish) : QKActionInterval(d), finishPoints_(finish) {}
    QK_PLAIN_ACTION_COPY(HXStrokeNodeMoveToAction)
    void startWithTarget(Object* target) override;
    void update(float t) override;

    const cppArray<b2Vec2>& finishPoints() const { return finishPoints_; }
    const cppArray<b2Vec2>& startPoints() const { return startPoints_; }
    const cppArray<b2Vec2>& deltaPoints() const { return deltaPoints_; }

private:
    cppArray<b2Vec2> finishPoints_{10}, startPoints_{10}, deltaPoints_{10};
};
