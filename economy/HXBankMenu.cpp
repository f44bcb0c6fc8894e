/*
 * Builds the gold-or-bucks choice and acts as the owner of the bank it opens. A press on a choice
 * goes to launchBank, which tells the two apart by sender and lays the new bank over the menu as a
 * child, with the menu as its delegate. The bank reports back through bankShouldRemove, which
 * takes it off, or bankShouldRemoveRecursively, which also runs close. Closing acts once and
 * passes the end on to the menu's own delegate or, without one, to the completion block.
 */
#include "economy/HXBankMenu.h"

#include <cstdio>

#include "audio/HXAudioPlayer.h"
#include "core/HXGlobalStatistic.h"
#include "economy/HXBank.h"
#include "economy/HXBankBase.h"
#include "economy/HXBankBucks.h"
#include "economy/HXBankGold.h"
#include "economy/HXBankScrollableItem.h"
#include "engine/QKDirector.h"
#include "engine/QKMenu.h"
#include "engine/QKMenuItemSprite.h"
#include "engine/QKScene.h"
#include "engine/QKSprite.h"
#include "engine/cppArray.h"
#include "platform/ClassRegistry.h"
#include "ui/HXBucksLabel.h"
#include "ui/HXGoldLabel.h"
#include "ui/HXOffscreenGrumboSpeech.h"
#include "ui/HXStarsBlickAnimation.h"

GRUMBO_REGISTER_CLASS(HXBankMenu, QKLayer);

namespace {

// Stars over a button: pixels of its 375-pixel-high picture, y down.
Ptr<HXStarsBlickAnimation> twinkle(QKNode* node, int count) {
    std::vector<Point> pixels;
    // A fixed scatter with x from 50 to 309 and y from 60 to 299. For k = 4, 284 % 260 gives x 74
    // and 188 % 240 gives y 248.
    for (int k = 0; k < count; ++k)
        pixels.emplace_back(50.0f + static_cast<float>((k * 71) % 260), 60.0f + static_cast<float>((k * 47) % 240));
    return HXBankScrollableItem::twinkleOverPicture(node, pixels);
}
}  // namespace

Ptr<QKScene> HXBankMenu::bankMenuSceneWithCloseBlock(CompletionBlock close) {
    Ptr<HXBankMenu> menu = make<HXBankMenu>();
    menu->setCompletionBlock(std::move(close));
    if (!menu->init()) return nullptr;
    Ptr<QKScene> scene = QKScene::node();
    scene->addChild(menu.get());
    return scene;
}

HXBankMenu::HXBankMenu() = default;
// The animations and the voice are counted objects that could outlive the menu, so they are
// stopped here. Any of them may be null if init made none.
HXBankMenu::~HXBankMenu() {
    if (goldBlick_) goldBlick_->stopAllActions();
    if (bucksBlick_) bucksBlick_->stopAllActions();
    if (grumboSpeech_) grumboSpeech_->stop();
}

bool HXBankMenu::init() {
    const Size win = QKDirector::sharedDirector()->winSize();
    const float s = qkContentScaleFactor();
    if (Ptr<QKSprite> back = QKSprite::spriteWithSpriteFrameName("Achievements_Fon.png")) {
        back->setPosition(Point(win.width / 2, win.height / 2));
        addChild(back.get());
    }
    if (Ptr<QKSprite> title = QKSprite::spriteWithSpriteFrameName("Bank_TITLE.png")) {
        title->setPosition(Point(win.width / 2, win.height - 33 * s));
        addChildZ(title.get(), 4);
    }
    menu_ = QKMenu::menuWithItems({});
    menu_->setPosition(Point(0, 0));
    const SEL_CallFuncO launch = static_cast<SEL_CallFuncO>(&HXBankMenu::launchBank);
    // Points at the members to fill, so one loop builds both choices; x is the offset from the
    // screen's centre in units of s.
    struct Choice {
        Ptr<QKMenuItemSprite>* button;
        Ptr<HXStarsBlickAnimation>* blick;
        const char *frame, *label;
        float x;
        int stars;
    };
    for (const Choice& c : {Choice{&goldBankBtn_, &goldBlick_, "BANK_Gold_MAIN.png", "NewBANK_categoryGOLD_TXT.png", -106, 19},
                            Choice{&bucksBankBtn_, &bucksBlick_, "BANK_Bucks_MAIN.png", "NewBANK_categoryBUCKS_TXT.png", 106, 8}}) {
        *c.button = HXBankBase::menuItemWithFrames(c.frame, c.frame, this, launch);
        if (!*c.button) continue;
        QKMenuItemSprite* b = c.button->get();
        b->setPosition(Point(win.width / 2 + c.x * s, win.height - 69 * s - b->contentSize().height / 2));
        *c.blick = twinkle(b, c.stars);
        if (Ptr<QKSprite> label = QKSprite::spriteWithSpriteFrameName(c.label)) {
            label->setPosition(Point(b->contentSize().width / 2, -20 * s));
            b->addChild(label.get());
        }
        menu_->addChild(b);
    }
    if (Ptr<QKMenuItemSprite> closeButton = HXBankBase::menuItemWithFrames(
            "Achievements_Closed.png", "Achievements_Closed_Press.png", this,
                                                   static_cast<SEL_CallFuncO>(&HXBankMenu::close))) {
        closeButton->setPosition(Point(win.width - 45 * s, win.height - 39 * s));
        menu_->addChild(closeButton.get());
    }
    addChild(menu_.get());
    HXBank::addCurrencyLabels(this, win, s, bucksLabel_, goldLabel_);
    grumboSpeech_ = HXOffscreenGrumboSpeech::speechWithSoundCategory("Bank");
    if (grumboSpeech_) grumboSpeech_->start();
    return true;
}

void HXBankMenu::launchBank(Object* sender) {
    Ptr<HXBankBase> bank;
    // A choice whose frame was missing leaves a null button, and the null check keeps a call
    // without a sender from matching it.
    if (sender && sender == goldBankBtn_.get()) bank = make<HXBankGold>();
    else if (sender && sender == bucksBankBtn_.get()) bank = make<HXBankBucks>();
    if (bank) {
        // Set before init, so the bank has its owner while it builds itself. A bank whose init
        // fails is not added and goes with the local pointer.
        bank->setDelegate(this);
        if (bank->init()) {
            // The menu already runs a voice of the "Bank" category, so the bank's own is turned
            // off.
            bank->setSpeechEnabled(false);
            addChildZ(bank.get(), 20);
        }
    }
    HXAudioPlayer::sharedPlayer()->playSystemSound(HXAudioPlayer::kButtonClickSound);
}

HXBankBase* HXBankMenu::openBank() const {
    for (const Ptr<QKNode>& c : children())
        if (auto* b = dynamic_cast<HXBankBase*>(c.get())) return b;
    return nullptr;
}

void HXBankMenu::bankShouldRemove(QKLayer* bank) {
    // A bank already taken off no longer has this menu as its parent, so a second report does
    // nothing.
    if (bank && bank->parent() == this) removeChildCleanup(bank, true);
}

void HXBankMenu::bankShouldRemoveRecursively(QKLayer* bank) {
    bankShouldRemove(bank);
    close(nullptr);
}

void HXBankMenu::close(Object*) {
    // The close button and a nested bank can both lead here; the first call wins, so the owner is
    // told once.
    if (closeRequest_) return;
    closeRequest_ = true;
    // The delegate or the block may drop the last counted pointer to the menu; this one keeps it
    // alive until the method returns.
    Ptr<HXBankMenu> keep(this);
    stopAllActions();
    unscheduleAllSelectors();
    if (grumboSpeech_) grumboSpeech_->stop();
    HXAudioPlayer::sharedPlayer()->playSystemSound(HXAudioPlayer::kButtonClickSound);
    if (delegate_) delegate_->bankShouldRemove(this);  // a menu inside another screen: its owner takes it off
    else if (completionBlock_) completionBlock_();
}
