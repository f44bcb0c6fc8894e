/*
 * Wraps one menu item in a node; a press plays the click and pushes the bank as a new scene, whose
 * close block pops it again.
 */
#include "economy/HXBankButton.h"

#include "audio/HXAudioPlayer.h"
#include "economy/HXBank.h"
#include "engine/QKDirector.h"
#include "engine/QKMenu.h"
#include "engine/QKMenuItemSprite.h"
#include "engine/QKSprite.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXBankButton, QKNode);

Ptr<HXBankButton> HXBankButton::node() {
    Ptr<HXBankButton> b = make<HXBankButton>();
    return b->init() ? b : nullptr;
}

bool HXBankButton::init() {
    Ptr<QKSprite> normal = QKSprite::spriteWithSpriteFrameName("Bank_button.png");
    Ptr<QKSprite> pressed = QKSprite::spriteWithSpriteFrameName("Bank_button_press.png");
    // Without the normal picture there is nothing to build the item from, so init fails and node()
    // returns null.
    if (!normal) return false;
    button_ = QKMenuItemSprite::itemFromNormalSpriteSelectedSpriteTargetSelector(
        normal.get(), pressed.get(), this, callfuncO_selector(HXBankButton::showBank));
    menu_ = QKMenu::menuWithItems({button_.get()});
    menu_->setPosition(Point(0, 0));
    button_->setPosition(Point(0, 0));
    addChild(menu_.get());
    return true;
}

Size HXBankButton::contentSize() const { return button_ ? button_->contentSize() : Size(); }

void HXBankButton::showBank(Object*) {
    HXAudioPlayer::sharedPlayer()->playSystemSound("button_click.wav");
    // The close block pops whatever scene is on top, so the bank has to be the top scene when it
    // closes.
    QKDirector::sharedDirector()->pushScene([]() -> Ptr<QKScene> {
        return HXBank::bankSceneWithCloseBlock([] { QKDirector::sharedDirector()->popScene(); });
    });
}
