/*
 * Lays out the page picture at the centre of the window with the close button above it, and leaves
 * the scene when that button is pressed. A missing picture doesn't stop init, so the page still
 * gets its button.
 */
#include "ui/HXPageLayer.h"

#include "audio/HXAudioPlayer.h"
#include "engine/QKDirector.h"
#include "engine/QKMenu.h"
#include "engine/QKMenuItemSprite.h"
#include "engine/QKSprite.h"
#include "ui/HXPageMenus.h"

bool HXPageLayer::init() {
    const Size win = QKDirector::sharedDirector()->winSize();
    if (Ptr<QKSprite> background = QKSprite::spriteWithSpriteFrameName("Achievements_Fon.png")) {
        background->setPosition(Point(win.width / 2, win.height / 2));
        addChildZ(background.get(), 1);
    }
    addMenu();
    return true;
}

void HXPageLayer::addMenu() {
    const float s = qkContentScaleFactor();
    const Size win = QKDirector::sharedDirector()->winSize();
    closeMenu_ = HXPageMenus::menuWithButton("Achievements_Closed.png", "Achievements_Closed_Press.png",
                                             Point(win.width - 45 * s, win.height - 39 * s), this,
                                             callfuncO_selector(HXPageLayer::clickCloseButton));
    addChildZ(closeMenu_.get(), 3);
}

void HXPageLayer::clickCloseButton(Object*) {
    // Removal from the parent may drop the last hold on this page, so it is kept alive until the
    // handler returns.
    Ptr<HXPageLayer> keep(this);
    removeFromParentAndCleanup(true);
    QKDirector::sharedDirector()->popScene();
    HXAudioPlayer::sharedPlayer()->playSystemSound("button_click.wav");
}
