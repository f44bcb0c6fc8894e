/*
 * Animates a stroke's widths from values recorded at the start; each update hands a new list to
 * setPathScale, which marks the strip stale or, under a batch, rebuilds it.
 */
#include "items/framework/HXStrokeNodeScaleToAction.h"

#include <algorithm>

#include "items/framework/HXStrokeNode.h"

Ptr<HXStrokeNodeScaleToAction> HXStrokeNodeScaleToAction::actionWithDurationEndScales(float d,
                                                                                     const cppArray<float>& ends) {
    return make<HXStrokeNodeScaleToAction>(d, ends);
}

void HXStrokeNodeScaleToAction::startWithTarget(Object* target) {
    QKActionInterval::startWithTarget(target);
    startScales_.clear();
    deltaScales_.clear();
    auto* stroke = dynamic_cast<HXStrokeNode*>(target);
    if (!stroke) return;
    // Read once, since each update overwrites the stroke's own scales.
    startScales_ = stroke->pathScale();
    // An end list longer (or shorter) than the stroke's scales changes only the widths both hold.
    const uint32_t n = std::min(endScales_.count, startScales_.count);
    for (uint32_t i = 0; i < n; ++i) deltaScales_.append(endScales_[i] - startScales_[i]);
}

void HXStrokeNodeScaleToAction::update(float t) {
    auto* stroke = dynamic_cast<HXStrokeNode*>(target_);
    if (!stroke) return;
    cppArray<float> scales(std::max(deltaScales_.count, 1u));
    // Always measured from the start value: from 1 to 3, t = 0.5 gives 2. With no differences the
    // list stays empty and setPathScale ignores it.
    for (uint32_t i = 0; i < deltaScales_.count; ++i) scales.append(startScales_[i] + t * deltaScales_[i]);
    stroke->setPathScale(scales);
}
