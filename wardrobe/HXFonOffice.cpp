/*
 * Builds a background with a clock fixed on its wall. The clock is a child of the picture, so it
 * shares the picture's coordinates and movement; without a picture it hangs on the background node
 * itself.
 */
#include "wardrobe/HXFonOffice.h"

#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "platform/ClassRegistry.h"

HXFonOffice::HXFonOffice() {
    initWithMainColorNoMoneyColorMainSpriteFrame(qkColor3B{255, 255, 255}, qkColor3B{255, 255, 255}, kFrame);
    clock_ = make<HXOfficeClock>();
    clock_->setPosition(clockPosition());
    if (fonSprite()) fonSprite()->addChild(clock_.get());
    else addChild(clock_.get());
}

Point HXFonOffice::clockPosition() {
    if (qkContentScaleFactor() == 1) return Point(210, 240);
    QKDevice* d = QKDevice::currentDevice();
    if (d->isIPad()) return Point(475, 505);
    const Size s = d->screenSize();
    if (s.width == 568 || s.height == 568) return Point(530, 480);
    return Point(420, 480);
}

GRUMBO_REGISTER_CLASS(HXFonOffice, HXFon);
