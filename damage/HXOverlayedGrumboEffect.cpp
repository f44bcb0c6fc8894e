#include "damage/HXOverlayedGrumboEffect.h"

#include <algorithm>

#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXOverlayedGrumboEffect, QKNode);

bool HXOverlayedGrumboEffect::initWithName(const std::string& name) {
    name_ = name;
    parts_.fill(false);
    return true;
}

bool HXOverlayedGrumboEffect::isGrumboHasEffectedParts() const {
    return std::any_of(parts_.begin(), parts_.end(), [](bool on) { return on; });
}

void HXOverlayedGrumboEffect::setPartEffected(int part, bool on) {
    if (part >= 0 && part < kPartCount) parts_[part] = on;
}

int HXOverlayedGrumboEffect::effectedPartsCount() const {
    return static_cast<int>(std::count(parts_.begin(), parts_.end(), true));
}
