/*
 * Drives a named animation's phase from from_ by delta_, in either direction and over several
 * cycles, and sends the messages of the callbacks it passes. startWithTarget places the node and
 * picks the first callback; each update then plays out the cycles completed since the last one and
 * settles on the remaining phase. phaseCycle_ and lastCallbackIndex_ carry the progress between
 * updates, so time is expected to run forward within one run.
 */
#include "engine/QKSetPhaseFromTo.h"

#include <cmath>

#include "engine/QKCustomAnimate.h"

namespace {
float callbackTime(const Array* list, int32_t i) {
    const auto* c = list->at(static_cast<size_t>(i)).objectAs<QKAnimationDataCallback>();
    return c ? c->time() : 0;
}
}  // namespace

void QKSetPhaseFromTo::startWithTarget(Object* target) {
    // An empty list stands in when the target or its callbacks are missing, so the count below can
    // be read.
    callBacks_ = Array::create();
    lastCallbackIndex_ = kNoCallback;
    if (QKAnimatedNode* node = qkAnimatedTargetNode(target)) {
        node->setTimeByAnimationNameUpdateLinearTransform(from_, animationName_, false);
        if (Array* list = node->callbacksByAnimationName(animationName_)) callBacks_ = list;
    }
    const auto count = static_cast<int32_t>(callBacks_->count());
    // The scans rely on the list being in order of time. With callbacks at 0.2, 0.5 and 0.9 and a
    // start at 0.4, forward play begins at index 1 and backward play at index 0.
    if (delta_ > 0) {
        const float s = from_ == 1 ? 0 : from_;
        for (int32_t i = 0; i < count; ++i)
            if (callbackTime(callBacks_.get(), i) >= s) {
                lastCallbackIndex_ = i;
                break;
            }
    } else {
        const float s = from_ == 0 ? 1 : from_;
        for (int32_t i = count - 1; i >= 0; --i)
            if (callbackTime(callBacks_.get(), i) <= s) {
                lastCallbackIndex_ = i;
                break;
            }
    }
    phaseCycle_ = 0;
    QKActionInterval::startWithTarget(target);
}

void QKSetPhaseFromTo::update(float t) {
    if (delta_ > 0)
        directPhaseTransformWithTime(t);
    else
        inversePhaseTransformWithTime(t);
}

void QKSetPhaseFromTo::directPhaseTransformWithTime(float t) {
    Ptr<QKAnimatedNode> node(qkAnimatedTargetNode(target_));
    const double x = static_cast<double>(from_) + static_cast<double>(t) * delta_;
    // An infinite value would keep the loop below from ever ending.
    if (!node || !std::isfinite(x)) return;
    // With from_ 0.5 and delta_ 2, t = 1 gives x = 2.5: two cycles are closed and phase 0.5
    // remains. The strict comparison lets a run that ends on exactly 1 stay at the end of the
    // animation.
    while (x - phaseCycle_ > 1) {
        node->setTimeByAnimationNameUpdateLinearTransform(1, animationName_, true);
        node->setTimeByAnimationNameUpdateLinearTransform(0, animationName_, false);
        ++phaseCycle_;
        callBacksForTime(1);
        if (lastCallbackIndex_ != kNoCallback) lastCallbackIndex_ = 0;
    }
    const auto phase = static_cast<float>(x - phaseCycle_);
    node->setTimeByAnimationNameUpdateLinearTransform(phase, animationName_, true);
    callBacksForTime(phase);
}

void QKSetPhaseFromTo::inversePhaseTransformWithTime(float t) {
    Ptr<QKAnimatedNode> node(qkAnimatedTargetNode(target_));
    const double x = static_cast<double>(from_) + static_cast<double>(t) * delta_;
    if (!node || !std::isfinite(x)) return;
    // The mirror case: from_ 0.5 and delta_ -2 reach -1.5, which takes two cycles to return to
    // 0.5. Exactly 0 stays at 0.
    while (x + phaseCycle_ < 0) {
        node->setTimeByAnimationNameUpdateLinearTransform(0, animationName_, true);
        node->setTimeByAnimationNameUpdateLinearTransform(1, animationName_, false);
        ++phaseCycle_;
        callBacksForTime(0);
        if (lastCallbackIndex_ != kNoCallback) lastCallbackIndex_ = static_cast<int32_t>(callBacks_->count()) - 1;
    }
    const auto phase = static_cast<float>(x + phaseCycle_);
    node->setTimeByAnimationNameUpdateLinearTransform(phase, animationName_, true);
    callBacksForTime(phase);
}

void QKSetPhaseFromTo::send(QKAnimatedNode* node, int32_t index) {
    const auto* c = callBacks_->at(static_cast<size_t>(index)).objectAs<QKAnimationDataCallback>();
    if (node && c) node->sendMessageWithName(c->message());
}

void QKSetPhaseFromTo::callBacksForTime(float phase) {
    if (lastCallbackIndex_ == kNoCallback || !callBacks_) return;
    Ptr<QKAnimatedNode> node(qkAnimatedTargetNode(target_));
    Ptr<Array> list = callBacks_;
    const auto count = static_cast<int32_t>(list->count());
    if (delta_ > 0) {
        // The index moves on before the message is sent, so a handler that leads back here does
        // not send the same one again. Past the last callback the loop stays idle until a new
        // cycle resets the index.
        while (lastCallbackIndex_ >= 0 && lastCallbackIndex_ < count && callbackTime(list.get(), lastCallbackIndex_) < phase)
            send(node.get(), lastCallbackIndex_++);
    } else {
        while (lastCallbackIndex_ >= 0 && lastCallbackIndex_ < count && callbackTime(list.get(), lastCallbackIndex_) > phase)
            send(node.get(), lastCallbackIndex_--);
    }
}

void QKSetPhaseBy::startWithTarget(Object* target) {
    // Read before the base start, which already uses from_ to place the node and pick the first
    // callback.
    if (QKAnimatedNode* node = qkAnimatedTargetNode(target)) from_ = node->timeByAnimationName(animationName_);
    QKSetPhaseFromTo::startWithTarget(target);
}
