/*
 * Animates a stroke's path by recording its points and their distances to the finish at the start,
 * then rebuilding the strip from them at each update.
 */
#include "items/framework/HXStrokeNodeMoveToAction.h"

#include <algorithm>

#include "items/framework/HXStrokeNode.h"

Ptr<HXStrokeNodeMoveToAction> HXStrokeNodeMoveToAction::actionWithDurationFinishPoints(float d,
                                                                                      const cppArray<b2Vec2>& finish) {
    return make<HXStrokeNodeMoveToAction>(d, finish);
}

void HXStrokeNodeMoveToAction::startWithTarget(Object* target) {
    QKActionInterval::startWithTarget(target);
    startPoints_.clear();
    deltaPoints_.clear();
    auto* stroke = dynamic_cast<HXStrokeNode*>(target);
    if (!stroke) return;
    // Taken once, because each update replaces the stroke's own points.
    startPoints_ = stroke->pathPoints();
    // A finish list longer (or shorter) than the path moves only the points both hold.
    const uint32_t n = std::min(finishPoints_.count, startPoints_.count);
    for (uint32_t i = 0; i < n; ++i) deltaPoints_.append(finishPoints_[i] - startPoints_[i]);
}

void HXStrokeNodeMoveToAction::update(float t) {
    auto* stroke = dynamic_cast<HXStrokeNode*>(target_);
    if (!stroke) return;
    cppArray<b2Vec2> points(std::max(deltaPoints_.count, 1u));
    // Computed from the start, not the previous step, so errors don't build up: from 10 to 30, t =
    // 0.25 gives 15.
    for (uint32_t i = 0; i < deltaPoints_.count; ++i) points.append(startPoints_[i] + t * deltaPoints_[i]);
    stroke->updateVertices(points);
}
