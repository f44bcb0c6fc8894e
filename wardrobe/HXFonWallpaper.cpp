#include "wardrobe/HXFonWallpaper.h"

#include "engine/QKDirector.h"
#include "engine/QKSprite.h"
#include "platform/ClassRegistry.h"

HXFonWallpaper::HXFonWallpaper() {
    Ptr<QKSprite> picture = QKSprite::spriteWithFile("Wallpaper.png");
    if (!picture) return;
    picture->setAnchorPoint(Point(0.5f, 0.5f));
    if (QKDirector::hasDirector()) picture->setPosition(QKDirector::sharedDirector()->winCenter());
    addChild(picture.get());
}

GRUMBO_REGISTER_CLASS(HXFonWallpaper, QKNode);
