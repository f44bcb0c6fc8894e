// The character's glaze of ice.
#pragma once

#include "damage/HXOverlayedGrumboEffect.h"

class HXFreezeEffect : public HXOverlayedGrumboEffect {
public:
    static Ptr<HXFreezeEffect> effectWithName(const std::string& name);
    // Starts thawing every part, fading over the duration.
    void removeGlazeWithAnimationDuration(float duration);
    float lastThawDuration() const { return lastThawDuration_; }

private:
    float lastThawDuration_ = -1;
};
