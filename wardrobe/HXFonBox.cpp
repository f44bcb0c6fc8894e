/*
 * Completes itself in its constructor, so making it by class name suffices.
 */
#include "wardrobe/HXFonBox.h"

#include "platform/ClassRegistry.h"

HXFonBox::HXFonBox() {
    initWithMainColorNoMoneyColorMainSpriteFrame(qkColor3B{0, 0, 0}, qkColor3B{255, 255, 255}, kFrame);
}

GRUMBO_REGISTER_CLASS(HXFonBox, HXFon);
