/*
 * Makes a sprite from a frame name, giving null if initialisation fails.
 */
#include "damage/QKFallSprite.h"

#include "platform/Log.h"

Ptr<QKFallSprite> QKFallSprite::spriteWithSpriteFrameName(const std::string& name) {
    auto s = make<QKFallSprite>();
    if (!s->initWithSpriteFrameName(name)) return nullptr;
    return s;
}
