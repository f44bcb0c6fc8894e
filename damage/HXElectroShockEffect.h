// The electric shock on the character, counted by its holders.
#pragma once

#include "platform/Object.h"

class NewGrumbo;

class HXElectroShockEffect : public Object {
public:
    bool initWithGrumbo(NewGrumbo* grumbo) { return grumbo != nullptr; }
};
