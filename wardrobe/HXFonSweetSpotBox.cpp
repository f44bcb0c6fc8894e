/*
 * The constructor does all the setup, with black as the main help colour.
 */
#include "wardrobe/HXFonSweetSpotBox.h"

#include "platform/ClassRegistry.h"

HXFonSweetSpotBox::HXFonSweetSpotBox() {
    initWithMainColorNoMoneyColorMainSpriteFrame(qkColor3B{0, 0, 0}, qkColor3B{255, 255, 255}, kFrame);
}

GRUMBO_REGISTER_CLASS(HXFonSweetSpotBox, HXFon);
