/*
 * Runs the states that store screens share: starting, loading, store buttons or warning, and
 * closing. startChildAnimation picks the first state from the network and the product data; the
 * refresh notification and failed purchases move it on. A derived screen runs init, builds its
 * menu and badges, fills priceBadges_ and bestValueItems_ and then calls startChildAnimation. The
 * flags isLoading_, isWarningShowing_, isPricesAdded_ and closeRequest_ make a second call of
 * their step do nothing. Closing tells the delegate or, without one, runs the completion block.
 */
#include "economy/HXBankBase.h"

#include <algorithm>

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumbo.h"
#include "economy/InAppPurchaseManager.h"
#include "engine/EAGLView.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "engine/QKLabelTTF.h"
#include "engine/QKMenuItemSprite.h"
#include "engine/QKSprite.h"
#include "engine/QKTouchDispatcher.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/Reachability.h"
#include "ui/HXAlertMenu.h"
#include "ui/HXAlertView.h"
#include "ui/HXOffscreenGrumboSpeech.h"

GRUMBO_REGISTER_CLASS(HXBankBase, HXModalLayer);

namespace {
// The list is built on first use, so it exists before the first screen registers. Its pointers own
// nothing: the constructor adds a screen and the destructor takes it out.
std::vector<HXBankBase*>& banks() {
    static std::vector<HXBankBase*> list;
    return list;
}

}  // namespace

std::vector<HXBankBase*> HXBankBase::liveBanks() { return banks(); }

HXBankBase::HXBankBase() { banks().push_back(this); }

HXBankBase::~HXBankBase() {
    // This screen leaves the list first, so that the test below sees just the others.
    std::erase(banks(), this);
    // A screen nested in another leaves multi-touch off for the one still shown.
    if (banks().empty()) qkSetMultipleTouchEnabled(true);
    NotificationCenter::defaultCenter().removeObserver(this);
    if (grumboSpeech_) grumboSpeech_->stop();
}

HXBankDelegate* HXBankBase::delegate() const {
    // A delegate that was set as an Object is reported as null once delegateObject_ is empty, so
    // close then falls back to the completion block. Any other delegate is a plain pointer and has
    // to be cleared by its owner before it dies.
    if (delegateIsObject_ && !delegateObject_) return nullptr;
    return delegate_;
}

void HXBankBase::setDelegate(HXBankDelegate* d) {
    delegate_ = d;
    Object* o = dynamic_cast<Object*>(d);
    delegateIsObject_ = o != nullptr;
    delegateObject_ = o;
}

Ptr<QKMenuItemSprite> HXBankBase::menuItemWithFrames(const std::string& normal, const std::string& pressed,
                                                     Object* target, SEL_CallFuncO action) {
    Ptr<QKSprite> a = QKSprite::spriteWithSpriteFrameName(normal);
    Ptr<QKSprite> b = QKSprite::spriteWithSpriteFrameName(pressed);
    // A button needs both its frames. Callers get null if one is missing and must test for it
    // before placing or adding the item.
    if (!a || !b) {
        QKLog("bank: the frame %s or %s is missing: its button is left out", normal.c_str(), pressed.c_str());
        return nullptr;
    }
    return QKMenuItemSprite::itemFromNormalSpriteSelectedSpriteTargetSelector(a.get(), b.get(), target, action);
}

Ptr<QKMenuItemSprite> HXBankBase::itemWithFrames(const std::string& normal, const std::string& pressed,
                                                 SEL_CallFuncO action) {
    return menuItemWithFrames(normal, pressed, this, action);
}

bool HXBankBase::init() {
    setIsTouchEnabled(true);
    grumboSpeech_ = HXOffscreenGrumboSpeech::speechWithSoundCategory("Bank");
    setSpeechEnabled(true);
    const Size win = QKDirector::sharedDirector()->winSize();
    const float s = qkContentScaleFactor();
    if (Ptr<QKSprite> back = QKSprite::spriteWithSpriteFrameName("Achievements_Fon.png")) {
        back->setPosition(Point(win.width / 2, win.height / 2));
        addChildZ(back.get(), 1);
    }
    closeButton_ = itemWithFrames("Achievements_Closed.png", "Achievements_Closed_Press.png",
                                  callfuncO_selector(HXBankBase::close));
    // The menu is made even when its button's frames are missing, so the later touch switches
    // still have something to act on.
    closeMenu_ = HXAlertMenu::menu();
    closeMenu_->setPosition(Point(0, 0));
    if (closeButton_) {
        closeButton_->setTag(kCloseButtonTag);
        // The close button sits 45 by 39 units, times the content scale, in from the top right
        // corner.
        closeButton_->setPosition(Point(win.width - 45 * s, win.height - 39 * s));
        closeMenu_->addChild(closeButton_.get());
    }
    addChildZ(closeMenu_.get(), 1);
    // Switched off while a store screen lives; the destructor turns it on again when the last one
    // goes.
    qkSetMultipleTouchEnabled(false);
    // The observer holds a weak pointer: a strong one would keep the screen alive for as long as
    // it is registered, and the destructor that removes it would not run.
    WeakPtr<HXBankBase> weak(this);
    NotificationCenter::defaultCenter().addObserver(this, kInAppPurchaseManagerTransactionFailedNotification,
                                                    [weak](Notification*) {
                                                        if (Ptr<HXBankBase> self = weak.lock()) self->showWarning();
                                                    });
    // The matching false is set in prepareToRemove. There may be no main character, in which case
    // both calls are skipped.
    if (NewGrumbo* grumbo = NewGrumbo::mainCharacter()) grumbo->setIsBankOpened(true);
    return true;
}

void HXBankBase::addTitle(const std::string& frame, float y) {
    const Size win = QKDirector::sharedDirector()->winSize();
    if (Ptr<QKSprite> title = QKSprite::spriteWithSpriteFrameName(frame)) {
        // y is the distance down from the top edge before scaling: 33 at a content scale of 2 puts
        // the title 66 below it.
        title->setPosition(Point(win.width / 2, win.height - y * qkContentScaleFactor()));
        addChildZ(title.get(), 2);
    }
}

void HXBankBase::addPriceLabel(QKNode* badge, const std::string& productIdentifier, Point at, float fontSize,
                               qkColor3B color, float rotation, int z) {
    SKProduct* product = InAppPurchaseManager::sharedManager()->productWithIdentifier(productIdentifier);
    // A product the store did not return leaves its badge without a label, and a missing badge is
    // passed over in the same way.
    if (!badge || !product) return;
    Ptr<QKLabelTTF> label = QKLabelTTF::labelWithStringFontNameFontSize(product->localizedPrice(), "Trebuchet MS", fontSize);
    if (!label) return;
    label->setPosition(at);
    label->setColor(color);
    label->setRotation(rotation);
    // As a child of the badge the label scales and turns with it, and its position is in the
    // badge's own coordinates.
    badge->addChildZ(label.get(), z);
}

std::string HXBankBase::priceLabelText(QKNode* badge) {
    if (badge)
        for (const Ptr<QKNode>& c : badge->children())
            if (auto* l = dynamic_cast<QKLabelTTF*>(c.get())) return l->string();
    return "";
}

void HXBankBase::makeStoreMenu() {
    menu_ = HXAlertMenu::menu();
    menu_->setPosition(Point(0, 0));
    // Buttons added to this menu do not react until showStoreButtons turns its touches on.
    menu_->setIsTouchEnabled(false);
    addChildZ(menu_.get(), 3);
}

// ---- the store's states ---------------------------------------------------------------

void HXBankBase::startChildAnimation() {
    // Without a network the screen goes straight to the warning and no product request is made.
    if (!Reachability::isReachable()) {
        showWarning();
        return;
    }
    InAppPurchaseManager* store = InAppPurchaseManager::sharedManager();
    // Product data that is already complete skips the loading state, so the buttons can appear
    // while init is still running.
    if (store->allRequestsReceived()) {
        showStoreButtons();
        return;
    }
    NotificationCenter& center = NotificationCenter::defaultCenter();
    // Taking out an earlier observer first means that a second start does not get two calls for
    // one refresh.
    center.removeObserver(this, kProductsDataRefreshFinishedNotification);
    WeakPtr<HXBankBase> weak(this);
    center.addObserver(this, kProductsDataRefreshFinishedNotification, [weak](Notification*) {
        if (Ptr<HXBankBase> self = weak.lock()) self->productsDataRefreshFinished();
    });
    // The observer and the loading state are in place before the request starts. If the answer
    // came during that call, productsDataRefreshFinished would still find a loading alert to
    // remove.
    showLoading();
    store->refreshProductsData();
}

void HXBankBase::productsDataRefreshFinished() {
    InAppPurchaseManager* store = InAppPurchaseManager::sharedManager();
    store->removeLoadingViewAndEnableTouches();
    // Loading ends before the next state begins, so its alert does not stay above the buttons or
    // next to the warning.
    removeLoading();
    if (store->allRequestsReceived()) showStoreButtons();
    else showWarning();
}

void HXBankBase::showLoading() {
    if (isLoading_) return;
    isLoading_ = true;
    putUpAlert("Loading", kLoadingAlertTag, true);
}

bool HXBankBase::putUpAlert(const char* name, int tag, bool closeTakesTouches) {
    // Touches are switched before the alert is made, so the menus keep these settings even when it
    // cannot be made and false is returned. While loading, the close button stays usable; under
    // the warning the alert alone is left to answer.
    if (closeMenu_) closeMenu_->setIsTouchEnabled(closeTakesTouches);
    if (menu_) menu_->setIsTouchEnabled(false);
    Ptr<HXAlertView> alert = HXAlertView::alertWithName(name);
    if (!alert) return false;
    alert->setDelegate(this);
    addChildZTag(alert.get(), 100, tag);
    return true;
}

void HXBankBase::removeLoading() {
    if (!isLoading_) return;
    // The flag is cleared even if no alert was put up. The alert is looked up by its tag, so
    // nothing has to hold a pointer to it.
    isLoading_ = false;
    if (auto* alert = dynamic_cast<HXAlertView*>(getChildByTag(kLoadingAlertTag))) alert->dismiss();
}

void HXBankBase::showWarning() {
    // Both a missing connection and a failed transaction lead here, and a second cause does not
    // stack another alert. The flag is not set back, because dismissing this alert closes the
    // screen.
    if (isWarningShowing_) return;
    isWarningShowing_ = true;
    // Without its alert nothing could close the screen: it closes at once.
    if (!putUpAlert("NoInternet", kWarningAlertTag, false)) close(nullptr);
}

void HXBankBase::showStoreButtons() {
    if (isPricesAdded_) return;
    if (menu_) menu_->setIsTouchEnabled(true);
    if (closeMenu_) closeMenu_->setIsTouchEnabled(true);
    // Set before the virtual setPriceLabels and the animation run, so the labels are not added
    // twice.
    isPricesAdded_ = true;
    setPriceLabels();
    showPrices();
}

void HXBankBase::showPrices() {
    // The scale-in animation sets no starting scale of its own, so the badges are shrunk to 0 here
    // first.
    for (const Ptr<QKNode>& badge : priceBadges_) badge->setScale(0);
    // Each badge starts 0.09 s after the one before: five of them start at 0, 0.09, 0.18, 0.27 and
    // 0.36 s.
    doScaleButtonsAnimationWithObjectsAfterDelayIntervalDelayRandom(priceBadges_, 0, 0.09f, false);
    for (size_t i = 0; i < bestValueItems_.size(); ++i) {
        Ptr<QKNode> item = bestValueItems_[i];
        // One swing to 10 degrees and back to -10 takes 4 s, one pulse between 0.9 and 1.0 takes
        // 0.8 s. These two serve as patterns, and the block below runs copies of them.
        Ptr<QKFiniteTimeAction> rotate = QKSequence::actionOneTwo(QKRotateTo::actionWithDurationAngle(2.0f, 10).get(),
                                                                  QKRotateTo::actionWithDurationAngle(2.0f, -10).get());
        Ptr<QKFiniteTimeAction> pulse = QKSequence::actionOneTwo(QKScaleTo::actionWithDurationScale(0.4f, 0.9f).get(),
                                                                 QKScaleTo::actionWithDurationScale(0.4f, 1.0f).get());
        // The node holds its action and the action holds the block, so a strong pointer in the
        // block would make the node keep itself alive.
        WeakPtr<QKNode> weak(item.get());
        item->runAction(QKSequence::actionOneTwo(
                            QKDelayTime::actionWithDuration(0.65f + 0.3f * static_cast<float>(i)).get(),
                            QKCallBlock::actionWithBlock([weak, rotate, pulse] {
                                Ptr<QKNode> node = weak.lock();
                                if (!node) return;
                                // The cast is not checked at run time, so the copied pattern has
                                // to stay an interval action, as a sequence is.
                                node->runAction(QKRepeatForever::actionWithAction(
                                                    static_cast<QKActionInterval*>(rotate->copy().get()))
                                                    .get());
                                node->runAction(QKRepeatForever::actionWithAction(
                                                    static_cast<QKActionInterval*>(pulse->copy().get()))
                                                    .get());
                            }).get())
                            .get());
    }
}

void HXBankBase::doScaleButtonsAnimationWithObjectsAfterDelayIntervalDelayRandom(const std::vector<Ptr<QKNode>>& objects,
                                                                                float delay, float interval,
                                                                                bool random) {
    // A working copy from which each chosen object is taken out, so every object gets one turn and
    // the caller's list keeps its order. Without random the first one left is taken, which is the
    // given order.
    std::vector<Ptr<QKNode>> left = objects;
    for (size_t i = 0; i < objects.size(); ++i) {
        size_t pick = 0;
        if (random) pick = static_cast<size_t>(Random::range(0, static_cast<int>(left.size()) - 1));
        Ptr<QKNode> object = left[pick];
        left.erase(left.begin() + static_cast<long>(pick));
        doElasticScaleInAnimationWithObjectRotationWithDurationAfterDelay(object.get(), 0, 0.65f,
                                                                         delay + interval * static_cast<float>(i));
    }
}

void HXBankBase::doElasticScaleInAnimationWithObjectRotationWithDurationAfterDelay(QKNode* object, float rotation,
                                                                                  float duration, float delay) {
    if (!object) return;
    // The object starts 75 degrees off and turns to the given angle as it grows to full size. This
    // is set at once, before the delay, while a badge from showPrices is still at scale 0.
    object->setRotation(rotation + 75);
    WeakPtr<HXBankBase> weak(this);
    // Growing, turning and the sound start together, so each badge is heard as it appears rather
    // than when it has settled. A badge with a delay of 0.36 s is done at 0.36 + 0.65 = 1.01 s.
    Ptr<QKFiniteTimeAction> appear = QKSpawn::actions(
        {QKEaseElasticOut::actionWithAction(QKScaleTo::actionWithDurationScale(duration, 1.0f).get()).get(),
         QKEaseElasticOut::actionWithAction(QKRotateTo::actionWithDurationAngle(duration, rotation).get()).get(),
         QKCallBlock::actionWithBlock([weak] {
             if (Ptr<HXBankBase> self = weak.lock()) self->playpriceBadgesSound();
         }).get()});
    object->runAction(QKSequence::actionOneTwo(QKDelayTime::actionWithDuration(delay).get(), appear.get()).get());
}

void HXBankBase::playpriceBadgesSound() { HXAudioPlayer::sharedPlayer()->playSystemSound(kBadgeSound); }

// ---- buying and closing ---------------------------------------------------------------

void HXBankBase::itemSelected(const std::string& productIdentifier) {
    // Nothing is credited or awaited here. A failed transaction comes back through the
    // notification observed in init and brings up the warning.
    InAppPurchaseManager::sharedManager()->purchase(productIdentifier);
    HXAudioPlayer::sharedPlayer()->playSystemSound(kClickSound);
}

void HXBankBase::close(Object*) {
    // A second tap, or a dismissed warning after a tap, ends here, so the owner is told once.
    if (closeRequest_) return;
    closeRequest_ = true;
    // The delegate or the block may drop the last reference to this screen; this one holds it
    // until the call returns.
    Ptr<HXBankBase> keep(this);
    prepareToRemove();
    // With a delegate set, the completion block is not called.
    if (HXBankDelegate* d = delegate()) d->bankShouldRemove(this);
    else if (completionBlock_) completionBlock_();
}

void HXBankBase::prepareToRemove() {
    // Actions and timers end before the owner is told, so none of them runs on if something else
    // still holds the screen for a while.
    stopAllActions();
    unscheduleAllSelectors();
    if (NewGrumbo* grumbo = NewGrumbo::mainCharacter()) grumbo->setIsBankOpened(false);
    HXAudioPlayer::sharedPlayer()->playSystemSound(kClickSound);
    if (grumboSpeech_) grumboSpeech_->stop();
}

void HXBankBase::setSpeechEnabled(bool on) {
    if (grumboSpeech_) {
        // Speech that is already running is not started again.
        if (on && !grumboSpeech_->isRunning()) grumboSpeech_->start();
        if (!on) grumboSpeech_->stop();
    }
    // The wish is stored even when there is no speech object to switch.
    speechEnabled_ = on;
}

bool HXBankBase::alertViewWillDismissWithButtonIndexForKey(HXAlertView*, int, const std::string& key) {
    // The key is the name the warning was made with. Other alerts, such as the loading one, go
    // away and leave the screen open.
    if (key == "NoInternet") close(nullptr);
    return true;
}

void HXBankBase::registerWithTouchDispatcher() {
    QKTouchDispatcher::sharedDispatcher()->addTargetedDelegatePrioritySwallowsTouches(this, kTouchPriority, true);
}

// Every touch is claimed here and, with swallowing on, goes no further to what lies behind the
// screen.
bool HXBankBase::touchBeganWithEvent(QKTouch*, QKEvent*) { return true; }

nlohmann::json HXBankBase::dumpState() const {
    nlohmann::json j;
    j["class"] = className();
    // The order decides when several flags are set: a purchase that fails after the buttons came
    // up reads "warning", although isPricesAdded_ is true.
    j["state"] = isWarningShowing_ ? "warning" : isLoading_ ? "loading" : isPricesAdded_ ? "buttons" : "starting";
    j["closeRequest"] = closeRequest_;
    j["closeEnabled"] = closeMenu_ && closeMenu_->isTouchEnabled();
    j["storeEnabled"] = menu_ && menu_->isTouchEnabled();
    j["speech"] = grumboSpeech_ && grumboSpeech_->isRunning();
    nlohmann::json badges = nlohmann::json::array();
    for (const Ptr<QKNode>& b : priceBadges_) {
        // A badge without a parent reports its own position; one on the screen is converted to
        // world coordinates.
        const Point at = b->parent() ? b->parent()->convertToWorldSpace(b->position()) : b->position();
        // The size is the unscaled one, so a badge still waiting at scale 0 reports its full rect.
        const Size size = b->contentSize();
        badges.push_back({{"scale", b->scale()},
                          {"rotation", b->rotation()},
                          {"bestValue", std::find(bestValueItems_.begin(), bestValueItems_.end(), b) != bestValueItems_.end()},
                          {"rect", {at.x - size.width / 2, at.y - size.height / 2, size.width, size.height}}});
    }
    j["badges"] = badges;
    return j;
}
