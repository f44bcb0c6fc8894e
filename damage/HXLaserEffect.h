// The laser's burn on the character.
#pragma once

#include "platform/Object.h"

class NewGrumbo;

class HXLaserEffect : public Object {
public:
    bool initWithGrumbo(NewGrumbo* grumbo) { return grumbo != nullptr; }
    void stopAllSelectors() {}
};
