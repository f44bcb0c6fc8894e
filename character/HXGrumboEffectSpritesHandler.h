// Effect sprites laid over the character's parts.
#pragma once
#include <string>

#include "platform/Object.h"

class NewGrumbo;
class HXCutableSprite;
class b2Body;

class HXGrumboEffectSpritesHandler : public Object {
public:
    bool initWithGrumbo(NewGrumbo* grumbo) { return grumbo != nullptr; }
    // A new sprite showing the named effect ("Burn", "Gasoline", "Plasma" ...) cut to the
    // part's shape. Null until the effect art of the part is known.
    Ptr<HXCutableSprite> createSpriteByEffectNameForGrumboPart(const std::string& effectName, b2Body* part);
};
