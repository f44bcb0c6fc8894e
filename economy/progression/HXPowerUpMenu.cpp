/*
 * Shows the power-up button in the corner, the fan of six type buttons that opens from it and the
 * ring that shows the time left. A tap on the button opens or closes the fan, or queues another
 * unit while a power-up runs; a press in the fan plays the start animation, and its last step
 * hands the type to the delegate. The menu keeps no countdown: it asks the delegate for time and
 * quantity, and the delegate calls back on refill, pause and the end of a cycle. Long animations
 * are action sequences whose blocks hold the menu weakly. Touches go off while the fan moves or a
 * start animation runs, and powerUpStartAnimationRunning_ decides which of them turns touches on
 * again.
 */
#include "economy/progression/HXPowerUpMenu.h"

#include <algorithm>
#include <cstdio>

#include "audio/HXAudioPlayer.h"
#include "audio/JQSource.h"
#include "character/HXGrumboFace.h"
#include "character/HXGrumboSpeech.h"
#include "character/NewGrumbo.h"
#include "core/HXBatchNodeCache.h"
#include "core/HXGameLayer.h"
#include "core/HXGameScene.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXParticleSystemsCache.h"
#include "economy/InAppPurchaseManager.h"
#include "economy/progression/HXExperienceMenu.h"
#include "economy/progression/HXPowerUpManager.h"
#include "engine/HXWave.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKBlend.h"
#include "engine/QKDirector.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKSpriteBatchNode.h"
#include "engine/QKTextureCache.h"
#include "engine/QKTouchDispatcher.h"
#include "items/framework/HXShading.h"
#include "platform/Log.h"
#include "platform/Clock.h"
#include "ui/HXAlertView.h"
#include "ui/HXMenuLayer.h"
#include "ui/HXNotepad.h"

namespace {
constexpr const char* kClockSound = "clock_03.wav";
constexpr const char* kFlashFrame = "GUI_XP-gain_LVL-EXPLODE-add.png";
// The fan opens from the back of this list: the last entry comes to rest next to the button, so
// from the button outwards the types read 6, 5, 4, 2, 1, 3.
constexpr int kFanOrder[6] = {3, 1, 2, 4, 5, 6};  // the order of powerUpsItems

// What a type looks and sounds like. The voice and burst strings are beginnings of file names,
// completed with a number where they are used; activated is a whole frame name.
struct TypeLook {
    qkColor3B color;
    const char* voice;
    const char* burst;
    const char* activated;
};
// Indexed by type - 1; a new type needs its row here as well as a wider range in look.
constexpr TypeLook kLooks[] = {{{255, 70, 60}, "hellfire_mode", "POWER-UP_Fire_EXPLODE_", "powerup_fire_activated.png"},
                               {{50, 255, 25}, "money_boost", "POWER-UP_Bucks_EXPLODE_", "powerup_money_activated.png"},
                               {{41, 239, 255}, "xp_boost", "POWER-UP_XP_EXPLODE_", "powerup_xp_activated.png"},
                               {{255, 40, 130}, "wasp_attack", "POWER-UP_BigHead_EXPLODE_", "powerup_wasp_activated.png"},
                               {{255, 235, 70}, "vexmora", "POWER-UP_VEXMORA_EXPLODE_", "powerup_blood_activated.png"},
                               {{15, 195, 15}, "adrenaline", "POWER-UP_Adrenalin_EXPLODE_", "powerup_adrenaline_activated.png"}};
const TypeLook* look(int type) { return type >= 1 && type <= 6 ? &kLooks[type - 1] : nullptr; }

Point winCentre() {
    return Point(QKDirector::sharedDirector()->winSize().width / 2, QKDirector::sharedDirector()->winSize().height / 2);
}
bool notepadActive() {
    HXMenuLayer* layer = HXGameScene::sharedMenuLayer();
    return layer && layer->notepad() && layer->notepad()->isActive();
}

// The two scales are separate so that a button can be squashed, wide and low and then narrow and
// high, as it lands in the fan.
Ptr<QKFiniteTimeAction> elasticScale(float d, float sx, float sy) {
    return QKEaseElasticOut::actionWithAction(QKScaleTo::actionWithDurationScaleXScaleY(d, sx, sy).get());
}
// One elastic scale of 0.07 s per entry, in order. The last entry should be 1, since the node
// keeps the scale it ends on.
Ptr<QKFiniteTimeAction> bounce(std::initializer_list<float> steps) {
    std::vector<Ptr<QKFiniteTimeAction>> a;
    for (float k : steps) a.push_back(elasticScale(0.07f, k, k));
    return QKSequence::actionsWithArray(a);
}
Ptr<QKFiniteTimeAction> blockAction(std::function<void()> f) { return QKCallBlock::actionWithBlock(std::move(f)); }
Ptr<QKFiniteTimeAction> removeTarget() {
    return QKCallBlockN::actionWithBlock([](Object* t) { static_cast<QKNode*>(t)->removeFromParentAndCleanup(true); });
}
// The removal is a step of the same sequence, so stopping the node's actions early also drops it
// and the node stays where it is.
void runThenRemoveTarget(QKNode* node, QKFiniteTimeAction* action) {
    node->runAction(QKSequence::actions({action, removeTarget().get()}).get());
}
// A flash of the level-explode frame that grows while it fades.
void flash(QKNode* parent, Point at, qkColor3B colour, int z, float to, bool additive) {
    // Purely for show: without a parent or without the frame nothing is drawn and the caller goes
    // on.
    Ptr<QKSprite> f = parent ? QKSprite::spriteWithSpriteFrameName(kFlashFrame) : nullptr;
    if (!f) return;
    f->setPosition(at);
    f->setOpacity(76);
    f->setRotation(360 * Random::unit());
    f->setScale(0.1f);
    f->setColor(colour);
    if (additive) f->setBlendType(QKBlendAdditive);
    parent->addChildZ(f.get(), z);
    runThenRemoveTarget(f.get(), QKSpawn::actions({QKScaleTo::actionWithDurationScale(0.2f, to).get(), QKFadeOut::actionWithDuration(0.2f).get()}).get());
}
}  // namespace

// ---- tables ----------------------------------------------------------------------------

bool HXPowerUpMenu::colorForPowerUpWithType(int type, qkColor3B& c) {
    // For an unknown type the colour is left as it was; the effects take the false as a sign to
    // draw nothing.
    if (!look(type)) return false;
    c = look(type)->color;
    return true;
}
std::string HXPowerUpMenu::burstPrefixForType(int type) { return look(type) ? look(type)->burst : ""; }
std::string HXPowerUpMenu::activatedFrameForType(int type) { return look(type) ? look(type)->activated : ""; }
std::string HXPowerUpMenu::voiceTemplateForType(int type) { return look(type) ? look(type)->voice : ""; }

Point HXPowerUpMenu::restPositionForStep(unsigned i) {
    const float s = QKDirector::sharedDirector()->contentScaleFactor();
    // Step 0 lies at 32 + 41 + 7 = 80 points from the left, before the content scale, and each
    // further step 41 more, up to 285 for step 5. The height is that of the button.
    return Point(32 * s + s * (41 * (i + 1) + 7), 32 * s);
}

HXMenuItemPowerUp* HXPowerUpMenu::itemForType(int type) const {
    for (const Ptr<HXMenuItemPowerUp>& item : powerUpsItems_)
        if (item && item->powerUpType() == type) return item.get();
    return nullptr;
}

// ---- sounds ----------------------------------------------------------------------------

void HXPowerUpMenu::systemSound(const std::string& name, float volume, float pitch) {
    // Plays a short sound and notes its name for dumpJson; the note is made whether or not
    // anything was heard.
    HXAudioPlayer::sharedPlayer()->playSystemSoundVolumePitch(name, volume, pitch);
    soundsPlayed_.push_back(name);
    if (soundsPlayed_.size() > 12) soundsPlayed_.pop_front();
}

void HXPowerUpMenu::ensurePlayerPad() {
    // Made on first use, and tried again on the next call if none came back, which is why each
    // method below tests the pad. Stopping, pausing and resuming don't create one: without a pad
    // nothing is playing.
    if (!loopedSoundsPad_) loopedSoundsPad_ = HXAudioPlayer::sharedPlayer()->createLoopedSoundsPlayerPad();
}
Ptr<JQSource> HXPowerUpMenu::playLoopedSound(const std::string& name) {
    ensurePlayerPad();
    return loopedSoundsPad_ ? loopedSoundsPad_->playLoopedSound(name) : nullptr;
}
Ptr<JQSource> HXPowerUpMenu::playLoopedSoundRewinded(const std::string& name) {
    ensurePlayerPad();
    return loopedSoundsPad_ ? loopedSoundsPad_->playLoopedSoundRewinded(name) : nullptr;
}
void HXPowerUpMenu::stopLoopedSound(const std::string& name) {
    if (loopedSoundsPad_) loopedSoundsPad_->stopLoopedSound(name);
}
void HXPowerUpMenu::stopAllLoopedSounds() {
    if (loopedSoundsPad_) loopedSoundsPad_->stopAllLoopedSounds();
}
void HXPowerUpMenu::setSoundIsPlaying(const std::string& name, bool playing) {
    ensurePlayerPad();
    if (loopedSoundsPad_) loopedSoundsPad_->setSoundIsPlaying(name, playing);
}
void HXPowerUpMenu::pauseAllSounds() {
    if (loopedSoundsPad_) loopedSoundsPad_->pauseAllSounds();
}
void HXPowerUpMenu::resumeAllSounds() {
    if (loopedSoundsPad_) loopedSoundsPad_->resumeAllSounds();
}
void HXPowerUpMenu::startClock() {
    // The gain belongs to the source, so it is set each time the clock is started; without a
    // source there is nothing to set.
    if (Ptr<JQSource> clock = playLoopedSound(kClockSound)) clock->setGain(0.3f);
}

// ---- building --------------------------------------------------------------------------

HXPowerUpMenu::~HXPowerUpMenu() {
    // The badge and the running icon are children of the layer around the menu, not of the menu,
    // so they would stay on the screen if they were not taken off here.
    if (activePowerUpsCounter_) activePowerUpsCounter_->removeFromParentAndCleanup(true);
    if (currentPowerUpSprite_) currentPowerUpSprite_->removeFromParentAndCleanup(true);
}

bool HXPowerUpMenu::init() {
    const float s = QKDirector::sharedDirector()->contentScaleFactor();
    const Point home(32 * s, 32 * s);
    // The fan's buttons sit in a menu of their own at (0, 0), so their positions can be given in
    // the same numbers as the main button's.
    powerUpChooseMenu_ = QKMenu::menuWithItems({});
    powerUpChooseMenu_->setPosition(Point(0, 0));
    addChildZ(powerUpChooseMenu_.get(), 1);
    for (unsigned i = 0; i < 6; ++i) {
        powerUpsItems_[i] = HXMenuItemPowerUp::itemWithPowerUpTypeTargetSelector(kFanOrder[i], this,
                                                                                 callfuncO_selector(HXPowerUpMenu::powerUpButtonPressed));
        HXMenuItemPowerUp* item = powerUpsItems_[i].get();
        // The buttons wait hidden and at half size exactly on the main button, from where
        // showPowerUpsMenu sends them out.
        item->setPosition(home);
        item->setScale(0.5f);
        item->setVisible(false);
        powerUpChooseMenu_->addChildZ(item, static_cast<int>(i));
    }

    mainButtonIcon_ = QKSprite::spriteWithSpriteFrameName("powerup_lightning.png");
    if (!mainButtonIcon_) {
        QKLog("power-up menu: no frame powerup_lightning.png; the button is drawn empty");
        // An empty sprite stands in for the missing one, because the rest of the class uses
        // mainButtonIcon_ without a test.
        mainButtonIcon_ = make<QKSprite>();
    }
    mainButtonIcon_->setPosition(home);
    addChildZ(mainButtonIcon_.get(), 2);
    const Size size = mainButtonIcon_->contentSize();
    // Border and ring are children of the icon, so their place is the middle of it in its own
    // coordinates. Their negative z draws them behind it, the border at the back.
    const Point centre{size.width / 2, size.height / 2};
    powerupTimerBackground_ = QKSprite::spriteWithSpriteFrameName("powerup_timer_border.png");
    if (powerupTimerBackground_) {
        powerupTimerBackground_->setPosition(centre);
        powerupTimerBackground_->setScale(0.5f);
        mainButtonIcon_->addChildZ(powerupTimerBackground_.get(), -2);
    }
    powerupTimerBar_ = make<HXCircleTimer>();
    if (powerupTimerBar_->initWithFile("powerup_timer_bar.png")) {
        powerupTimerBar_->setFlipX(!powerupTimerBar_->flipX());
        powerupTimerBar_->setPosition(centre);
        powerupTimerBar_->setCutAngle(0);
        mainButtonIcon_->addChildZ(powerupTimerBar_.get(), -1);
    } else {
        QKLog("power-up menu: no image powerup_timer_bar.png; the ring is not shown");
        powerupTimerBar_ = nullptr;
    }
    activePowerUpsCounter_ = HXPowerUpCounter::node();
    if (activePowerUpsCounter_) {
        // The badge goes to the upper right of the button. Scale 0 keeps it unseen until a second
        // unit is queued. It is not added to a parent here; placeBadge does that once the layer
        // runs.
        activePowerUpsCounter_->setPosition(home + Point(0.4f * size.width, 0.4f * size.height));
        activePowerUpsCounter_->setCount(0);
        activePowerUpsCounter_->setScale(0);
    }
    setIsTouchEnabled(true);
    isMenuOpened_ = false;
    // Counts as played until refillTimer arms it, so the time-out sound belongs to a cycle that
    // has begun.
    isTimeOutSoundPlayed_ = true;
    isMenuAvailible_ = true;
    powerUpStartAnimationRunning_ = false;
    preInitMenuAnimations();
    schedule(schedule_selector(HXPowerUpMenu::updateCutAngle));
    return true;
}

// The layer that carries the badge and the icon: the menu's parent, or the menu itself as long as
// it has none. The answer can change, so placeBadge asks again.
QKNode* HXPowerUpMenu::hudLayer() { return parent() ? parent() : this; }

void HXPowerUpMenu::placeBadge() {
    if (!activePowerUpsCounter_) return;
    QKNode* layer = hudLayer();
    // Called each frame, so the usual case, badge already in place, has to leave early. It waits
    // for a running layer before the badge is moved.
    if (activePowerUpsCounter_->parent() == layer || !layer->isRunning()) return;
    // Without cleanup the badge keeps its actions through the change of parent.
    activePowerUpsCounter_->removeFromParentAndCleanup(false);
    layer->addChildZ(activePowerUpsCounter_.get(), kBadgeZ);
}

void HXPowerUpMenu::setDelegate(HXPowerUpMenuDelegate* d, Object* owner) {
    delegate_ = d;
    delegateOwner_ = owner;
}

void HXPowerUpMenu::onEnter() {
    QKLayer::onEnter();
    // onExit gave back the touch lock. If the menu returns in the middle of a start animation, the
    // lock has to be taken again.
    if (powerUpStartAnimationRunning_)
        if (HXPowerUpMenuDelegate* d = delegate()) d->startBlockingTouches();
}

void HXPowerUpMenu::onExit() {
    // A menu that has left the screen can't finish its animation, so it must not keep the screen's
    // touches locked behind it.
    if (HXPowerUpMenuDelegate* d = delegate()) d->unblockTouches();
    QKLayer::onExit();
}

void HXPowerUpMenu::setFanTouches(bool on) {
    // The menu layer and the fan's own menu take touches separately; switching just one would
    // leave either the main button or the fan's buttons alive.
    setIsTouchEnabled(on);
    powerUpChooseMenu_->setIsTouchEnabled(on);
}

// ---- touches ---------------------------------------------------------------------------

void HXPowerUpMenu::registerWithTouchDispatcher() {
    // The last argument makes an accepted touch stop here; one for which touchBeganAtPoint says
    // false goes on to those behind.
    QKTouchDispatcher::sharedDispatcher()->addTargetedDelegatePrioritySwallowsTouches(this, kTouchPriority, true);
}

bool HXPowerUpMenu::touchBeganWithEvent(QKTouch* touch, QKEvent*) {
    return touchBeganAtPoint(QKDirector::sharedDirector()->convertToGL(touch->locationInView()));
}

bool HXPowerUpMenu::touchBeganAtPoint(Point p) {
    if (!isMenuAvailible_ || notepadActive()) return false;
    // The icon's position is in its parent's coordinates while the touch is in the world's, so the
    // first is converted. That keeps the test right when the whole menu has been moved.
    const Point at = mainButtonIcon_->parent() ? mainButtonIcon_->parent()->convertToWorldSpace(mainButtonIcon_->position())
                                               : mainButtonIcon_->position();
    const Size size = mainButtonIcon_->contentSize();
    const Rect button(at.x - size.width / 2, at.y - size.height / 2, size.width, size.height);
    const bool inside = button.containsPoint(p);
    // With the fan closed a touch beside the button is none of ours. With the fan open it closes
    // the fan, yet false is returned at the end, so the touch also reaches what lies under it.
    if (!inside && !isMenuOpened_) return false;
    mainButtonPressed();
    systemSound("powerup_click.wav");
    return inside;
}

void HXPowerUpMenu::mainButtonPressed() {
    // While a power-up runs, its icon covers the main button, so the bounce has to be shown on the
    // icon.
    QKSprite* bounced = currentPowerUpSprite_ ? currentPowerUpSprite_.get() : mainButtonIcon_.get();
    bounced->runAction((isMenuOpened_ ? getBounceAnimation() : getLongBounceAnimation()).get());
    updateCounters();
    HXPowerUpMenuDelegate* d = delegate();
    const int running = d ? d->currentPowerupType() : 0;
    // With a power-up running, the button doesn't open the fan but adds a unit of the same type.
    // If the delegate refuses, the shop is asked for that type and the refusal sound plays.
    // Touches stay on, so quick taps queue several units.
    if (running != 0 && !isMenuOpened_) {
        if (d->pushPowerUpWithType(running)) {
            startPowerUpAddAnimation();
            updateActivePowerUpCounter();
        } else {
            if (HXMenuItemPowerUp* item = itemForType(running)) buyPowerUpWithId(item->storeID());
            systemSound("NoMoney.wav");
        }
        return;
    }
    if (isMenuOpened_) {
        // With touches off the fan is still moving or a start animation runs; reversing it then is
        // refused.
        if (isTouchEnabled()) hidePowerUpsMenu();
    } else if (isTouchEnabled()) {
        showPowerUpsMenu();
    }
    // Stays off until the last step of the show or hide sequence turns it on again, or until
    // pushPowerupWithType does when a start animation runs meanwhile.
    setFanTouches(false);
}

void HXPowerUpMenu::powerUpButtonPressed(Object* sender) {
    auto* item = dynamic_cast<HXMenuItemPowerUp*>(sender);
    if (!item || notepadActive()) return;
    const int type = item->powerUpType();
    HXGlobalStatistic* state = HXGlobalStatistic::sharedStatistic();
    const std::string counter = HXPowerUpManager::statisticsNameForPowerUpType(type);
    // The very first press of a type shows its help instead of starting it. The counter is raised
    // before the alert appears, so the press repeated on dismissal finds 1 and passes this test.
    if (!counter.empty() && state->getStatistcsForKey(counter) < 1) {
        state->increaseStatisticsForKey(counter);
        pressedPowerUpItem_ = item;
        showHelpAlert(item->helpKey());
        return;
    }
    HXPowerUpMenuDelegate* d = delegate();
    const bool available = d && d->powerUpAvailable(type);
    // The shop is asked only if no unit is available, and a purchase under way doesn't start the
    // power-up: the player has to press again once the unit is there.
    const bool buying = !available && buyPowerUpWithId(item->storeID());
    systemSound(available || buying ? "powerup_click.wav" : "NoMoney.wav");
    if (!available) return;
    // The fan's closing sequence is built first but reaches its end later, when
    // startPowerUpAnimationForMenuItem has already set powerUpStartAnimationRunning_; so it leaves
    // touches off until the type has been pushed.
    hidePowerUpsMenu();
    setFanTouches(false);
    // Locks the whole screen, not just this menu. The manager lifts the lock when the power-up
    // reports that it is active.
    d->startBlockingTouches();
    startPowerUpAnimationForMenuItem(item);
    item->synchronizeCount();
}

bool HXPowerUpMenu::buyPowerUpWithId(const std::string& storeID) {
    InAppPurchaseManager* store = InAppPurchaseManager::sharedManager();
    // False means no request was made, because there is no store or its product requests are not
    // complete. True means that a purchase was asked for, not that it succeeded.
    if (!store || !store->allRequestsReceived()) return false;
    ++purchasesAsked_;
    store->purchase(storeID);
    return true;
}

void HXPowerUpMenu::showHelpAlert(const std::string& name) {
    Ptr<HXAlertView> alert = HXAlertView::alertWithName(name);
    if (!alert) {
        // No alert to answer: the press goes on as if it had been dismissed.
        Ptr<HXMenuItemPowerUp> press = pressedPowerUpItem_;
        // Cleared before the press is repeated, so the same press can't be carried out a second
        // time.
        pressedPowerUpItem_ = nullptr;
        if (press) powerUpButtonPressed(press.get());
        return;
    }
    ++helpAlerts_;
    alert->setDelegate(this);
    addChildZ(alert.get(), kAlertZ);
}

bool HXPowerUpMenu::alertViewWillDismissWithButtonIndexForKey(HXAlertView*, int, const std::string&) {
    // The button's index is ignored: however the alert is dismissed, the press that opened it goes
    // on.
    if (Ptr<HXMenuItemPowerUp> press = pressedPowerUpItem_) {
        pressedPowerUpItem_ = nullptr;
        powerUpButtonPressed(press.get());
    }
    return true;
}

// ---- the fan ---------------------------------------------------------------------------

void HXPowerUpMenu::showPowerUpsMenu() {
    HXMenuLayer* layer = HXGameScene::sharedMenuLayer();
    // If the experience screen is active, the fan waits 0.3 s before it opens; otherwise it starts
    // at once.
    const bool experienceScreen = layer && layer->experienceMenu() && layer->experienceMenu()->isActive();
    if (layer) layer->hideExperienceBar();
    for (const Ptr<HXMenuItemPowerUp>& item : powerUpsItems_) {
        // A closing fan may still be shrinking and sliding its buttons; those actions are stopped
        // so they don't pull against the new ones.
        item->setScale(0.5f);
        item->stopAllActions();
    }
    needCloseMenu_ = false;
    WeakPtr<HXPowerUpMenu> weak(this);
    std::vector<Ptr<QKFiniteTimeAction>> steps;
    steps.push_back(QKDelayTime::actionWithDuration(experienceScreen ? 0.3f : 0));
    steps.push_back(blockAction([weak] {
        Ptr<HXPowerUpMenu> self = weak.lock();
        if (!self) return;
        self->schedule(schedule_selector(HXPowerUpMenu::updateVisibility));
        for (const Ptr<HXMenuItemPowerUp>& item : self->powerUpsItems_) item->setVisible(true);
    }));
    for (unsigned i = 0; i < 6; ++i) {
        // One button starts every 0.07 s. The prepared animation is copied for each run, so the
        // original stays unused and can serve the next opening. The sound climbs with the step,
        // from pitch 0.1 to 1.1.
        steps.push_back(blockAction([weak, i] {
            if (Ptr<HXPowerUpMenu> self = weak.lock())
                if (self->showAnimations_[i]) self->powerUpChooseMenu_->runAction(self->showAnimations_[i]->copy().get());
        }));
        steps.push_back(QKDelayTime::actionWithDuration(0.07f));
        steps.push_back(blockAction([weak, i] {
            if (Ptr<HXPowerUpMenu> self = weak.lock()) self->systemSound("powerup_show.wav", 2.0f, 0.1f + 0.2f * i);
        }));
    }
    steps.push_back(blockAction([weak] {
        if (Ptr<HXPowerUpMenu> self = weak.lock()) self->unschedule(schedule_selector(HXPowerUpMenu::updateVisibility));
    }));
    steps.push_back(QKDelayTime::actionWithDuration(0.2f));
    // Reached 6 x 0.07 + 0.2 = 0.62 s after the start, or 0.92 s with the wait for the experience
    // screen. A start animation begun meanwhile keeps touches off.
    steps.push_back(blockAction([weak] {
        if (Ptr<HXPowerUpMenu> self = weak.lock())
            if (!self->powerUpStartAnimationRunning_) self->setFanTouches(true);
    }));
    // Show and hide run on the same node, so stopping its actions makes sure that just one of the
    // two sequences is at work.
    powerUpChooseMenu_->stopAllActions();
    powerUpChooseMenu_->runAction(QKSequence::actionsWithArray(steps).get());
    // Set at once and not when the fan stands open: the next press and updateVisibility need the
    // direction, not the arrival.
    isMenuOpened_ = true;
}

void HXPowerUpMenu::hidePowerUpsMenu() {
    for (const Ptr<HXMenuItemPowerUp>& item : powerUpsItems_) {
        // Gives the buttons full size even if the opening was cut short, so that the shrinking
        // below starts from the same size for all six.
        item->setScale(1.0f);
        item->stopAllActions();
    }
    // Times and sound pitch for one button's way home. The steps start 0.07 s apart and the slides
    // get shorter: step 1 needs 0.07 + 0.35 s and step 5 needs 0.35 + 0.07 s, so all but the first
    // arrive together at 0.42 s. The pitch falls from 1.1 to 0.1, the opening's scale backwards.
    struct Step {
        float shrink, slide, pitch;
    };
    constexpr Step kSteps[6] = {{0.21f, 0.35f, 1.1f}, {0.21f, 0.35f, 0.9f}, {0.28f, 0.28f, 0.7f},
                                {0.21f, 0.21f, 0.5f}, {0.14f, 0.14f, 0.3f}, {0.07f, 0.07f, 0.1f}};
    const float s = QKDirector::sharedDirector()->contentScaleFactor();
    const Point home(32 * s, 32 * s);
    WeakPtr<HXPowerUpMenu> weak(this);
    std::vector<Ptr<QKFiniteTimeAction>> steps;
    steps.push_back(blockAction([] {
        if (HXMenuLayer* layer = HXGameScene::sharedMenuLayer()) layer->showExperienceBar();
    }));
    for (unsigned i = 0; i < 6; ++i) {
        if (i > 0) steps.push_back(QKDelayTime::actionWithDuration(0.07f));
        const Step st = kSteps[i];
        steps.push_back(blockAction([weak, i, st, home] {
            Ptr<HXPowerUpMenu> self = weak.lock();
            if (!self) return;
            // Counted from the end of the list, so the button nearest the main one leaves first
            // and the farthest last.
            HXMenuItemPowerUp* item = self->powerUpsItems_[5 - i].get();
            item->hideCounterForTime(0.2f);
            item->runAction(QKScaleTo::actionWithDurationScale(st.shrink, 0.6f).get());
            auto slide = make<QKEaseBackIn>(QKMoveTo::actionWithDurationPosition(st.slide, home).get());
            slide->setAmplitudeScale(0.4f);
            item->runAction(slide.get());
            self->systemSound("powerup_show.wav", 2.0f, st.pitch);
        }));
    }
    steps.push_back(QKDelayTime::actionWithDuration(0.07f));
    steps.push_back(blockAction([weak] {
        Ptr<HXPowerUpMenu> self = weak.lock();
        if (!self) return;
        // Comes 0.42 s after the start, just as the last slides end, so no button vanishes on its
        // way. A change to kSteps must keep its slides within this time.
        for (const Ptr<HXMenuItemPowerUp>& item : self->powerUpsItems_) item->setVisible(false);
        if (!self->powerUpStartAnimationRunning_) self->setFanTouches(true);
    }));
    powerUpChooseMenu_->stopAllActions();
    powerUpChooseMenu_->runAction(QKSequence::actionsWithArray(steps).get());
    isMenuOpened_ = false;
}

void HXPowerUpMenu::updateVisibility(float) {
    // The icon and the buttons have different parents, so both are compared in world coordinates.
    // A button shows itself once it is to the right of the icon while opening, and disappears to
    // the left of it while closing.
    const float lightning = convertToWorldSpace(mainButtonIcon_->position()).x;
    for (const Ptr<HXMenuItemPowerUp>& item : powerUpsItems_) {
        const float x = powerUpChooseMenu_->convertToWorldSpace(item->position()).x;
        if (isMenuOpened_ && x > lightning) item->setVisible(true);
        else if (!isMenuOpened_ && x < lightning) item->setVisible(false);
    }
}

void HXPowerUpMenu::showPowerUpCountersForTime(float t) { fadeCountersForTime(t, true); }
void HXPowerUpMenu::hidePowerUpCountersForTime(float t) { fadeCountersForTime(t, false); }

// Each button's badge after its own random delay in [0, t/2), over t/2.
void HXPowerUpMenu::fadeCountersForTime(float t, bool show) {
    for (const Ptr<HXMenuItemPowerUp>& item : powerUpsItems_) {
        WeakPtr<HXMenuItemPowerUp> weak(item.get());
        // Delay and fade each take at most half of t: for t = 0.4 a badge starts within 0.2 s and
        // fades for 0.2 s, so the whole fan is done in time.
        item->runAction(QKSequence::actions({QKDelayTime::actionWithDuration(t / 2 * Random::unit()).get(),
                                             blockAction([weak, t, show] {
                                                 Ptr<HXMenuItemPowerUp> i = weak.lock();
                                                 if (i && show)
                                                     i->showCounterForTime(t / 2);
                                                 else if (i)
                                                     i->hideCounterForTime(t / 2);
                                             }).get()})
                            .get());
    }
}

void HXPowerUpMenu::hideMenu() {
    // Taps are refused from here on, also after the move, until showMenu has brought the menu
    // back.
    isMenuAvailible_ = false;
    const Point by(-200, -200);
    runAction(QKMoveBy::actionWithDurationPosition(0.3f, by).get());
    // The badge and the icon don't hang under the menu, so they get the same move of their own;
    // without it they would stay behind on the screen.
    if (activePowerUpsCounter_) activePowerUpsCounter_->runAction(QKMoveBy::actionWithDurationPosition(0.3f, by).get());
    if (currentPowerUpSprite_) currentPowerUpSprite_->runAction(QKMoveBy::actionWithDurationPosition(0.3f, by).get());
}

void HXPowerUpMenu::showMenu() {
    // The move is relative and undoes exactly one hideMenu; calling it without one pushes the menu
    // 200 points off its place. Taps count again when the move is over.
    isMenuAvailible_ = false;
    const Point by(200, 200);
    WeakPtr<HXPowerUpMenu> weak(this);
    runAction(QKSequence::actions({QKMoveBy::actionWithDurationPosition(0.3f, by).get(), blockAction([weak] {
                                       if (Ptr<HXPowerUpMenu> self = weak.lock()) self->isMenuAvailible_ = true;
                                   }).get()}).get());
    if (activePowerUpsCounter_) activePowerUpsCounter_->runAction(QKMoveBy::actionWithDurationPosition(0.3f, by).get());
    if (currentPowerUpSprite_) currentPowerUpSprite_->runAction(QKMoveBy::actionWithDurationPosition(0.3f, by).get());
}

// ---- activation ------------------------------------------------------------------------

void HXPowerUpMenu::quietCharacter(int type) {
    NewGrumbo* grumbo = NewGrumbo::mainCharacter();
    if (!grumbo) return;
    if (HXGrumboFace* face = grumbo->face()) face->stopTalking();
    if (HXGrumboSpeech* speech = grumbo->speech()) speech->stop();
    grumbo->resetInactivity();
    // This type also resets the game and puts the character back to its starting state and place
    // before the animation plays.
    if (type == 4) {
        if (HXMenuLayer* layer = HXGameScene::sharedMenuLayer()) layer->resetGame();
        grumbo->resetGrumbo();
        grumbo->resetPosition();
    }
}

void HXPowerUpMenu::startPowerUpAnimationForMenuItem(HXMenuItemPowerUp* item) {
    if (!item) return;
    const int type = item->powerUpType();
    // Set before anything else, since onEnter and the ends of the fan's sequences go by it.
    powerUpStartAnimationRunning_ = true;
    ++activations_;
    Ptr<QKSprite> icon = item->getPowerUpSprite();
    // The icon carries the whole sequence, including the step that pushes the power-up and frees
    // the touches, so there has to be a node even when the picture is missing.
    if (!icon) icon = make<QKSprite>();
    if (currentPowerUpSprite_) currentPowerUpSprite_->removeFromParentAndCleanup(true);
    currentPowerUpSprite_ = icon;
    QKNode* layer = hudLayer();
    // The icon hangs in the surrounding layer, so the centre of the screen and, further down, the
    // button's place are converted into that layer's coordinates.
    icon->setPosition(layer->convertToNodeSpace(winCentre()));
    icon->setScale(0);
    layer->addChildZ(icon.get(), kIconZ);
    quietCharacter(type);

    char voice[64];
    // Builds a name such as hellfire_mode_03.wav, one of several takes picked at random. The
    // longest beginning has 13 letters, well within the buffer.
    std::snprintf(voice, sizeof voice, "%s_0%u.wav", voiceTemplateForType(type).c_str(), static_cast<unsigned>(Random::range(1, 5)));
    const std::string voiceFile = voice;
    const Point target = layer->convertToNodeSpace(convertToWorldSpace(mainButtonIcon_->position()));
    const Point c = layer->convertToNodeSpace(winCentre());
    WeakPtr<HXPowerUpMenu> weak(this);
    WeakPtr<HXMenuItemPowerUp> button(item);
    // Wraps a step so that it runs only if the menu still exists; a step may then use the pointer
    // it is given without a test.
    auto withSelf = [weak](auto f) {
        return blockAction([weak, f] {
            if (Ptr<HXPowerUpMenu> self = weak.lock()) f(self.get());
        });
    };
    // The flight ends on the button but swings out to the right and down first: with the centre at
    // (240, 160) the control points are (288, 96) and (120, 16).
    qkBezierConfig flight{target, Point(1.2f * c.x, 0.6f * c.y), Point(0.5f * c.x, 0.1f * c.y)};
    const std::string small = activatedFrameForType(type);
    // Grows with shine, burst, circles and wave, settles around half size, speaks, then flies to
    // the button. The scales and the flight take 2.5 s and the pause 0.2 s, so the type is pushed
    // 2.7 s after the press; the manager's own delay comes on top.
    icon->runAction(QKSequence::actionsWithArray({
        withSelf([](HXPowerUpMenu*) {
            if (HXGameScene* scene = HXGameScene::sharedGameScene())
                if (HXShading* shading = scene->shading()) shading->fadeToWithDurationIsFinishZColor(100, 0.1f, false, 1000, {0, 5, 12});
        }),
        withSelf([button](HXPowerUpMenu* self) { self->startPowerUpShineAnimationForMenuItem(button.get()); }),
        withSelf([](HXPowerUpMenu* self) { self->systemSound("star_expl.wav"); }),
        QKScaleTo::actionWithDurationScale(0.2f, 0.515f),
        withSelf([button](HXPowerUpMenu* self) { self->startPowerUpExplodeAnimationForMenuItem(button.get()); }),
        withSelf([c](HXPowerUpMenu* self) {
            self->startLevelCirclesAnimation(c, qkColor3B{255, 213, 129}, 22.0f, 5.6f, 1.2f, 1.8f);
            if (NewGrumbo* grumbo = NewGrumbo::mainCharacter()) grumbo->resetInactivity();
        }),
        withSelf([](HXPowerUpMenu* self) { self->startExplodeWaveAnimation(); }),
        QKScaleTo::actionWithDurationScale(0.15f, 0.485f),
        QKScaleTo::actionWithDurationScale(0.2f, 0.51f),
        withSelf([voiceFile](HXPowerUpMenu* self) { self->systemSound(voiceFile); }),
        QKScaleTo::actionWithDurationScale(0.2f, 0.495f),
        QKScaleTo::actionWithDurationScale(0.25f, 0.5f),
        QKScaleTo::actionWithDurationScale(1.0f, 0.55f),
        withSelf([](HXPowerUpMenu* self) { self->stopPowerUpShineAnimation(); }),
        QKSpawn::actions({withSelf([](HXPowerUpMenu* self) { self->systemSound("powerup_land.wav"); }).get(),
                          QKBezierTo::actionWithDurationBezier(0.5f, flight).get(), QKScaleTo::actionWithDurationScale(0.5f, 0.19f).get()}),
        withSelf([small](HXPowerUpMenu* self) {
            if (QKSprite* sprite = self->currentPowerUpSprite_.get()) {
                // The large picture has arrived at scale 0.19 and is swapped for the small frame
                // made for this size, so the scale must go to 1 in the same step.
                sprite->setDisplayFrameByName(small);
                sprite->setScale(1.0f);
            }
            if (QKSprite* border = self->powerupTimerBackground_.get())
                border->runAction(QKSequence::actions({QKScaleTo::actionWithDurationScale(0.1f, 1.1f).get(),
                                                       QKScaleTo::actionWithDurationScale(0.1f, 1.0f).get()}).get());
        }),
        QKDelayTime::actionWithDuration(0.2f),
        withSelf([type](HXPowerUpMenu* self) {
            // Only now does the delegate learn of the type, so the unit is taken here and not at
            // the press.
            self->pushPowerupWithType(type);
            if (HXGameScene* scene = HXGameScene::sharedGameScene())
                if (HXShading* shading = scene->shading()) shading->fadeToWithDurationIsFinish(0, 1.0f, true);
        }),
    }).get());
}

void HXPowerUpMenu::pushPowerupWithType(int type) {
    // Cleared before the delegate is called, because from here on the delegate's state and not the
    // animation describes the power-up.
    powerUpStartAnimationRunning_ = false;
    setFanTouches(true);
    if (HXPowerUpMenuDelegate* d = delegate()) d->pushPowerUpWithType(type);
}

void HXPowerUpMenu::updateActivePowerUpCounter() {
    HXPowerUpMenuDelegate* d = delegate();
    const unsigned q = d ? d->curretnPowerUpQuantity() : 0;
    if (activePowerUpsCounter_) {
        // The badge shows what waits behind the running unit: a quantity of 3 reads as 2. The test
        // for 0 keeps the unsigned number from wrapping round.
        activePowerUpsCounter_->setCount(q > 0 ? q - 1 : 0);
        // 2 is the moment the first unit queues up, so the badge, at scale 0 until then, opens
        // here; above that it is already open.
        if (q == 2) activePowerUpsCounter_->runAction(QKScaleTo::actionWithDurationScale(0.1f, 1.0f).get());
    }
    if (q >= 2) {
        char sound[32];
        // The sound rises with every second unit: quantities 2 and 3 give 1, 4 and 5 give 2, 6 and
        // 7 give 3, and 4 is kept from 8 on. The test above keeps q - 2 from going below 0.
        std::snprintf(sound, sizeof sound, "powerup_add%u.wav", std::min((q - 2) / 2 + 1, 4u));
        systemSound(sound);
    }
}

// ---- the ring and the manager's news ----------------------------------------------------

void HXPowerUpMenu::updateCutAngle(float dt) {
    placeBadge();  // once the layer this menu is in runs
    HXPowerUpMenuDelegate* d = delegate();
    const float t = d ? d->currentPowerUpTime() : 0;
    // The part of the ring already used up: 0 degrees with 30 s left, 180 with 15, 360 with none,
    // which is also the look without a delegate. The 30 has to stay equal to the manager's
    // kCycleLength.
    const float elapsed = 360 * (1 - std::max(t, 0.0f) / 30);
    float shown = elapsed;
    if (isTimerRefilling_) {
        currentRefillTime_ -= dt;
        // Runs back from 360 degrees to 0 over kRefillTime, so the ring fills up visibly. It ends
        // early if it meets the angle that really belongs to the time left.
        const float refill = currentRefillTime_ * 360 / kRefillTime;
        if (refill > elapsed && currentRefillTime_ > 0) {
            shown = refill;
        } else {
            // The manager holds its countdown while this is true, so clearing it is what lets the
            // cycle run; the ticking starts with it.
            isTimerRefilling_ = false;
            shown = 0;
            startClock();
        }
    } else if (!isTimeOutSoundPlayed_ && elapsed > 300 && d && d->curretnPowerUpQuantity() == 1) {
        // Above 300 degrees fewer than 5 of the 30 s are left. The warning sounds once per refill
        // and only for the last unit, since a queued one would carry on.
        isTimeOutSoundPlayed_ = true;
        systemSound("powerup_time_out.wav");
    }
    if (powerupTimerBar_) powerupTimerBar_->setCutAngle(shown);
}

void HXPowerUpMenu::refillTimer() {
    // The ring starts from empty on the next frame. The manager calls this for the first cycle and
    // for each queued one, and the time-out sound is armed again each time.
    currentRefillTime_ = kRefillTime;
    isTimerRefilling_ = true;
    isTimeOutSoundPlayed_ = false;
    soundsPlayed_.push_back("powerup_time_add.wav");
    JQSource* add = HXAudioPlayer::sharedPlayer()->soundForFile("powerup_time_add.wav");
    if (!add) return;  // sounds off: no bounce either
    add->play();
    // The bounce and the closing sound wait for the length of the sound just started, so they fall
    // on its end.
    WeakPtr<HXPowerUpMenu> weak(this);
    runAction(QKSequence::actions({QKDelayTime::actionWithDuration(add->duration()).get(), blockAction([weak] {
                                       Ptr<HXPowerUpMenu> self = weak.lock();
                                       if (!self) return;
                                       self->mainButtonIcon_->runAction(getBounceAnimation().get());
                                       if (self->currentPowerUpSprite_) self->currentPowerUpSprite_->runAction(getBounceAnimation().get());
                                       self->systemSound("powerup_set.wav");
                                   }).get()}).get());
}

void HXPowerUpMenu::startPausedAnimation() {
    pausedLook_ = true;
    // The tag lets stopPausedAnimation take off these endless actions and leave others on the same
    // nodes, such as a move, alone.
    auto tagged = [](Ptr<QKAction> a) {
        a->setTag(kPausedActionTag);
        return a;
    };
    // Icon and button get an action each, as a running action belongs to one node.
    mainButtonIcon_->runAction(tagged(mainIconPauseBounceAnimation()).get());
    if (currentPowerUpSprite_) currentPowerUpSprite_->runAction(tagged(mainIconPauseBounceAnimation()).get());
    // Fading out and in takes 2 x 0.745 = 1.49 s, the same as one round of the bounce with its
    // rest, so ring and icon stay in step.
    if (powerupTimerBar_)
        powerupTimerBar_->runAction(tagged(QKRepeatForever::actionWithAction(static_cast<QKActionInterval*>(
                                               QKSequence::actions({QKFadeTo::actionWithDurationOpacity(0.745f, 0).get(),
                                                                    QKFadeTo::actionWithDurationOpacity(0.745f, 255).get()}).get())))
                                        .get());
    // The clock must not tick while the time stands still; stopPausedAnimation starts it again.
    stopAllLoopedSounds();
}

void HXPowerUpMenu::stopPausedAnimation() {
    pausedLook_ = false;
    mainButtonIcon_->stopActionByTag(kPausedActionTag);
    // The bounce may have been stopped at any size, so the scale is led back to 1. The ring's
    // opacity below is brought back to 255 for the same reason.
    mainButtonIcon_->runAction(QKEaseElasticOut::actionWithAction(QKScaleTo::actionWithDurationScale(0.3f, 1.0f).get()).get());
    if (currentPowerUpSprite_) {
        currentPowerUpSprite_->stopActionByTag(kPausedActionTag);
        currentPowerUpSprite_->runAction(QKScaleTo::actionWithDurationScale(0.3f, 1.0f).get());
    }
    if (powerupTimerBar_) {
        powerupTimerBar_->stopActionByTag(kPausedActionTag);
        powerupTimerBar_->runAction(QKFadeTo::actionWithDurationOpacity(0.3f, 255).get());
    }
    startClock();
}

void HXPowerUpMenu::powerUpActiveCicleDidFinished() {
    HXPowerUpMenuDelegate* d = delegate();
    // The manager calls after it has lowered its quantity, so this is what remains: above 1 units
    // are still waiting, at 1 the last one has just started, at 0 the power-up is over.
    const unsigned q = d ? d->curretnPowerUpQuantity() : 0;
    if (q > 1) {
        if (activePowerUpsCounter_) activePowerUpsCounter_->setCount(q - 1);
    } else {
        if (activePowerUpsCounter_) {
            activePowerUpsCounter_->setCount(0);
            // Nothing waits any more, so the badge shrinks to scale 0, from which
            // updateActivePowerUpCounter opens it at the next queued unit.
            activePowerUpsCounter_->runAction(QKScaleTo::actionWithDurationScale(0.1f, 0).get());
        }
        if (q == 0) {
            systemSound("powerup_end.wav");
            if (Ptr<QKSprite> icon = currentPowerUpSprite_) {
                // The member is let go first, so a power-up started during the farewell gets an
                // icon of its own while the old one shrinks, fades and removes itself.
                currentPowerUpSprite_ = nullptr;
                icon->stopAllActions();
                runThenRemoveTarget(icon.get(), QKSequence::actions({QKScaleTo::actionWithDurationScale(0.1f, 1.2f).get(),
                                                               QKSpawn::actions({QKScaleTo::actionWithDurationScale(0.1f, 1.0f).get(),
                                                                                 QKFadeOut::actionWithDuration(0.1f).get()}).get()}).get());
            }
            // Back to the half size that init gave the border; the start animation opens it to 1
            // again.
            if (powerupTimerBackground_)
                powerupTimerBackground_->runAction(QKSequence::actions({QKScaleTo::actionWithDurationScale(0.1f, 1.05f).get(),
                                                                        QKScaleTo::actionWithDurationScale(0.1f, 0.5f).get()}).get());
        }
    }
    // Also when another cycle follows: its ring is refilling now, and updateCutAngle starts the
    // clock when that is done.
    stopAllLoopedSounds();
}

void HXPowerUpMenu::updateCounters() {
    for (const Ptr<HXMenuItemPowerUp>& item : powerUpsItems_) item->synchronizeCount();
}

// ---- effects ---------------------------------------------------------------------------

Ptr<QKAction> HXPowerUpMenu::getBounceAnimation() { return bounce({1.1f, 0.9f, 1.05f, 0.95f, 1.0f}); }
Ptr<QKAction> HXPowerUpMenu::getLongBounceAnimation() { return bounce({1.15f, 0.85f, 1.1f, 0.9f, 1.05f, 0.95f, 1.0f}); }
Ptr<QKAction> HXPowerUpMenu::mainIconPauseBounceAnimation() {
    // Seven bounces of 0.07 s and a rest of 1 s make a round of 1.49 s, repeated until it is
    // stopped.
    Ptr<QKFiniteTimeAction> round = QKSequence::actions(
        {bounce({1.08f, 0.85f, 1.05f, 0.9f, 1.025f, 0.95f, 1.0f}).get(), QKDelayTime::actionWithDuration(1.0f).get()});
    return QKRepeatForever::actionWithAction(static_cast<QKActionInterval*>(round.get()));
}

void HXPowerUpMenu::preInitMenuAnimations() {
    WeakPtr<HXPowerUpMenu> weak(this);
    for (unsigned i = 0; i < 6; ++i) {
        // Prepared once in init and copied for each opening. The buttons are looked up when the
        // block runs, not now.
        showAnimations_[i] = blockAction([weak, i] {
            Ptr<HXPowerUpMenu> self = weak.lock();
            if (!self) return;
            HXMenuItemPowerUp* b = self->powerUpsItems_[5 - i].get();
            WeakPtr<HXMenuItemPowerUp> shown(b);
            b->runAction(QKSequence::actions({QKScaleTo::actionWithDurationScale(0.07f, 1.0f).get(), blockAction([shown] {
                                                  if (Ptr<HXMenuItemPowerUp> it = shown.lock()) it->showCounterForTime(0.1f);
                                              }).get(),
                                              elasticScale(0.07f, 0.9f, 1.1f).get(), elasticScale(0.07f, 1.1f, 0.9f).get(),
                                              elasticScale(0.07f, 0.95f, 1.05f).get(), elasticScale(0.07f, 1.05f, 0.95f).get(),
                                              elasticScale(0.07f, 1.0f, 1.0f).get()}).get());
            const Point rest = restPositionForStep(i);
            // All buttons not yet placed move along to this step's rest place and the next step
            // leaves one behind. At step 2 items 3 to 0 go to the third place; item 3 stays there
            // while 2 to 0 go on. The row thus unrolls from the button.
            for (unsigned j = i; j < 6; ++j)
                self->powerUpsItems_[5 - j]->runAction(
                    QKEaseBackOut::actionWithAction(QKMoveTo::actionWithDurationPosition(0.07f, rest).get()).get());
        });
    }
}

void HXPowerUpMenu::startPowerUpExplodeAnimationForMenuItem(HXMenuItemPowerUp* item) {
    qkColor3B colour{255, 255, 255};
    if (!item || !colorForPowerUpWithType(item->powerUpType(), colour)) return;
    ++bursts_;
    const std::string prefix = burstPrefixForType(item->powerUpType());
    const Point at = convertToNodeSpace(winCentre());
    for (int i = 0; i < 3; ++i) {
        const std::string file = prefix + std::to_string(i) + ".plist";
        Ptr<QKParticleSystem> p = HXParticleSystemsCache::systemWithFileZOrder(file, 11 - i);
        // A system from the cache is preferred; otherwise the file is loaded. If neither works,
        // this layer of the burst is skipped and the others still play.
        if (!p) p = QKParticleSystem::particleWithFile(file);
        if (!p) continue;
        // A cached system may still hang under an earlier parent, and a node can have only one. It
        // keeps its state here and is restarted by resetSystem below.
        p->removeFromParentAndCleanup(false);
        p->setAutoRemoveOnFinish(true);
        p->setPosition(at);
        // The first of the three files lies on top, at z 11, the others at 10 and 9; the flash at
        // 15 covers them.
        addChildZ(p.get(), 11 - i);
        p->resetSystem();
    }
    flash(this, at, colour, 15, 5.0f, false);
}

void HXPowerUpMenu::startExplodeWaveAnimation() {
    HXGameScene* scene = HXGameScene::sharedGameScene();
    if (!scene) return;
    const float s = QKDirector::sharedDirector()->contentScaleFactor();
    // The wave bends the whole scene for half a second, on a grid of 20 by 20, while the game
    // layer shakes sideways. Lengths are multiplied by the content scale, so the effect covers the
    // same part of any screen.
    scene->runAction(HXWave::actionWithPositionWaveHeightWavesSpeedWaveWidthStartRadiusGridDuration(
                         winCentre(), 0.5f, 1, 300, 200 * s, 50 * s, qkGridSize{20, 20}, 0.5f)
                         .get());
    if (HXGameLayer* layer = scene->gameLayer()) layer->addShakeWithAmplitudeAndDampTime(Point(2 * s, 0), 1.0f);
}

void HXPowerUpMenu::startPowerUpShineAnimationForMenuItem(HXMenuItemPowerUp* item) {
    qkColor3B colour{255, 255, 255};
    if (!item || !colorForPowerUpWithType(item->powerUpType(), colour)) return;
    const Point at = convertToNodeSpace(winCentre());
    // Makes one of the two rays behind the icon: it fades in over half a second and turns without
    // end, so it lasts until stopPowerUpShineAnimation. A missing image gives null, which that
    // method accepts.
    auto shine = [&](float scale, int z, float speed) {
        Ptr<QKSprite> sp = QKSprite::spriteWithFile("Shine_white.png");
        if (!sp) return sp;
        sp->setColor(colour);
        sp->setBlendType(QKBlendAdditive);
        sp->setOpacity(0);
        sp->setPosition(at);
        sp->setScale(scale);
        addChildZ(sp.get(), z);
        sp->runAction(QKRepeatForever::actionWithAction(QKRotateBy::actionWithDurationAngle(1.0f, speed).get()).get());
        sp->runAction(QKFadeIn::actionWithDuration(0.5f).get());
        return sp;
    };
    // A pair still turning has to go first; once the members are overwritten, nothing could remove
    // it.
    stopPowerUpShineAnimation();
    skillPointSmallShine_ = shine(0.8f, 7, 15);
    // The larger one turns the other way, 15 degrees a second against the small one's 15, so the
    // rays cross.
    skillPointBigShine_ = shine(1.0f, 8, -15);
}

void HXPowerUpMenu::stopPowerUpShineAnimation() {
    // Goes over the addresses of the members so that both can be set to null, which makes a second
    // call harmless.
    for (Ptr<QKSprite>* sp : {&skillPointSmallShine_, &skillPointBigShine_}) {
        if (*sp) {
            (*sp)->stopAllActions();
            (*sp)->removeFromParentAndCleanup(true);
        }
        *sp = nullptr;
    }
}

QKSpriteBatchNode* HXPowerUpMenu::startLevelCirclesAnimation(Point p, qkColor3B c, float k1, float k2, float k3, float f) {
    QKSpriteBatchNode* batch = nullptr;
    // The shared batch for this image comes first. Without one the menu makes its own, once, and
    // keeps it for later bursts.
    if (HXBatchNodeCache* batches = HXBatchNodeCache::sharedBatchNodeCache()) batch = batches->getNodeForFile(kCirclesImage);
    if (!batch) {
        if (!ownCirclesBatch_) {
            QKTexture2D* texture = QKTextureCache::sharedTextureCache()->addImage(kCirclesImage);
            if (!texture) {
                QKLogOnce(std::string("power-up menu: no image ") + kCirclesImage);
                return nullptr;
            }
            ownCirclesBatch_ = QKSpriteBatchNode::batchNodeWithTexture(texture);
            addChildZ(ownCirclesBatch_.get(), 12);
        }
        batch = ownCirclesBatch_.get();
    }
    ++circleBursts_;
    burstCirclesInBatch(batch, p, c, k1, k2, k3, f);
    return batch;
}

void HXPowerUpMenu::burstCirclesInBatch(QKSpriteBatchNode* batch, Point p, qkColor3B c, float k1, float k2, float k3, float f) {
    if (!batch) return;
    // The point is given in world coordinates, so the burst lands in the right place whatever
    // layer the batch belongs to.
    const Point local = batch->convertToNodeSpace(p);
    float theta = 180 * Random::unit();
    for (int i = 0; i < 4; ++i) {
        Ptr<QKSprite> sp = QKSprite::spriteWithTexture(batch->texture());
        if (!sp) return;
        sp->setPosition(local);
        sp->setColor(c);
        sp->setOpacity(255);
        float m, d, delay = 0;
        // The first sprite is a round one that grows from a tenth of its size; the other three are
        // flattened to streaks of 0.03 to 0.12 height against 0.3 width.
        if (i == 0) {
            sp->setScale(0.1f);
            m = k1 * (0.8f + 0.2f * Random::unit());
            d = 0.15f + 0.15f * Random::unit();
        } else {
            sp->setScaleX(0.3f);
            sp->setScaleY(0.3f * (0.1f + 0.3f * Random::unit()));
            sp->setRotation(theta);
            // A step of 108 to 132 degrees from a random start spreads the three streaks around
            // the point without looking regular.
            theta += 120 * (0.9f + 0.2f * Random::unit());
            // Later streaks grow further and start later. With k2 = 5.6 and k3 = 1.2 the third
            // gets between 1.8 + 4.48 = 6.28 and 3.6 + 5.6 = 9.2.
            m = i * k3 * (0.5f + 0.5f * Random::unit()) + k2 * (0.8f + 0.2f * Random::unit());
            d = 0.2f + 0.1f * Random::unit();
            delay = i * (0.01f + 0.01f * Random::unit());
        }
        batch->addChild(sp.get());
        // The factor multiplies the scale the sprite already has, so a streak keeps its shape as
        // it grows. Fading takes f times as long as growing: at f = 1.8 the sprite stands at full
        // size while it goes out, and is removed after the longer of the two.
        runThenRemoveTarget(sp.get(), QKSequence::actions({QKDelayTime::actionWithDuration(delay).get(),
                                                     QKSpawn::actions({QKScaleTo::actionWithDurationScaleXScaleY(d, m * sp->scaleX() * 2.4f, m * sp->scaleY() * 2.4f).get(),
                                                                       QKFadeOut::actionWithDuration(f * d).get()}).get()}).get());
    }
}

void HXPowerUpMenu::startPowerUpAddAnimation() {
    HXPowerUpMenuDelegate* d = delegate();
    qkColor3B colour{255, 255, 255};
    if (!d || !colorForPowerUpWithType(d->currentPowerupType(), colour)) return;
    const float s = QKDirector::sharedDirector()->contentScaleFactor();
    const Point q(32 * s, 32 * s);
    // The circles expect a world point while the flash and the shine below are children of the
    // menu and take q as it is.
    startLevelCirclesAnimation(convertToWorldSpace(q), colour, 10.0f, 2.1f, 0.6f, 1.0f);
    flash(this, q, colour, 3, 2.5f, true);
    if (Ptr<QKSprite> shine = QKSprite::spriteWithFile("Shine_white.png")) {
        shine->setColor(colour);
        shine->setScale(0.1f);
        shine->setOpacity(0);
        shine->setBlendType(QKBlendAdditive);
        shine->setPosition(q);
        addChildZ(shine.get(), 4);
        runThenRemoveTarget(shine.get(), QKSpawn::actions({QKScaleTo::actionWithDurationScale(0.2f, 1.0f).get(), QKFadeOut::actionWithDuration(0.2f).get()}).get());
    }
}

// ---- the dump --------------------------------------------------------------------------

nlohmann::json HXPowerUpMenu::dumpJson() const {
    // The buttons are listed in the order of kFanOrder, not by type, so a reader has to go by the
    // "type" entry.
    nlohmann::json buttons = nlohmann::json::array();
    for (const Ptr<HXMenuItemPowerUp>& item : powerUpsItems_) {
        const Point p = item->position();
        buttons.push_back({{"type", item->powerUpType()},
                           {"x", p.x},
                           {"y", p.y},
                           {"visible", item->visible()},
                           {"scale", item->scale()},
                           {"count", item->counter() ? item->counter()->currentCount() : 0u}});
    }
    return {{"refilling", isTimerRefilling_},
            {"cutAngle", powerupTimerBar_ ? powerupTimerBar_->currentCutAngle() : 360.0f},
            {"pausedLook", pausedLook_},
            {"badge", activePowerUpsCount()},
            {"badgeScale", activePowerUpsCounter_ ? activePowerUpsCounter_->scale() : 0.0f},
            {"needCloseMenu", needCloseMenu_},
            {"opened", isMenuOpened_},
            {"available", isMenuAvailible_},
            {"touches", isTouchEnabled()},
            {"activating", powerUpStartAnimationRunning_},
            {"icon", currentPowerUpSprite_ ? nlohmann::json{{"scale", currentPowerUpSprite_->scale()},
                                                            {"x", currentPowerUpSprite_->position().x},
                                                            {"y", currentPowerUpSprite_->position().y}}
                                           : nlohmann::json()},
            {"borderScale", powerupTimerBackground_ ? powerupTimerBackground_->scale() : 0.0f},
            {"helpPending", pressedPowerUpItem_ ? pressedPowerUpItem_->powerUpType() : 0},
            {"buttons", buttons},
            {"activations", activations_},
            {"bursts", bursts_},
            {"circleBursts", circleBursts_},
            {"helpAlerts", helpAlerts_},
            {"purchasesAsked", purchasesAsked_},
            {"sounds", soundsPlayed_}};
}
