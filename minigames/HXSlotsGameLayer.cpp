/*
 * Runs the slot machine screen: it builds the cabinet, turns a pull of the lever into a spin and
 * presents the card that was won. A pull goes through pushedDown to startAnimation, which draws
 * the outcome before the reels move; the reels merely play it, and the callback of the last one
 * ends the spin. A win then leads, directly or through the first-card alert, to a flying card on
 * its own layer in the scene, which cardLayer_ refers to weakly. Delayed steps look up the layer
 * and the card again when they run, since either may be gone by then.
 */
#include "minigames/HXSlotsGameLayer.h"

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "audio/JQLoopedSoundsPlayerPad.h"
#include "character/HXGrumboSpeech.h"
#include "character/NewGrumbo.h"
#include "core/HXGlobalStatistic.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKAction.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKActionIntervalAdded.h"
#include "engine/QKBindToNode.h"
#include "engine/QKBlend.h"
#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "engine/QKScene.h"
#include "items/framework/HXMaskedSprite.h"
#include "minigames/HXMotionBlurSprite.h"
#include "minigames/HXSlotsButtonShine.h"
#include "minigames/HXSlotsGameSceneDelegate.h"
#include "minigames/HXSlotsKnob.h"
#include "minigames/HXSlotsManager.h"
#include "minigames/HXSlotsMenu.h"
#include "minigames/HXSlotsTextBoard.h"
#include "minigames/HXSlotsTrianglesLane.h"
#include "minigames/HXSpinsDataSource.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "ui/HXAlertFirstCard.h"
#include "ui/HXAlertView.h"
#include "ui/HXBucksLabel.h"
#include "ui/HXConfettiSystem.h"
#include "ui/HXOffscreenGrumboSpeech.h"
#include "ui/HXSpinsLabel.h"
#include "ui/HXWindow.h"

namespace {
// Puts alerts above what this layer adds to the scene, which sits at 2 to 4.
constexpr int kAlertZ = 500;
constexpr qkColor3B kWhite{255, 255, 255};
constexpr qkColor3B kDark{100, 100, 100};

HXSlotsManager* slots() { return HXGlobalStatistic::sharedStatistic()->slotsManager(); }

// The end and both control points are positions in the parent's coordinates, not offsets from the
// start.
Ptr<QKFiniteTimeAction> bezier(float seconds, Point end, Point c1, Point c2) {
    qkBezierConfig c;
    c.endPosition = end;
    c.controlPoint_1 = c1;
    c.controlPoint_2 = c2;
    return QKBezierTo::actionWithDurationBezier(seconds, c);
}

// Grows and brightens for a quarter of a second, then shrinks to nothing, making half a turn on
// the way. It ends at scale 0, so no fade-out is needed.
Ptr<QKFiniteTimeAction> twinkleAction(float scale) {
    return QKSpawn::actions({QKFadeTo::actionWithDurationOpacity(0.25f, 255).get(),
                             QKSequence::actions({QKScaleTo::actionWithDurationScale(0.25f, scale).get(),
                                                  QKScaleTo::actionWithDurationScale(0.25f, 0).get()}).get(),
                             QKRotateBy::actionWithDurationAngle(0.5f, 180).get()});
}
}  // namespace

Ptr<HXSlotsGameLayer> HXSlotsGameLayer::layerWithDelegate(HXSlotsGameSceneDelegate* delegate) {
    auto l = make<HXSlotsGameLayer>();
    return l->initWithDelegate(delegate) ? l : Ptr<HXSlotsGameLayer>();
}

HXSlotsGameLayer::~HXSlotsGameLayer() {
    if (grumboSpeech_) grumboSpeech_->stop();
    // Tests the member and does not call pad(), which would create a player just to silence it.
    if (loopedSoundsPad_) loopedSoundsPad_->stopAllLoopedSounds();
}

Ptr<QKMenuItemSprite> HXSlotsGameLayer::makeButton(const char* normal, const char* pressed, SEL_CallFuncO action) {
    Ptr<QKSprite> a = QKSprite::spriteWithSpriteFrameName(normal);
    Ptr<QKSprite> b = QKSprite::spriteWithSpriteFrameName(pressed);
    if (!a || !b) {
        // A missing picture costs one button, not the screen. Because of this null, the button
        // members are tested wherever they are used.
        QKLog("slots: the button frame %s or %s is missing: the button is left out", normal, pressed);
        return nullptr;
    }
    return QKMenuItemSprite::itemFromNormalSpriteSelectedSpriteTargetSelector(a.get(), b.get(), this, action);
}

bool HXSlotsGameLayer::initWithDelegate(HXSlotsGameSceneDelegate* delegate) {
    setIsTouchEnabled(true);
    sceneDelegate_.set(delegate);
    const Size win = hxWinSize();
    const float W = win.width, H = win.height, s = qkContentScaleFactor(), P = HXPTMRatio;
    const bool fourInch = QKDevice::currentDevice()->is4Inch();

    // The centre of the reels, from which most of the cabinet is placed. The win presentation and
    // grandPrixButtonWorldPosition repeat these fractions as plain numbers, so they have to change
    // together.
    const Point rolls(0.415f * W, 0.437f * H);
    Ptr<QKSprite> reelsPicture = QKSprite::spriteWithSpriteFrameName("GrumboSlots_ROLLS.png");
    if (reelsPicture) {
        reelsPicture->setPosition(rolls);
        addChildZ(reelsPicture.get(), 1);
    }
    if (Ptr<QKSprite> title = QKSprite::spriteWithSpriteFrameName("GrumboSlots_TITLE.png")) {
        title->setPosition(Point(rolls.x, 0.916f * H));
        addChildZ(title.get(), 1);
    }
    if ((textBoard_ = HXSlotsTextBoard::node())) {
        textBoard_->setPosition(Point(rolls.x, 0.78f * H));
        addChildZ(textBoard_.get(), 2);
    }
    // Goes from left to right, and the order in reels_ matters: the last entry is the reel that
    // stops last, and its callbacks end the spin.
    for (int i = -1; i <= 1; ++i) {
        Ptr<HXSpinsDataSource> source = make<HXSpinsDataSource>();
        source->init();
        Ptr<HXSlotsReel> reel = HXSlotsReel::reelWithCGSize(Size(121 * s, 170 * s));
        reel->setSpinsDataSource(source.get());
        reel->setAnimationDelegate(this);
        // The offsets centre three touching reels on the picture: with s = 1 their left edges are
        // at -181.5, -60.5 and 60.5 from its middle, and 85 is half of their height.
        reel->setPosition(Point(rolls.x + 121 * s * static_cast<float>(i) - 60.5f * s, rolls.y - 85 * s));
        reel->setContainerPosition(Point(0, -42.5f * s));
        addChildZ(reel.get(), 2);
        dataSources_.push_back(source);
        reels_.push_back(reel);
    }
    if (Ptr<QKSprite> glass = QKSprite::spriteWithSpriteFrameName("GrumboSlots_GLASS.png")) {
        glass->setPosition(rolls);
        // At 5 the glass covers the reels at 2, the menu at 3 and the lever at 4.
        addChildZ(glass.get(), 5);
    }
    // If the picture is missing, a fixed half width still gives the lever its place.
    const float rollsRight = rolls.x + (reelsPicture ? reelsPicture->contentSize().width / 2 : 191.5f * s);
    grandPrixButton_ = makeButton("GrumboSlots_GRAND-PRIX_normal.png", "GrumboSlots_GRAND-PRIX_pressed.png",
                                  callfuncO_selector(HXSlotsGameLayer::openGrandPrixCollection));
    const float gpWidth = grandPrixButton_ ? grandPrixButton_->contentSize().width : 0;
    // On a 4-inch screen the button is placed from the left edge of the screen, otherwise from the
    // centre of the reels.
    const Point gp = fourInch ? Point(gpWidth / 2 + 27, 0.087f * H) : Point(rolls.x - 120 * s, 0.087f * H);
    if (grandPrixButton_) grandPrixButton_->setPosition(gp);

    // Midway between the right edge of the reels and that of the screen. The lanes and, on other
    // than 4-inch screens, the lower right button are placed from this point.
    const Point lever((rollsRight + W) / 2, rolls.y);
    if ((slotsKnob_ = HXSlotsKnob::knobWithGripSpriteNameBgrSpriteNameGripOffset(
             "GrumboSlots_BAR-handle_1.png", "GrumboSlots_BAR-base.png", Point(0, 5.6f)))) {
        slotsKnob_->setDelegate(this);
        slotsKnob_->setPosition(lever);
        addChildZ(slotsKnob_.get(), 4);
    }
    moreSpinsButton_ = makeButton("GrumboSlots_SPIN-add_normal.png", "GrumboSlots_SPIN-add_pressed.png",
                                  callfuncO_selector(HXSlotsGameLayer::getMoreSpins));
    const float msWidth = moreSpinsButton_ ? moreSpinsButton_->contentSize().width : 0;
    const Point ms = fourInch ? Point(W - 27 - msWidth / 2, gp.y) : Point(lever.x - 36 * s, gp.y);
    if (moreSpinsButton_) moreSpinsButton_->setPosition(ms);
    closeButton_ = makeButton("GrumboSlots_CLOSE_normal.png", "GrumboSlots_CLOSE_pressed.png",
                              callfuncO_selector(HXSlotsGameLayer::close));
    // Except on 4-inch screens this depends on ms and msWidth, so the button for more spins has to
    // be laid out first.
    const Point cl = fourInch ? Point(W - 57, H - 58) : Point(ms.x + msWidth / 2 - 15 * s, 0.928f * H);
    if (closeButton_) closeButton_->setPosition(cl);

    if (Ptr<QKSprite> plate = QKSprite::spriteWithSpriteFrameName("GrumboSlots_SPIN-count.png")) {
        plate->setPosition(Point(ms.x - 110 * s, ms.y));
        addChildZ(plate.get(), 1);
        if ((spinsLabel_ = HXSpinsLabel::labelAnimated(false))) {
            const Size p = plate->contentSize();
            // The label is a child of the plate, so this is measured from the plate's corner and
            // moves with it.
            spinsLabel_->setPosition(Point(0.67f * p.width, p.height / 2));
            plate->addChildZ(spinsLabel_.get(), 10);
        }
    }
    // The label starts at its offscreen point, 100 * s above its resting place. It gets no parent
    // here, because the layer is not in a scene yet; onEnter adds it.
    if ((bonusBucksLabel_ = HXBucksLabel::labelAnimatedPositionOffscreenPosition(true, Point(cl.x - 35, cl.y),
                                                                                  Point(cl.x - 35, cl.y + 100 * s))))
        bonusBucksLabel_->setPosition(Point(cl.x - 35, cl.y + 100 * s));

    menu_ = HXSlotsMenu::menu();
    for (QKMenuItemSprite* b : {grandPrixButton_.get(), moreSpinsButton_.get(), closeButton_.get()})
        if (b) menu_->addChild(b);
    // With the menu at the origin, the button positions worked out above hold as layer
    // coordinates.
    menu_->setPosition(Point(0, 0));
    addChildZ(menu_.get(), 3);

    // One lane goes on each side of the lever at the same distance. With W = 480, the lever at 430
    // and s = 1, d is 38.25 and the lanes stand at 391.75 and 468.25.
    const float d = (W - lever.x + 26.5f * s) / 2;
    for (float dx : {-d, d})
        if (Ptr<HXSlotsTrianglesLane> lane = HXSlotsTrianglesLane::node()) {
            lane->setPosition(Point(lever.x + dx, lever.y));
            addChildZ(lane.get(), 2);
            triangleLanes_.push_back(lane);
        }
    if (grandPrixButton_)
        if ((grandPrixButtonShine_ = HXSlotsButtonShine::shineWithSize(grandPrixButton_->contentSize())))
            grandPrixButton_->addChildZ(grandPrixButtonShine_.get(), 1);
    if (moreSpinsButton_)
        if ((moreSpinsButtonShine_ = HXSlotsButtonShine::shineWithSize(moreSpinsButton_->contentSize())))
            moreSpinsButton_->addChildZ(moreSpinsButtonShine_.get(), 1);
    // Comes after the shines are made, so that a player who arrives with no spins sees the button
    // for more of them blinking at once.
    updateLabel();
    confettiNode_ = make<QKNode>();
    grumboSpeech_ = HXOffscreenGrumboSpeech::speechWithSoundCategory("SlotsIdle");
    (void)P;
    return true;
}

QKScene* HXSlotsGameLayer::scene() const {
    // Searches the ancestors, so the result is null while the layer is not on stage; callers have
    // to allow for that.
    for (QKNode* n = parent(); n; n = n->parent())
        if (auto* sc = dynamic_cast<QKScene*>(n)) return sc;
    return nullptr;
}

void HXSlotsGameLayer::onEnter() {
    QKLayer::onEnter();
    // The bucks label and the confetti live in the scene, over the machine.
    if (QKScene* sc = scene()) {
        // The layer can enter more than once, so each node is added only while it has no parent.
        if (bonusBucksLabel_ && !bonusBucksLabel_->parent()) sc->addChildZ(bonusBucksLabel_.get(), 4);
        if (confettiNode_ && !confettiNode_->parent()) sc->addChildZ(confettiNode_.get(), 2);
    }
    resumeAllSounds();
    // When the layer comes back in the middle of a spin the speech stays quiet; the end of the
    // spin deals with it.
    if (grumboSpeech_ && !reelsRolling_) grumboSpeech_->start();
}

void HXSlotsGameLayer::onExit() {
    // Paused, not stopped, so that a loop which was running can go on when onEnter resumes the
    // sounds.
    pauseAllSounds();
    if (grumboSpeech_) grumboSpeech_->stop();
    QKLayer::onExit();
}

void HXSlotsGameLayer::registerWithTouchDispatcher() {
    // Swallowing, together with the true from touchBeganWithEvent, keeps touches from the
    // delegates that come after this one in priority.
    QKTouchDispatcher::sharedDispatcher()->addTargetedDelegatePrioritySwallowsTouches(this, kTouchPriority, true);
}

bool HXSlotsGameLayer::touchBeganWithEvent(QKTouch* touch, QKEvent*) {
    if (slotsKnob_) slotsKnob_->touchBegin(touch);
    // Claims the touch wherever it lands, as a targeted delegate gets the later moves and the end
    // only for touches it has claimed.
    return true;
}

void HXSlotsGameLayer::touchMovedWithEvent(QKTouch* touch, QKEvent*) {
    // The lever calls back into this layer during the move; the extra reference keeps the layer
    // alive until the call returns.
    Ptr<HXSlotsGameLayer> keep(this);
    if (slotsKnob_) slotsKnob_->touchMoved(touch);
}

void HXSlotsGameLayer::touchEndedWithEvent(QKTouch* touch, QKEvent*) {
    Ptr<HXSlotsGameLayer> keep(this);
    if (slotsKnob_) slotsKnob_->touchEnded(touch);
}

void HXSlotsGameLayer::updateLabel() {
    const unsigned spins = slots()->getSpinsCount();
    if (spinsLabel_) spinsLabel_->setAmount(spins);
    if (moreSpinsButtonShine_) {
        // Asking isShining first makes repeated calls harmless: a running blink is not restarted
        // and a dark button is not faded again.
        if (spins == 0 && !moreSpinsButtonShine_->isShining()) moreSpinsButtonShine_->startAnimation();
        else if (spins > 0 && moreSpinsButtonShine_->isShining()) moreSpinsButtonShine_->stopAnimation();
    }
}

// ---- the lever and the spin ----------------------------------------------------------------

bool HXSlotsGameLayer::isAbleToMove() { return !reelsAnimationIsRunning() && slots()->getSpinsCount() > 0; }

bool HXSlotsGameLayer::reelsAnimationIsRunning() const {
    for (const auto& r : reels_)
        if (r->animationIsRunning()) return true;
    return false;
}

void HXSlotsGameLayer::pushedDown() {
    // With no spins left the alert goes up and the method carries on: isAbleToMove is false then,
    // so the pull also counts as refused and plays the second lever sound.
    if (slots()->getSpinsCount() == 0) {
        HXAudioPlayer::sharedPlayer()->playSystemSound("NoMoney.wav");
        showBuySpinsAlert();
    }
    // reelsRolling_ holds from the pull until the last reel reports its end, so it also covers
    // moments when no reel is reported as moving.
    if (isAbleToMove() && !reelsRolling_) {
        HXAudioPlayer::sharedPlayer()->playSystemSound("slots_press_lever.wav");
        startAnimation();
    } else {
        ++pullsRefused_;
        HXAudioPlayer::sharedPlayer()->playSystemSound("slots_press_lever2.wav");
    }
}

void HXSlotsGameLayer::startAnimation() {
    reelsRolling_ = true;
    if (grumboSpeech_) grumboSpeech_->stop();
    // The collection cannot be opened during a spin; animationFinishedWithCard enables the button
    // again.
    if (grandPrixButton_) grandPrixButton_->setIsEnabled(false);
    for (auto& lane : triangleLanes_) lane->stopAnimation();
    playLoopedSound(kSpinSound);
    // The spin is paid for before its outcome is drawn. pushedDown has made sure that there is at
    // least one, and the label is refreshed afterwards so that spending the last one starts the
    // shine.
    slots()->changeSpinsCountByNumber(-1);
    updateLabel();
    lastOutcome_ = slots()->getWinningCardsForCount(kReels);
    // An empty string stands for a loss from here on, through the reels and back to
    // animationFinishedWithCard. For a winning combination the first card names the prize.
    lastWinningCard_ = HXSlotsManager::isWinForCombination(lastOutcome_) ? lastOutcome_.front() : std::string();
    ++spinsPlayed_;
    if (lastOutcome_.size() < reels_.size()) {
        // No cards to show: the spin ends where it began.
        QKLog("slots: no outcome for the reels (the catalogue is empty)");
        // No reel will roll, so none will report back: the sound and the spin have to be ended by
        // hand.
        stopLoopedSound(kSpinSound);
        animationFinishedWithCard("");
        return;
    }
    // The reels stop left to right: the first after two turns, each next one a turn later, however
    // many cards the strips hold.
    for (size_t i = 0; i < reels_.size(); ++i)
        reels_[i]->rollDownWithDurationResultKeyWinningCard(reels_[i]->rollDurationForTurns(2 + static_cast<unsigned>(i)),
                                                           lastOutcome_[i], lastWinningCard_);
}

void HXSlotsGameLayer::animationWillFinishForReel(HXSlotsReel* reel) {
    // The loop ends when the last reel is about to stop, ahead of the callback that closes the
    // spin. close empties reels_, and back() must not be called on an empty vector.
    if (!reels_.empty() && reel == reels_.back().get()) stopLoopedSound(kSpinSound);
}

void HXSlotsGameLayer::animationFinishedForReelWinningCard(HXSlotsReel* reel, const std::string& card) {
    // The earlier reels report too, but the spin is over only when the rightmost one stands still.
    // Acting on each report would present a card several times.
    if (!reels_.empty() && reel == reels_.back().get()) animationFinishedWithCard(card);
}

void HXSlotsGameLayer::animationFinishedWithCard(const std::string& card) {
    // Alerts and delegates can be reached from here, so the layer holds on to itself until the
    // method is done.
    Ptr<HXSlotsGameLayer> keep(this);
    // Cleared before anything else, so the next pull is accepted even while a card is still being
    // shown.
    reelsRolling_ = false;
    if (grandPrixButton_) grandPrixButton_->setIsEnabled(true);
    for (auto& lane : triangleLanes_) lane->startAnimation();
    // On a loss the idle speech resumes at once; after a win finishtWinningAnimationWithCard
    // starts it, with a delay.
    if (card.empty()) {
        if (grumboSpeech_) grumboSpeech_->start();
        return;
    }
    if (slotsKnob_) slotsKnob_->bounceUp();
    // This and isNoneOfCardsCollected are asked before fillUpCollectionWithCard changes the
    // collection; asked after it, a first card would no longer find the collection empty.
    const bool unlock = slots()->isElementUnlockedWithCard(card);
    if (slots()->isNoneOfCardsCollected()) showFirstCardAlert(card);
    else startWinningAnimationWithCardAndElementUnlock(card, unlock);
    slots()->fillUpCollectionWithCard(card);
}

// ---- buttons -------------------------------------------------------------------------------

void HXSlotsGameLayer::openGrandPrixCollection(Object*) {
    Ptr<HXSlotsGameLayer> keep(this);
    HXAudioPlayer::sharedPlayer()->playSystemSound("button_click.wav");
    if (grandPrixButtonShine_) grandPrixButtonShine_->stopAnimation();
    if (HXSlotsGameSceneDelegate* d = sceneDelegate_.get()) d->openCollection();
    // Takes back the darkening that a card presentation may have left on.
    tintAll(0.1f, kWhite);
    // The card is hidden and not removed, so cardLayer_ stays valid and a presentation under way
    // can still finish.
    if (HXCardLayer* layer = cardLayer_.get()) layer->setVisible(false);
    if (QKScene* sc = QKDirector::sharedDirector()->runningScene()) sc->removeChildByTagCleanup(HXCardLayer::kIconConfettiTag, true);
    if (confettiNode_) confettiNode_->removeAllChildrenWithCleanup(true);
}

void HXSlotsGameLayer::getMoreSpins(Object*) {
    HXAudioPlayer::sharedPlayer()->playSystemSound("button_click.wav");
    if (HXSlotsGameSceneDelegate* d = sceneDelegate_.get()) d->showSpinsBank();
}

void HXSlotsGameLayer::close(Object*) {
    // A second tap would otherwise take the screen apart twice and call the delegate again.
    // startWinningAnimationWithCardAndElementUnlock reads the flag as well.
    if (closed_) return;
    closed_ = true;
    Ptr<HXSlotsGameLayer> keep(this);
    HXAudioPlayer::sharedPlayer()->playSystemSound("button_click.wav");
    // Timers and actions go first, so that none of them fires on a layer that is partly taken
    // apart.
    unscheduleAllSelectors();
    stopAllActions();
    stopAllLoopedSounds();
    if (grumboSpeech_) grumboSpeech_->stop();
    // The card layer hangs on the scene, so removing this layer's own children would not reach it.
    // The locked pointer keeps it alive while it is being removed.
    if (Ptr<HXCardLayer> layer = cardLayer_.lock()) {
        layer->stopAllActions();
        layer->removeFromParentAndCleanup(true);
    }
    cardLayer_ = WeakPtr<HXCardLayer>();
    if (grandPrixButtonShine_) grandPrixButtonShine_->stopAnimation();
    if (moreSpinsButtonShine_) moreSpinsButtonShine_->stopAnimation();
    if (confettiNode_) {
        confettiNode_->removeAllChildrenWithCleanup(true);
        // The confetti node is a child of the scene too and has to be taken out separately.
        confettiNode_->removeFromParentAndCleanup(true);
    }
    removeAllChildrenWithCleanup(true);
    // With no reels and no lever left, late reel callbacks and touches find nothing to act on.
    reels_.clear();
    slotsKnob_ = nullptr;
    // Last, because the delegate may let go of the layer; keep holds it until the method returns.
    if (HXSlotsGameSceneDelegate* d = sceneDelegate_.get()) d->close(this);
}

void HXSlotsGameLayer::startGPButtonShining() {
    if (!grandPrixButtonShine_) return;
    grandPrixButtonShine_->stopAnimation();
    grandPrixButtonShine_->startAnimation();
}

// ---- alerts --------------------------------------------------------------------------------

void HXSlotsGameLayer::showBuySpinsAlert() {
    Ptr<HXAlertView> alert = HXAlertView::alertWithName(kBuySpinsAlert);
    QKScene* sc = scene();
    // Without an alert or a scene nothing is shown, and the pull just ends as refused.
    if (!alert || !sc) return;
    alert->setDelegate(this);
    sc->addChildZ(alert.get(), kAlertZ);
}

void HXSlotsGameLayer::showFirstCardAlert(const std::string& card) {
    HXAudioPlayer::sharedPlayer()->playSystemSound("slots_bonus.wav");
    Ptr<HXAlertFirstCard> alert =
        HXAlertFirstCard::alertWithNameWithCardFrameName(kFirstCardAlert, card, slots()->cardSmallFrameNameByID(card));
    QKScene* sc = scene();
    if (!alert || !sc) {
        // Without its alert the card is presented at once.
        startWinningAnimationWithCardAndElementUnlock(card, false);
        return;
    }
    // The presentation waits for this alert: its dismissal calls
    // alertViewWillDismissWithButtonIndexForKey, which goes on with the card that the alert
    // carries.
    alert->setDelegate(this);
    sc->addChildZ(alert.get(), kAlertZ);
}

bool HXSlotsGameLayer::alertViewWillDismissWithButtonIndexForKey(HXAlertView* alert, int buttonIndex,
                                                                const std::string& key) {
    Ptr<HXSlotsGameLayer> keep(this);
    // Whichever button closes the first-card alert, the card is presented. The buy alert leads on
    // only with its OK button.
    if (key == kFirstCardAlert) {
        if (auto* first = dynamic_cast<HXAlertFirstCard*>(alert))
            startWinningAnimationWithCardAndElementUnlock(first->cardID(), false);
    } else if (key == kBuySpinsAlert && buttonIndex == HXAlertView::kOkButtonIndex) {
        getMoreSpins(nullptr);
    }
    return true;
}

// ---- the win presentation ------------------------------------------------------------------

void HXSlotsGameLayer::tintAll(float seconds, qkColor3B color) {
    // The layer and the background behind it are separate, so both get the same colour over the
    // same time.
    runAction(QKTintAmbientTo::actionWithDurationColor3B(seconds, color).get());
    if (HXSlotsGameSceneDelegate* d = sceneDelegate_.get()) d->tintBackgroundWithDurationColor(seconds, color);
}

void HXSlotsGameLayer::startWinningAnimationWithCardAndElementUnlock(const std::string& card, bool unlock) {
    QKScene* sc = scene();
    // Reels, alerts and delayed calls may lead here after the screen was closed or taken off
    // stage.
    if (!sc || closed_) return;
    HXSlotsManager* m = slots();
    // Granted before the picture is looked up, so the item is not lost when the card cannot be
    // shown.
    if (unlock) HXGlobalStatistic::sharedStatistic()->addItemToBought(m->itemIDByCard(card));
    if (NewGrumbo* grumbo = NewGrumbo::mainCharacter())
        if (HXGrumboSpeech* speech = grumbo->speech()) {
            const std::string line = speech->randomSoundNameForKey("SlotsWin");
            if (!line.empty()) HXAudioPlayer::sharedPlayer()->playSystemSound(line);
        }
    if (textBoard_) textBoard_->setRandomWinText();
    HXAudioPlayer::sharedPlayer()->playSystemSound(unlock ? "slots_bonus.wav" : "slots_win.wav");

    const Size win = hxWinSize();
    const float W = win.width, H = win.height;
    Ptr<QKSprite> large = QKSprite::spriteWithSpriteFrameName(m->cardLargeFrameNameByID(card));
    if (!large) {
        QKLog("slots: card %s has no large picture: it is added without a presentation", card.c_str());
        return;
    }
    // Shrinks the large picture to the size of the card on the reel, so that it seems to lift off
    // the machine. A reel card 120 wide and a large one 300 wide give a scale of 0.4.
    if (Ptr<QKSprite> measure = QKSprite::spriteWithSpriteFrameName(m->cardFrameNameByID(card))) {
        const Size a = measure->contentSize(), b = large->contentSize();
        if (b.width > 0 && b.height > 0) {
            large->setScaleX(a.width / b.width);
            large->setScaleY(a.height / b.height);
        }
    }
    large->setPosition(Point(0.415f * W, 0.437f * H));
    large->setOpacity(0);
    Ptr<HXCardLayer> layer = HXCardLayer::layerWithCard(large.get());
    layer->setIsTouchEnabled(true);
    layer->setDelegate(this);
    layer->setCardID(card);
    // Tells the card layer whether this card is to turn into the unlocked item.
    layer->setNeedChangeAnimation(unlock);
    // Keeps one card layer at a time: a quick second win replaces a card that is still on show.
    if (Ptr<HXCardLayer> old = cardLayer_.lock()) old->removeFromParentAndCleanup(true);
    sc->addChildZ(layer.get(), 2);
    layer->addChildZ(large.get(), 0);
    // The scene owns the card layer; the weak pointer reads as null once it is gone, so the code
    // that uses it tests it first.
    cardLayer_ = WeakPtr<HXCardLayer>(layer.get());

    WeakPtr<HXSlotsGameLayer> weak(this);
    // The block belongs to an action that runs on this very card. A strong pointer would let card
    // and action keep each other alive.
    WeakPtr<QKSprite> weakCard(large.get());
    // The card dips below the reels and swings up to the middle of the screen, two curves of 0.3 s
    // each. The burst follows on arrival, after 0.6 s.
    Ptr<QKFiniteTimeAction> path = QKSequence::actions({
        bezier(0.3f, Point(0.47f * W, 0.2f * H), Point(0.31f * W, 0.34f * H), Point(0.37f * W, 0.2f * H)).get(),
        bezier(0.3f, Point(0.5f * W, 0.5f * H), Point(0.57f * W, 0.2f * H), Point(0.63f * W, 0.44f * H)).get(),
        QKCallBlock::actionWithBlock([weak, weakCard, unlock] {
            Ptr<HXSlotsGameLayer> self = weak.lock();
            Ptr<QKSprite> c = weakCard.lock();
            if (self && c) self->burstForCard(c.get(), unlock);
        }).get(),
    });
    // The path and the first growth both end at 0.6 s. The slow growth to full size takes 1.7 s
    // more, so the whole entrance lasts 2.3 s.
    large->runAction(QKSpawn::actions({
        path.get(),
        QKSequence::actions({QKScaleTo::actionWithDurationScale(0.6f, 0.9f).get(),
                             QKScaleTo::actionWithDurationScale(1.7f, 1.0f).get()}).get(),
        QKFadeTo::actionWithDurationOpacity(0.2f, 255).get(),
    }).get());
    // The first gleam comes soon after the card has arrived and the first star a little later.
    // Both methods then schedule themselves again until they are stopped or the card has left its
    // parent.
    runSelectorWithObjectAfterDelay(this, callfuncO_selector(HXSlotsGameLayer::showReflectionForCard), large.get(), 0.8f);
    runSelectorWithObjectAfterDelay(this, callfuncO_selector(HXSlotsGameLayer::showCardIconStarForCard), large.get(), 1.2f);
    // A plain card leaves by itself at 2.4 s, just after its 2.3 s entrance. With an unlock no
    // timer is set here and the card stays up.
    if (!unlock)
        large->runAction(QKSequence::actions({QKDelayTime::actionWithDuration(2.4f).get(),
                                              QKCallBlockN::actionWithBlock([weak](Object* target) {
                                                  Ptr<HXSlotsGameLayer> self = weak.lock();
                                                  if (auto* c = dynamic_cast<QKSprite*>(target); self && c)
                                                      self->finishtWinningAnimationWithCard(c);
                                              }).get()}).get());
    tintAll(0.1f, kDark);
}

void HXSlotsGameLayer::burstForCard(QKSprite*, bool unlock) {
    // A plain card goes away on its timer, so its layer stops taking touches; with an unlock it
    // goes on taking them.
    if (!unlock)
        if (HXCardLayer* layer = cardLayer_.get()) layer->setIsTouchEnabled(false);
    const Point c = hxWinCenter();
    const float P = HXPTMRatio;
    if (confettiNode_)
        for (int side : {-1, 1})
            if (Ptr<HXConfettiSystem> confetti = HXConfettiSystem::confettiWithFile("SlotsExpConfettiSystem.plist")) {
                confetti->setDontCollideGround(true);
                confetti->setAutoRemoveOnFinish(true);
                // The two sources stand 9 m to the left and right of the centre and 2 m above it,
                // with P as points per metre.
                confetti->setPosition(Point(c.x + static_cast<float>(side) * 9 * P, c.y + 2 * P));
                // Only the right-hand source is given an angle; the left one keeps the direction
                // from its file.
                if (side > 0) confetti->setAngle(0);
                confetti->resetSystem();
                confettiNode_->addChildZ(confetti.get(), 1);
            }
    // The bucks are paid on the card's arrival, with a further 0.1 s of delay, so about 0.7 s
    // after the presentation began.
    HXGlobalStatistic::sharedStatistic()->addMoneyAnimatedDelay(kWinBucks, 0.1f);
}

void HXSlotsGameLayer::showReflectionForCard(Object* object) {
    auto* card = dynamic_cast<QKSprite*>(object);
    // This is what ends the chain: once the card is off stage, the method returns without
    // scheduling another run.
    if (!card || !card->parent()) return;
    if (Ptr<HXMaskedSprite> gleam = HXMaskedSprite::spriteWithFile("OrvettiIconReflection.png")) {
        Rect r = gleam->textureRect();
        r.size.width = 1000;
        gleam->setTextureRect(r);
        gleam->setRotation(-45);
        gleam->setMask(card);
        gleam->setBlendType(QKBlendAdditive);
        gleam->setOpacity(255);
        // The gleam is a sibling of the card, not a child, so the card's scale has to be worked
        // into the distances by hand.
        const Size k(card->contentSize().width * card->scaleX(), card->contentSize().height * card->scaleY());
        const Point at = card->position();
        // Starts at the card's upper left corner and sweeps to the lower right one in 0.4 s,
        // masked by the card.
        gleam->setPosition(Point(at.x - k.width / 2, at.y + k.height / 2));
        card->parent()->addChildZ(gleam.get(), 3);
        gleam->runActionAndAutoremove(
            QKMoveTo::actionWithDurationPosition(0.4f, Point(at.x + k.width / 2, at.y - k.height / 2)).get());
    }
    // Comes round again after 5 to 10 s.
    runSelectorWithObjectAfterDelay(this, callfuncO_selector(HXSlotsGameLayer::showReflectionForCard), card,
                                    5 + 5 * Random::unit());
}

void HXSlotsGameLayer::showCardIconStarForCard(Object* object) {
    auto* card = dynamic_cast<QKSprite*>(object);
    if (!card || !card->parent()) return;
    if (Ptr<QKSprite> star = QKSprite::spriteWithFile("OrvettiIconStar.png")) {
        star->setOpacity(0);
        star->setScale(0);
        const Size k = card->contentSize();
        // Here the star is a child of the card. On a card 200 wide at full scale it lands between
        // 150 and 180 across, close to the top edge.
        star->setPosition(Point((0.75f + 0.15f * Random::unit()) * k.width * card->scaleX(), 0.98f * k.height));
        card->addChildZ(star.get(), 3);
        star->runActionAndAutoremove(twinkleAction(2).get());
    }
    runSelectorWithObjectAfterDelay(this, callfuncO_selector(HXSlotsGameLayer::showCardIconStarForCard), card,
                                    1 + 4 * Random::unit());
}

void HXSlotsGameLayer::showIconStarForIcon(Object* object) {
    auto* icon = dynamic_cast<QKSprite*>(object);
    HXCardLayer* layer = cardLayer_.get();
    // The icon's star also needs the card layer, whose card ID tells where on the picture the star
    // belongs.
    if (!icon || !icon->parent() || !layer) return;
    if (Ptr<QKSprite> star = QKSprite::spriteWithFile("OrvettiIconStar.png")) {
        star->setOpacity(0);
        star->setScale(0);
        // The stored positions fit a scale factor of 2: there they are used as they are, and at 1
        // they are halved.
        star->setPosition(slots()->iconStarPositionByID(layer->cardID()) * (qkContentScaleFactor() / 2));
        icon->addChildZ(star.get(), 3);
        star->runActionAndAutoremove(twinkleAction(2).get());
    }
    runSelectorWithObjectAfterDelay(this, callfuncO_selector(HXSlotsGameLayer::showIconStarForIcon), icon,
                                    1 + 2 * Random::unit());
}

// The three methods re-arm themselves, so each has to be cancelled by name. Another repeating
// effect would have to be added here.
void HXSlotsGameLayer::stopPresentationRepeats() {
    stopSelector(this, callfuncO_selector(HXSlotsGameLayer::showReflectionForCard));
    stopSelector(this, callfuncO_selector(HXSlotsGameLayer::showCardIconStarForCard));
    stopSelector(this, callfuncO_selector(HXSlotsGameLayer::showIconStarForIcon));
}

// Turns the card into the item it unlocks. For one second the card shakes while a silhouette
// lights up over it; then a full-screen flash covers the exchange of the card for the icon.
void HXSlotsGameLayer::showChangeAnimationForCard(QKSprite* card) {
    HXCardLayer* layer = cardLayer_.get();
    QKNode* parent = card ? card->parent() : nullptr;
    if (!layer || !parent) return;
    const Size win = hxWinSize();
    const Point C = hxWinCenter();
    const Size k = card->contentSize();

    Ptr<HXMaskedSprite> silhouette = make<HXMaskedSprite>();
    // A plain rectangle without a texture, as large as the card and masked by it, which gives a
    // flat glow in the card's outline.
    silhouette->initWithTextureRect(nullptr, Rect(0, 0, k.width, k.height));
    silhouette->setBlendType(QKBlendAdditive);
    silhouette->setPosition(card->position());
    silhouette->setOpacity(0);
    silhouette->setMask(card);
    parent->addChild(silhouette.get());
    ::bindToNodeRelativePosition(silhouette.get(), card, Point(k.width / 2, k.height / 2));

    Ptr<QKSprite> flash = make<QKSprite>();
    flash->initWithTextureRect(nullptr, Rect(0, 0, win.width, win.height));
    flash->setPosition(C);
    flash->setBlendType(QKBlendAdditive);
    flash->setOpacity(0);
    parent->addChild(flash.get());

    Ptr<QKSprite> icon = QKSprite::spriteWithSpriteFrameName(slots()->iconWinNameForCard(layer->cardID()));
    if (!icon) {
        // With no prize picture the card's own large picture takes the icon's place, and the rest
        // of the sequence runs as usual.
        QKLog("slots: the element of card %s has no prize picture: the card stays", layer->cardID().c_str());
        icon = QKSprite::spriteWithSpriteFrameName(slots()->cardLargeFrameNameByID(layer->cardID()));
    }
    if (icon) {
        const Size is = icon->contentSize();
        // Two glows turn in opposite directions, 15 degrees a second. Their negative z puts them
        // behind the icon.
        for (auto [scale, speed, z] : {std::tuple{0.9f, 15.0f, -2}, std::tuple{1.0f, -15.0f, -1}})
            if (Ptr<QKSprite> shine = QKSprite::spriteWithFile("Shine_white.png")) {
                shine->setColor(qkColor3B{200, 130, 70});
                shine->setBlendType(QKBlendAdditive);
                shine->setScale(scale);
                shine->setPosition(Point(is.width / 2, is.height / 2));
                shine->runAction(QKRepeatForever::actionWithAction(QKRotateBy::actionWithDurationAngle(1, speed).get()).get());
                icon->addChildZ(shine.get(), z);
            }
        // Added now but kept hidden; changeCardToIcon receives it at the height of the flash.
        icon->setVisible(false);
        parent->addChild(icon.get());
    }
    playLoopedSound("gravitation_sound.wav");

    silhouette->runAction(QKFadeTo::actionWithDurationOpacity(1, 255).get());
    const float P = HXPTMRatio;
    // Each step throws the card to a random angle around the screen centre, at a radius that grows
    // with time: P / 4 halfway through and P / 2 at the end.
    card->runAction(QKBlockAction::actionWithDurationUpdateActionStartAction(
                        1,
                        [C, P](Object* target, float f) {
                            auto* node = dynamic_cast<QKNode*>(target);
                            if (!node) return;
                            const float a = Random::unit() * 6.2831853f;
                            node->setPosition(C + Point(std::cos(a), std::sin(a)) * (f * P / 2));
                        },
                        nullptr)
                        .get());
    WeakPtr<HXSlotsGameLayer> weak(this);
    WeakPtr<HXCardLayer> weakLayer(layer);
    WeakPtr<HXMaskedSprite> weakSilhouette(silhouette.get());
    // Held strongly, unlike the others, so that the icon is still there when the block runs. The
    // action runs on the flash and not on the icon, so no cycle arises.
    Ptr<QKSprite> iconKeep = icon;
    // 0.8 s of waiting and 0.2 s of fading in reach full white at 1 s, just when the shake and the
    // silhouette end. The exchange happens there, before the flash fades.
    flash->runActionAndAutoremove(QKSequence::actions({
        QKDelayTime::actionWithDuration(0.8f).get(),
        QKFadeTo::actionWithDurationOpacity(0.2f, 255).get(),
        QKCallBlock::actionWithBlock([weak, weakLayer, weakSilhouette, iconKeep] {
            if (Ptr<HXMaskedSprite> s = weakSilhouette.lock()) s->removeFromParentAndCleanup(true);
            if (Ptr<HXCardLayer> l = weakLayer.lock()) l->changeCardToIcon(iconKeep.get());
            if (Ptr<HXSlotsGameLayer> self = weak.lock()) self->stopLoopedSound("gravitation_sound.wav");
            HXAudioPlayer::sharedPlayer()->playSystemSound("alliluah_grenade.wav");
        }).get(),
        QKFadeTo::actionWithDurationOpacity(0.3f, 0).get(),
    }).get());
    // Ends the effects of the old card. It has to come before the icon's star is scheduled,
    // because it cancels that selector too.
    stopPresentationRepeats();
    if (icon) runSelectorWithObjectAfterDelay(this, callfuncO_selector(HXSlotsGameLayer::showIconStarForIcon), icon.get(), 2.1f);
}

Point HXSlotsGameLayer::grandPrixButtonWorldPosition() const {
    // The button's position is relative to the menu, while the card flies in another layer, so it
    // is converted to world space. Without a button the card heads for the place where it would
    // stand on other than 4-inch screens.
    if (grandPrixButton_ && grandPrixButton_->parent())
        return grandPrixButton_->parent()->convertToWorldSpace(grandPrixButton_->position());
    const Size win = hxWinSize();
    return Point(0.415f * win.width - 120 * qkContentScaleFactor(), 0.087f * win.height);
}

void HXSlotsGameLayer::finishtWinningAnimationWithCard(QKSprite* card) {
    if (!card) return;
    Ptr<HXSlotsGameLayer> keep(this);
    ++presentationsFinished_;
    // If a new spin is already rolling the speech stays quiet, and the end of that spin takes care
    // of it.
    if (!reelsRolling_ && grumboSpeech_) grumboSpeech_->startWithDelay(2);
    const Size win = hxWinSize();
    const float W = win.width, H = win.height;
    WeakPtr<HXSlotsGameLayer> weak(this);
    // Movement or scaling still running on the card would fight with the way out.
    card->stopAllActions();
    // Two curves of 0.3 s carry the card to the collection button. On arrival its layer is removed
    // and the button starts to blink, provided this layer still exists.
    Ptr<QKFiniteTimeAction> path = QKSequence::actions({
        bezier(0.3f, Point(0.58f * W, 0.5f * H), Point(0.52f * W, 0.57f * H), Point(0.58f * W, 0.55f * H)).get(),
        bezier(0.3f, grandPrixButtonWorldPosition(), Point(0.62f * W, 0.27f * H), Point(0.43f * W, 0.04f * H)).get(),
        QKCallBlock::actionWithBlock([weak] {
            Ptr<HXSlotsGameLayer> self = weak.lock();
            if (!self) return;
            if (Ptr<HXCardLayer> layer = self->cardLayer_.lock()) layer->removeFromParentAndCleanup(true);
            self->cardLayer_ = WeakPtr<HXCardLayer>();
            self->startGPButtonShining();
        }).get(),
    });
    // The card has shrunk to nothing after 0.6 s, the moment the path ends, so it seems to vanish
    // into the button.
    card->runAction(QKSpawn::actions({
        path.get(),
        QKScaleTo::actionWithDurationScale(0.6f, 0).get(),
        QKSequence::actions({QKDelayTime::actionWithDuration(1.8f).get(), QKFadeTo::actionWithDurationOpacity(0.2f, 0).get()}).get(),
    }).get());
    // The stars and other children get a fade of their own, shorter than the flight.
    for (const Ptr<QKNode>& child : card->children()) child->runAction(QKFadeTo::actionWithDurationOpacity(0.2f, 0).get());
    stopPresentationRepeats();
    tintAll(0.1f, kWhite);
    // The leaving card no longer takes touches, so a tap cannot act on it halfway.
    if (HXCardLayer* layer = cardLayer_.get()) layer->setIsTouchEnabled(false);
}

// ---- looped sounds -------------------------------------------------------------------------

JQLoopedSoundsPlayerPad* HXSlotsGameLayer::pad() {
    // The player is created on first use. Only the methods that start or set a sound come through
    // here; those that stop, pause, resume or ask test the member and do nothing without a player.
    if (!loopedSoundsPad_) loopedSoundsPad_ = HXAudioPlayer::sharedPlayer()->createLoopedSoundsPlayerPad();
    return loopedSoundsPad_.get();
}

void HXSlotsGameLayer::playLoopedSound(const std::string& name) {
    if (JQLoopedSoundsPlayerPad* p = pad()) p->playLoopedSound(name);
}
void HXSlotsGameLayer::playLoopedSoundRewinded(const std::string& name) {
    if (JQLoopedSoundsPlayerPad* p = pad()) p->playLoopedSoundRewinded(name);
}
void HXSlotsGameLayer::stopLoopedSound(const std::string& name) {
    if (loopedSoundsPad_) loopedSoundsPad_->stopLoopedSound(name);
}
void HXSlotsGameLayer::stopAllLoopedSounds() {
    if (loopedSoundsPad_) loopedSoundsPad_->stopAllLoopedSounds();
}
void HXSlotsGameLayer::setSoundIsPlaying(const std::string& name, bool playing) {
    if (JQLoopedSoundsPlayerPad* p = pad()) p->setSoundIsPlaying(name, playing);
}
void HXSlotsGameLayer::pauseAllSounds() {
    if (loopedSoundsPad_) loopedSoundsPad_->pauseAllSounds();
}
void HXSlotsGameLayer::resumeAllSounds() {
    if (loopedSoundsPad_) loopedSoundsPad_->resumeAllSounds();
}
bool HXSlotsGameLayer::isPlayingLoopedSound(const std::string& name) const {
    // While no player has been created, nothing can be playing.
    return loopedSoundsPad_ && loopedSoundsPad_->isPlayingSound(name);
}
