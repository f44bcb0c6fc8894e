// The stinky gas the character breathes in.
#pragma once

#include "platform/Object.h"

class NewGrumbo;

class HXStinkyGasEffect : public Object {
public:
    bool initWithGrumbo(NewGrumbo* grumbo) { return grumbo != nullptr; }
    float gasAmount() const { return gasAmount_; }
    void setGasAmount(float a) { gasAmount_ = a; }
    void resetGasAmount() { gasAmount_ = 0; }

private:
    float gasAmount_ = 0;
};
