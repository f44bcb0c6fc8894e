/*
 * Sets up a background: it hands its two text colours to the shared help bubble, loads and centres
 * its picture, and surrounds that with mirrored copies. It also answers layout questions for the
 * backgrounds, choosing values by device class and reading the last tilt sample. The colours live
 * in the shared help object, so the background made last decides them.
 */
#include "wardrobe/HXFon.h"

#include "core/HXModHandler.h"
#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "engine/QKSpriteFrame.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"
#include "ui/HXMiniHelp.h"

bool HXFon::initWithMainColorNoMoneyColor(qkColor3B mainColor, qkColor3B noMoneyColor) {
    HXMiniHelp::sharedHelp()->setMainColor(mainColor);
    HXMiniHelp::sharedHelp()->setNoMoneyColor(noMoneyColor);
    barretHolesCanBePlaced_ = true;
    return true;
}

bool HXFon::initWithMainColorNoMoneyColorMainSpriteFrame(qkColor3B mainColor, qkColor3B noMoneyColor,
                                                        const std::string& frameName) {
    initWithMainColorNoMoneyColor(mainColor, noMoneyColor);
    // The name is kept before the picture is looked up, so the state dump can report it even when
    // loading fails.
    frameName_ = frameName;
    fonSprite_ = QKSprite::spriteWithSpriteFrameName(frameName);
    if (!fonSprite_) {
        qkLogMissingResource(frameName);
        return false;
    }
    if (QKDirector::hasDirector()) fonSprite_->setPosition(QKDirector::sharedDirector()->winCenter());
    addChild(fonSprite_.get());
    addMirroredEdges();
    return true;
}

void HXFon::addMirroredEdges() {
    // The picture is as wide as the widest screen: a shake of the stage moves it off an edge.
    // Its mirror images stand all round it, behind it, so that the wall and the floor go on
    // past every edge and the screen never shows the empty black beyond.
    const Size size = fonSprite_->contentSize();
    // Three columns by three rows, less the middle one, give eight copies as children of the
    // picture, so they move with it.
    for (int column = -1; column <= 1; ++column)
        for (int row = -1; row <= 1; ++row) {
            if (column == 0 && row == 0) continue;
            Ptr<QKSprite> mirror = QKSprite::spriteWithSpriteFrame(fonSprite_->displayedFrame().get());
            if (!mirror) return;
            // Side columns flip horizontally and outer rows vertically, so touching edges show the
            // same pixels and no seam appears; corners flip both ways.
            mirror->setFlipX(column != 0);
            mirror->setFlipY(row != 0);
            // Positions count from the picture's lower left corner: with a width of 1024, column
            // -1 is centred at x = -512 and covers -1024 to 0.
            mirror->setPosition(Point(size.width * (0.5f + column), size.height * (0.5f + row)));
            fonSprite_->addChildZ(mirror.get(), -1);
        }
}

bool HXFon::lastTilt(Point& xy, float& ground) {
    HXModHandler* handler = HXModHandler::sharedHandler();
    const HXAcceleration* sample = handler ? handler->previosAcceleration() : nullptr;
    ground = handler && handler->groundSide() != 0 ? -1.0f : 1.0f;
    xy = sample ? Point(sample->x(), sample->y()) : Point(0, 0);
    return sample != nullptr;
}

HXFon::DeviceClass HXFon::deviceClass() {
    QKDevice* d = QKDevice::currentDevice();
    const Size screen = d->screenSize();
    // The scale test comes first, so a tablet at scale 1 is kScale1 and not kTablet.
    if (qkContentScaleFactor() == 1) return kScale1;
    if (d->isIPad()) return kTablet;
    if (screen.width == 568 || screen.height == 568) return kPhone4Inch;
    return kPhone;
}

Point HXFon::positionForDecorationFrameOnDevice(const std::string& frame, DeviceClass device) {
    const Size win = QKDirector::hasDirector() ? QKDirector::sharedDirector()->winSize() : Size(0, 0);
    const float W = win.width, cx = win.width / 2;
    struct Row {
        const char* frame;
        Point at[4];
    };
    // The four points follow the order of DeviceClass, which indexes them directly; reordering the
    // enum means reordering every row.
    const Row rows[] = {
        {"Curtain_LEFT.png", {Point(71, 294), Point(152, 700), Point(182, 596), Point(142, 586)}},
        {"Curtain_RIGHT.png", {Point(408, 293), Point(876, 700), Point(W - 174, 596), Point(W - 140, 586)}},
        {"Pennants.png", {Point(240, 290), Point(512, 700), Point(cx, 580), Point(cx, 580)}},
        {"Curtain_TOP.png", {Point(240, 296), Point(514, 708), Point(cx + 4, 592), Point(cx + 1, 592)}},
    };
    for (const Row& r : rows)
        if (frame == r.frame) return r.at[device];
    return Point(0, 0);
}
GRUMBO_REGISTER_ABSTRACT_CLASS(HXFon, QKNode);
