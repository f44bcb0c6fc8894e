/*
 * Sets itself up wholly in its constructor, with white for both help colours.
 */
#include "wardrobe/HXFonIndDay2.h"

#include "platform/ClassRegistry.h"

HXFonIndDay2::HXFonIndDay2() {
    initWithMainColorNoMoneyColorMainSpriteFrame(qkColor3B{255, 255, 255}, qkColor3B{255, 255, 255}, kFrame);
}

GRUMBO_REGISTER_CLASS(HXFonIndDay2, HXFon);
