// Swaps the character's part sprites for costume or effect variants, and puts the defaults back.
#pragma once

#include "platform/Object.h"
#include <box2d/box2d.h>
#include <vector>

class HXGrumboSpriteReplacer : public Object {
public:
    bool initWithGrumboParts(const std::vector<b2Body*>& parts) {
        parts_ = parts;
        return parts_.size() == 6;
    }
    void resetGrumboSpritesToDefaultsWithAnimation(bool animated) {}
    void wardrobeWasOpened() {}

private:
    std::vector<b2Body*> parts_;  // trunk, head, right arm, left arm, right leg, left leg
};
