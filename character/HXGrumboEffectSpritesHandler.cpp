#include "character/HXGrumboEffectSpritesHandler.h"

#include "damage/HXCutableSprite.h"

Ptr<HXCutableSprite> HXGrumboEffectSpritesHandler::createSpriteByEffectNameForGrumboPart(const std::string&, b2Body*) {
    return nullptr;
}
