// The character's glaze of ice.
#pragma once

#include "damage/HXOverlayedGrumboEffect.h"

class HXFreezeEffect : public HXOverlayedGrumboEffect {
public:
    static Ptr<HXFreezeEffect> effectWithName(const std::string& name);
    // Starts thawing every part, fading over the duration.
    void removeGlazeWithAnimationDuration(float duration);
    // At once, without the fade.
    void removeGlaze() { removeGlazeWithAnimationDuration(0); }
    bool isPartFrozen(int part) const { return isPartEffected(part); }
    int frozenPartsCount() const { return effectedPartsCount(); }
    float lastThawDuration() const { return lastThawDuration_; }

private:
    float lastThawDuration_ = -1;
};
