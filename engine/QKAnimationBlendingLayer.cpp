/*
 * Pairs a list of animation names with a mask that is looked up per node name.
 */
#include "engine/QKAnimationBlendingLayer.h"

#include <cmath>

bool QKAnimationBlendingLayer::initWithMaskAndAnimationNames(Dictionary* mask, const std::vector<std::string>& names) {
    // An empty dictionary stands in for a null mask, because maskValueForName uses mask_ without a
    // check.
    mask_ = mask ? Ptr<Dictionary>(mask) : Dictionary::create();
    animationNames_ = names;
    return true;
}

Ptr<QKAnimationBlendingLayer> QKAnimationBlendingLayer::layerWithMaskAndAnimationNames(
    Dictionary* mask, const std::vector<std::string>& names) {
    auto l = make<QKAnimationBlendingLayer>();
    l->initWithMaskAndAnimationNames(mask, names);
    return l;
}

float QKAnimationBlendingLayer::maskValueForName(std::string_view name) const {
    const Value& v = mask_->objectForKey(name);
    const float m = v.isNull() ? 0 : v.asFloat();
    // Infinity and NaN count as absent.
    return std::isfinite(m) ? m : 0;
}
