#include "minigames/HXSpinsCounterButton.h"

#include <string>

#include "audio/HXAudioPlayer.h"
#include "core/HXGlobalStatistic.h"
#include "economy/HXSpinsBank.h"
#include "engine/QKDirector.h"
#include "engine/QKLabelBMFont.h"
#include "engine/QKMenu.h"
#include "engine/QKMenuItem.h"
#include "minigames/HXSlotsManager.h"

Ptr<HXSpinsCounterButton> HXSpinsCounterButton::node() {
    Ptr<HXSpinsCounterButton> button = make<HXSpinsCounterButton>();
    if (!button->init()) return nullptr;
    return button;
}

bool HXSpinsCounterButton::init() {
    label_ = QKLabelBMFont::labelWithStringFntFile("", "Items-FONT.fnt");
    if (label_) {
        label_->setAnchorPoint(Point(0.5f, 0.5f));
        addChild(label_.get());
    }
    const float s = qkContentScaleFactor();
    button_ = QKMenuItem::itemWithTargetSelector(this, callfuncO_selector(HXSpinsCounterButton::showSpinsBank));
    button_->setContentSize(Size(44 * s, 30 * s));
    button_->setPosition(Point(0, 0));
    menu_ = QKMenu::menuWithItems({button_.get()});
    menu_->setPosition(Point(0, 0));
    addChild(menu_.get());
    return true;
}

void HXSpinsCounterButton::updateSpinButton() {
    setVisible(true);
    shownCount_ = HXGlobalStatistic::sharedStatistic()->slotsManager()->getSpinsCount();
    // Nothing to show without spins: the counter stays quiet.
    if (label_) label_->setString(shownCount_ ? std::to_string(shownCount_) : std::string());
}

void HXSpinsCounterButton::showSpinsBank(Object*) {
    HXAudioPlayer::sharedPlayer()->playSystemSound("button_click.wav");
    HXSpinsBank::pushSceneWithDelegate(this);
}

void HXSpinsCounterButton::bankShouldRemove(HXBankBase*) {
    QKDirector::sharedDirector()->popScene();
    updateSpinButton();
}

Rect HXSpinsCounterButton::buttonRect() {
    const Size size = button_->contentSize();
    const Point at = convertToWorldSpace(Point(0, 0));
    return Rect(at.x - size.width / 2, at.y - size.height / 2, size.width, size.height);
}
