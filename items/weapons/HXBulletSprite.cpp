/*
 * Makes a sprite from a named frame or, if there is none, an empty one of zero size, so that a
 * missing picture doesn't stop the shot.
 */
#include "items/weapons/HXBulletSprite.h"

#include "engine/QKSpriteFrameCache.h"
#include "platform/Log.h"

Ptr<HXBulletSprite> HXBulletSprite::bulletWithFrameName(const std::string& frame) {
    auto sprite = make<HXBulletSprite>();
    QKSpriteFrame* f = QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame);
    if (f ? !sprite->initWithSpriteFrame(f) : !sprite->initWithTextureRect(nullptr, Rect(0, 0, 0, 0))) return nullptr;
    if (!f) QKLogLine("HXBulletSprite: no frame " + frame + "; the shot flies unseen");
    return sprite;
}
