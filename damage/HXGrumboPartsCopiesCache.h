// Copies of the character's parts (melting, flying pieces). Holds the character until copies are made.
#pragma once

#include "platform/Object.h"

class NewGrumbo;

class HXGrumboPartsCopiesCache : public Object {
public:
    bool initWithGrumbo(NewGrumbo* grumbo) { return grumbo != nullptr; }
};
