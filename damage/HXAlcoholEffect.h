// Alcohol in the character.
#pragma once

#include "platform/Object.h"

class NewGrumbo;

class HXAlcoholEffect : public Object {
public:
    bool initWithGrumbo(NewGrumbo* grumbo) { return grumbo != nullptr; }
    float alcoholAmount() const { return alcoholAmount_; }
    void setAlcoholAmount(float a) { alcoholAmount_ = a; }
    void resetAlcoholAmount() { alcoholAmount_ = 0; }

private:
    float alcoholAmount_ = 0;
};
