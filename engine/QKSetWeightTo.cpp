/*
 * Both start methods read the node's current weight into from_, and update adds the elapsed share
 * of delta_ and folds the sum into 0 … 1; a target without an animated node is left alone.
 */
#include "engine/QKSetWeightTo.h"

#include <cmath>

#include "engine/QKCustomAnimate.h"

void QKSetWeightTo::startWithTarget(Object* target) {
    if (QKAnimatedNode* node = qkAnimatedTargetNode(target)) from_ = node->weightByAnimationName(animationName_);
    delta_ = to_ - from_;
    QKActionInterval::startWithTarget(target);
}

void QKSetWeightTo::update(float t) {
    QKAnimatedNode* node = qkAnimatedTargetNode(target_);
    if (!node) return;
    const float v = from_ + t * delta_;
    // trunc rounds toward zero, so a negative v leaves a negative fraction: −0.25 gives w = 0, f =
    // −0.25, then 0.75.
    const float w = std::trunc(v);
    float f = v - w;
    if (f < 0) f += 1;
    node->setWeightByAnimationName(f == 0 ? (w > 0 ? 1.0f : 0.0f) : f, animationName_);
}

void QKSetWeightBy::startWithTarget(Object* target) {
    if (QKAnimatedNode* node = qkAnimatedTargetNode(target)) from_ = node->weightByAnimationName(animationName_);
    // delta_ keeps the constructor's value.
    QKActionInterval::startWithTarget(target);
}

Ptr<QKSpawn> QKSpawnBlending::blendingWithDurationFromAnimationToAnimation(float d, const std::string& from,
                                                                          const std::string& to) {
    auto out = QKSetWeightTo::actionWithDurationAnimationNameTo(d, from, 0);
    auto in = QKSetWeightTo::actionWithDurationAnimationNameTo(d, to, 1);
    return QKSpawn::actionOneTwo(out.get(), in.get());
}
