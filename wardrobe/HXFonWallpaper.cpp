/*
 * Ready once constructed, with white as both of the help bubble's colours.
 */
#include "wardrobe/HXFonWallpaper.h"

#include "platform/ClassRegistry.h"

HXFonWallpaper::HXFonWallpaper() {
    initWithMainColorNoMoneyColorMainSpriteFrame(qkColor3B{255, 255, 255}, qkColor3B{255, 255, 255}, kFrame);
}

GRUMBO_REGISTER_CLASS(HXFonWallpaper, HXFon);
