/*
 * Samples the current animation's weight once at the start, then derives both weights from the
 * progress on each update.
 */
#include "engine/QKBlendingCustomeAnimate.h"

#include "engine/QKCustomAnimate.h"

void QKBlendingCustomeAnimate::startWithTarget(Object* target) {
    if (QKAnimatedNode* node = qkAnimatedTargetNode(target)) {
        curAnimationWeight_ = node->weightByAnimationName(curAnimationName_);
        node->setWeightByAnimationName(0, nextAnimationName_);
    }
    QKActionInterval::startWithTarget(target);
}

void QKBlendingCustomeAnimate::update(float t) {
    QKAnimatedNode* node = qkAnimatedTargetNode(target_);
    if (!node) return;
    // From a starting weight of 0.8, t = 0.25 gives 0.6 here and 0.25 for the next animation.
    node->setWeightByAnimationName((1 - t) * curAnimationWeight_, curAnimationName_);
    node->setWeightByAnimationName(t, nextAnimationName_);
}
