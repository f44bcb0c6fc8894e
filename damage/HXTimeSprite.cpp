/*
 * Makes a mark from a named sprite frame, starting with the default life.
 */
#include "damage/HXTimeSprite.h"

Ptr<HXTimeSprite> HXTimeSprite::spriteWithSpriteFrameName(const std::string& name) {
    Ptr<HXTimeSprite> s = make<HXTimeSprite>();
    s->initWithSpriteFrameName(name);
    return s;
}
