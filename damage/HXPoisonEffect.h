// Poison in the character.
#pragma once

#include "platform/Object.h"

class NewGrumbo;

class HXPoisonEffect : public Object {
public:
    bool initWithGrumbo(NewGrumbo* grumbo) { return grumbo != nullptr; }
    float poisonAmount() const { return poisonAmount_; }
    void setPoisonAmount(float a) { poisonAmount_ = a; }
    void resetPoisonEffect() { poisonAmount_ = 0; }

private:
    float poisonAmount_ = 0;
};
