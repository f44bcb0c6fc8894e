/*
 * Needs no call after construction: the constructor sets colours, picture and edges.
 */
#include "wardrobe/HXFonShabbyBox.h"

#include "platform/ClassRegistry.h"

HXFonShabbyBox::HXFonShabbyBox() {
    initWithMainColorNoMoneyColorMainSpriteFrame(qkColor3B{0, 0, 0}, qkColor3B{255, 255, 255}, kFrame);
}

GRUMBO_REGISTER_CLASS(HXFonShabbyBox, HXFon);
