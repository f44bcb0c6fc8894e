// A layer of an animated node: the animations mixed in it, in order, and a mask of
// node names (value above 0: the layer drives that node's sprite; 0 or absent: the
// layers below decide). Later layers take precedence over earlier ones.
#pragma once

#include <string>
#include <vector>

#include "platform/Value.h"

class QKAnimationBlendingLayer : public Object {
public:
    QKAnimationBlendingLayer() = default;
    // The mask is shared with the caller; the names are copied.
    bool initWithMaskAndAnimationNames(Dictionary* mask, const std::vector<std::string>& names);
    static Ptr<QKAnimationBlendingLayer> layerWithMaskAndAnimationNames(Dictionary* mask,
                                                                        const std::vector<std::string>& names);
    void addAnimationName(const std::string& name) { animationNames_.push_back(name); }
    Dictionary* mask() const { return mask_.get(); }
    // The mask's number for the node, 0 when absent.
    float maskValueForName(std::string_view name) const;
    const std::vector<std::string>& animationNames() const { return animationNames_; }

private:
    Ptr<Dictionary> mask_ = Dictionary::create();
    std::vector<std::string> animationNames_;
};
