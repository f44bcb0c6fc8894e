// Acid that melts the character's parts.
#pragma once

#include "platform/Object.h"

class NewGrumbo;

class HXAcidEffect : public Object {
public:
    bool initWithGrumbo(NewGrumbo* grumbo) { return grumbo != nullptr; }
    bool hasMeltedParts() const { return meltedParts_ != 0; }
    void setMeltedParts(unsigned n) { meltedParts_ = n; }
    float acidAmount() const { return acidAmount_; }
    void setAcidAmount(float a) { acidAmount_ = a; }
    void restoreMeltedGrumbo() { meltedParts_ = 0; acidAmount_ = 0; }

private:
    unsigned meltedParts_ = 0;
    float acidAmount_ = 0;
};
