// Effect sprites laid over the character's parts.
#pragma once

#include "platform/Object.h"

class NewGrumbo;

class HXGrumboEffectSpritesHandler : public Object {
public:
    bool initWithGrumbo(NewGrumbo* grumbo) { return grumbo != nullptr; }
};
