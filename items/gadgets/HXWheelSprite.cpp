/*
 * Makes a wheel from a named frame and falls back to a sprite without a texture, so null comes
 * back only when that fails too.
 */
#include "items/gadgets/HXWheelSprite.h"

#include "platform/Log.h"

Ptr<HXWheelSprite> HXWheelSprite::spriteWithSpriteFrameName(const std::string& name) {
    auto s = make<HXWheelSprite>();
    if (s->initWithSpriteFrameName(name)) return s;
    QKLogLine("HXWheelSprite: no frame " + name);
    return s->initWithTexture(nullptr) ? s : nullptr;
}
