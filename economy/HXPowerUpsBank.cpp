/*
 * Builds the paged power-up shop and carries out its purchases. The page view and the slider both
 * report to the bank, which passes each one's movement and page choice on to the other. A purchase
 * changes the stored counts and the gold at once, while a timed sequence hides the page title and
 * then asks the currency counter to animate the new amount. When the row of power-up icons reports
 * that it has hidden, the title comes back.
 */
#include "economy/HXPowerUpsBank.h"

#include <algorithm>

#include "audio/HXAudioPlayer.h"
#include "core/HXGlobalStatistic.h"
#include "economy/HXBankBase.h"
#include "economy/HXCurrencyCounter.h"
#include "economy/HXPowerUpsBankItem.h"
#include "economy/progression/HXPowerUpManager.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "engine/QKMenu.h"
#include "engine/QKMenuItemSprite.h"
#include "engine/QKPageControlSlider.h"
#include "engine/QKScene.h"
#include "engine/QKSprite.h"
#include "platform/ClassRegistry.h"
#include "ui/HXAlertView.h"
#include "ui/HXGoldLabel.h"
#include "ui/HXNoMoneyAlert.h"
#include "ui/HXOffscreenGrumboSpeech.h"

GRUMBO_REGISTER_CLASS(HXPowerUpsBank, QKLayer);

namespace {
// A plain pointer that owns nothing: set in onEnter, cleared in onExit and in the destructor. Both
// clear it only if it still points to the bank that is leaving, so a second bank that has already
// entered stays registered.
HXPowerUpsBank* gShown = nullptr;

}  // namespace

Ptr<QKScene> HXPowerUpsBank::bankSceneWithCloseBlock(CompletionBlock close) {
    Ptr<HXPowerUpsBank> bank = make<HXPowerUpsBank>();
    bank->setCompletionBlock(std::move(close));
    // A failed init gives a null scene. On success the scene's child list keeps the bank alive
    // after the local pointer goes.
    if (!bank->init()) return nullptr;
    Ptr<QKScene> scene = QKScene::node();
    scene->addChild(bank.get());
    return scene;
}

HXPowerUpsBank::HXPowerUpsBank() = default;
HXPowerUpsBank::~HXPowerUpsBank() {
    if (gShown == this) gShown = nullptr;
    if (grumboSpeech_) grumboSpeech_->stop();
}

// Layers from back to front: background 1, pages and slider 2, buttons 3, power-up row 5, gold
// label 10; help later opens its alert at 100, above them all. Pictures and controls that could
// not be made are skipped, so the later methods test their pointers before use.
bool HXPowerUpsBank::init() {
    const Size win = QKDirector::sharedDirector()->winSize();
    const float s = qkContentScaleFactor();
    if (Ptr<QKSprite> back = QKSprite::spriteWithSpriteFrameName("Achievements_Fon.png")) {
        back->setPosition(Point(win.width / 2, win.height / 2));
        addChildZ(back.get(), 1);
    }
    Ptr<QKMenuItemSprite> closeButton = HXBankBase::menuItemWithFrames(
            "Achievements_Closed.png", "Achievements_Closed_Press.png", this,
                                               static_cast<SEL_CallFuncO>(&HXPowerUpsBank::close));
    Ptr<QKMenuItemSprite> helpButton =
        HXBankBase::menuItemWithFrames("info.png", "info_active.png", this, static_cast<SEL_CallFuncO>(&HXPowerUpsBank::help));
    Ptr<QKMenu> menu = QKMenu::menuWithItems({});
    if (closeButton) {
        closeButton->setPosition(Point(win.width - 45 * s, win.height - 39 * s));
        menu->addChild(closeButton.get());
    }
    if (helpButton) {
        helpButton->setPosition(Point(45 * s, win.height - 39 * s));
        menu->addChild(helpButton.get());
    }
    menu->setPosition(Point(0, 0));
    addChildZ(menu.get(), 3);

    HXGlobalStatistic* state = HXGlobalStatistic::sharedStatistic();
    Ptr<Array> pages = HXPowerUpsBankDataSource::loadItemsData();
    dataSource_ = make<HXPowerUpsBankDataSource>();
    dataSource_->initWithItemsDataItemsDelegate(pages.get(), this);
    const int count = dataSource_->numberOfPages();
    // The saved page may lie outside the present data: a saved 7 with five pages opens page 4. The
    // count is tested first because clamp needs its upper bound to be no lower than 0.
    const int start = count > 0 ? static_cast<int>(std::clamp<long>(state->powerUpBankLastPage(), 0, count - 1)) : 0;
    std::vector<std::string> sliderIcons;
    // Both lists get one entry per page, empty when the page has no such value, so that a page
    // number can be used directly as an index. help relies on this.
    for (int i = 0; i < count; ++i) {
        sliderIcons.push_back(dataSource_->page(i)->stringValueForKeyDefaultValue("SliderIcon", ""));
        helpKeys_.push_back(dataSource_->page(i)->stringValueForKeyDefaultValue("HelpAlertName", ""));
    }
    if (count > 0) {
        pageView_ = QKPageView::viewWithDataSourceCurrentPage(dataSource_.get(), start);
        if (pageView_) {
            pageView_->setDelegate(this);
            addChildZ(pageView_.get(), 2);
        }
    }
    slider_ = QKPageControlSlider::sliderWithSpriteFramesPathSpriteFramePagesCountCurrentPage(
        sliderIcons, "BANK_Scroll-PATH.png", static_cast<unsigned>(count), start);
    if (slider_) {
        slider_->setDelegate(this);
        slider_->setPosition(Point(win.width / 2, 36 * s));
        addChildZ(slider_.get(), 2);
    }
    powerUpAnimIcons_ = make<HXPowerUpsRowView>();
    if (powerUpAnimIcons_->init()) {
        Point title;
        dataSource_->titlePosition(title);
        // The row takes its place from the title position, 8 * s higher; this is why the title is
        // hidden while the row is in use.
        powerUpAnimIcons_->setPosition(Point(title.x, title.y + 8 * s));
        powerUpAnimIcons_->setDelegate(this);
        addChildZ(powerUpAnimIcons_.get(), 5);
    }
    // Positions are proportions of a 960 x 640 layout. At that size the label rests at (270, 574)
    // and hides at (270, 706), as far above the top edge as it otherwise sits below it. A width of
    // 1136 moves x to 319.5.
    const Point shown(270 * win.width / 960, win.height - 66 * win.height / 640);
    const Point hidden(270 * win.width / 960, win.height + 66 * win.height / 640);
    goldLabel_ = HXGoldLabel::labelAnimatedPositionOffscreenPosition(true, shown, hidden);
    if (goldLabel_) {
        goldLabel_->setPosition(goldLabel_->initialPosition());
        addChildZ(goldLabel_.get(), 10);
    }
    grumboSpeech_ = HXOffscreenGrumboSpeech::speechWithSoundCategory("Bank");
    if (grumboSpeech_) {
        grumboSpeech_->start();
    }
    return true;
}

void HXPowerUpsBank::onEnter() {
    QKLayer::onEnter();
    gShown = this;
}

void HXPowerUpsBank::onExit() {
    if (gShown == this) gShown = nullptr;
    QKLayer::onExit();
}

HXPowerUpsBank* HXPowerUpsBank::shownBank() { return gShown; }

void HXPowerUpsBank::close(Object*) {
    // The page is saved before the completion block runs, since that block may take the bank off
    // screen. keep holds the bank until the block has returned.
    if (pageView_) HXGlobalStatistic::sharedStatistic()->setPowerUpBankLastPage(pageView_->currentPage());
    HXAudioPlayer::sharedPlayer()->playSystemSound(HXAudioPlayer::kButtonClickSound);
    if (grumboSpeech_) grumboSpeech_->stop();
    Ptr<HXPowerUpsBank> keep(this);
    if (completionBlock_) completionBlock_();
}

void HXPowerUpsBank::help(Object*) {
    HXAudioPlayer::sharedPlayer()->playSystemSound(HXAudioPlayer::kButtonClickSound);
    const size_t page = pageView_ ? static_cast<size_t>(pageView_->currentPage()) : 0;
    // Covers a bank without pages as well as a page that names no help alert; the click is heard
    // in either case.
    if (page >= helpKeys_.size() || helpKeys_[page].empty()) return;
    Ptr<HXAlertView> alert = HXAlertView::alertWithName(helpKeys_[page]);
    if (!alert) return;
    alert->setDelegate(this);
    addChildZ(alert.get(), 100);
}

// The pack is shared equally among the six types by whole-number division: an amount of 12 gives 2
// of each. The price is taken once, after the power-ups are added, and the balance is not compared
// with it here.
void HXPowerUpsBank::buyPowerUpAmountPrice(const std::string& name, int amount, int price) {
    if (name == "PowerUpPack") {
        for (int type = 1; type <= 6; ++type) increasePowerUpByAmount(type, amount / 6);
    } else {
        increasePowerUpByAmount(HXPowerUpsBankDataSource::powerUpTypeForName(name), amount);
    }
    HXGlobalStatistic::sharedStatistic()->changeCoinsCountByNumber(-price);
}

void HXPowerUpsBank::increasePowerUpByAmount(int type, int amount) {
    HXPowerUpManager* m = HXGlobalStatistic::sharedStatistic()->powerUpManager().manager();
    if (!m || type < 1 || type > 6) return;
    // Read before the increase, because the animation needs the earlier amount: 3 owned and 2
    // bought counts from 3 to 5.
    const unsigned old = m->countForPowerUp(type);
    m->increasePowerUpCountByValueSetToLabel(type, amount, false);
    const std::string key = currencyKeyForPowerUpType(type);
    WeakPtr<HXPowerUpsBank> weak(this);
    // The title needs 0.1 s to vanish, so the counter is asked at 0.12 s; its own 0.2 s delay
    // starts the count at about 0.32 s. The first block holds the bank weakly, as the bank runs
    // the action and a strong reference would tie the two together. The second copies all it needs
    // and does not use the bank.
    runAction(QKSequence::actions({QKCallBlock::actionWithBlock([weak] {
                                       if (Ptr<HXPowerUpsBank> self = weak.lock()) self->hideTitle();
                                   }).get(),
                                   QKDelayTime::actionWithDuration(0.12f).get(),
                                   QKCallBlock::actionWithBlock([key, old, amount] {
                                       HXCurrencyCounter* counter = HXGlobalStatistic::sharedStatistic()->currencyCounter();
                                       if (counter)
                                           counter->startCurrencyAnimationFromToDelay(key, old,
                                                                                      old + static_cast<unsigned>(amount), 0.2f);
                                   }).get()})
                  .get());
}

void HXPowerUpsBank::showNoMoneyAlert(int missingGold) {
    Ptr<HXNoMoneyAlert> alert = make<HXNoMoneyAlert>();
    alert->initWithBucksCountCoinsCountParent(0, missingGold, this);
}

void HXPowerUpsBank::hideTitle() {
    QKSprite* title = pageView_ ? pageView_->currentPageTitle() : nullptr;
    if (!title) return;
    // The title swells to 1.2 in 0.03 s and shrinks to nothing in 0.07 s, together as long as the
    // 0.1 s fade. showTitle plays the same steps backwards and ends at scale 1, so the two have to
    // be changed together.
    title->runAction(QKSpawn::actionOneTwo(QKFadeOut::actionWithDuration(0.1f).get(),
                                           QKSequence::actionOneTwo(QKScaleTo::actionWithDurationScale(0.03f, 1.2f).get(),
                                                                    QKScaleTo::actionWithDurationScale(0.07f, 0).get())
                                               .get())
                         .get());
}

void HXPowerUpsBank::showTitle() {
    QKSprite* title = pageView_ ? pageView_->currentPageTitle() : nullptr;
    if (!title) return;
    title->runAction(QKSpawn::actionOneTwo(QKFadeIn::actionWithDuration(0.1f).get(),
                                           QKSequence::actionOneTwo(QKScaleTo::actionWithDurationScale(0.07f, 1.2f).get(),
                                                                    QKScaleTo::actionWithDurationScale(0.03f, 1.0f).get())
                                               .get())
                         .get());
}

void HXPowerUpsBank::powerUpsRowDidHide(HXPowerUpsRowView*) {
    WeakPtr<HXPowerUpsBank> weak(this);
    // Waits 0.12 s after the row has gone before the title returns. The bank may be destroyed in
    // that time, hence the weak reference.
    runAction(QKSequence::actionOneTwo(QKDelayTime::actionWithDuration(0.12f).get(), QKCallBlock::actionWithBlock([weak] {
                                                                                        if (Ptr<HXPowerUpsBank> self = weak.lock())
                                                                                            self->showTitle();
                                                                                    }).get())
                  .get());
}

// Moves only the control that did not report. The two run in opposite directions and at different
// rates: dragging the slider by 50 shifts the pages by -10, and dragging the pages by 50 shifts
// the slider by -5.
void HXPowerUpsBank::controlDidMoveBy(Object* control, float dx) {
    if (slider_ && control == slider_.get()) {
        if (pageView_) pageView_->moveContainerBy(-dx / 5);
    } else if (pageView_ && control == pageView_.get()) {
        if (slider_) slider_->moveBy(-dx / 10);
    }
}

void HXPowerUpsBank::controlDidSelectPage(Object* control, int page) {
    if (slider_ && control == slider_.get()) {
        if (pageView_) pageView_->setPage(page);
    } else if (slider_ && page >= 0) {
        slider_->setPage(static_cast<unsigned>(page));
    }
}

void HXPowerUpsBank::playPageChangeSound() { HXAudioPlayer::sharedPlayer()->playSystemSound("win_appear.wav"); }

nlohmann::json HXPowerUpsBank::dumpJson() const {
    nlohmann::json out;
    out["page"] = pageView_ ? pageView_->currentPage() : 0;
    out["pages"] = dataSource_ ? dataSource_->numberOfPages() : 0;
    out["lastPage"] = HXGlobalStatistic::sharedStatistic()->powerUpBankLastPage();
    out["rowShown"] = powerUpAnimIcons_ && powerUpAnimIcons_->isShown();
    nlohmann::json offers = nlohmann::json::array();
    if (pageView_) {
        // Lists the offers of the current page only. Children of the card that are not bank items
        // are passed over.
        if (QKNode* card = pageView_->cardByIndex(pageView_->currentPage())) {
            for (const Ptr<QKNode>& node : card->children()) {
                auto* item = dynamic_cast<HXPowerUpsBankItem*>(node.get());
                if (!item) continue;
                nlohmann::json o;
                o["powerUp"] = item->powerUpKey();
                o["amount"] = item->amount();
                o["price"] = item->price();
                if (QKSprite* plate = item->background()) {
                    // The plate's own origin is converted to world space, so the rectangle starts
                    // at its position on screen; width and height are the plate's content size,
                    // without any scaling applied.
                    const Point at = plate->convertToWorldSpace(Point(0, 0));
                    const Size sz = plate->contentSize();
                    o["rect"] = {at.x, at.y, sz.width, sz.height};
                }
                offers.push_back(o);
            }
        }
    }
    out["offers"] = offers;
    return out;
}
