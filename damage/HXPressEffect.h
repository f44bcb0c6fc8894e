// Presses that flatten the character's parts.
#pragma once

#include "platform/Object.h"

class NewGrumbo;

class HXPressEffect : public Object {
public:
    bool initWithGrumbo(NewGrumbo* grumbo) { return grumbo != nullptr; }
    unsigned getPressedPartsCount() const { return pressedParts_; }
    void setPressedPartsCount(unsigned n) { pressedParts_ = n; }
    void resetEffect() { pressedParts_ = 0; }

private:
    unsigned pressedParts_ = 0;
};
