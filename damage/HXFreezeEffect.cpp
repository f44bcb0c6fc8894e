#include "damage/HXFreezeEffect.h"

#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXFreezeEffect, HXOverlayedGrumboEffect);

Ptr<HXFreezeEffect> HXFreezeEffect::effectWithName(const std::string& name) {
    auto effect = make<HXFreezeEffect>();
    effect->initWithName(name);
    return effect;
}

void HXFreezeEffect::removeGlazeWithAnimationDuration(float duration) {
    lastThawDuration_ = duration;
    clearAllParts();
}
