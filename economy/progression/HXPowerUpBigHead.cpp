/*
 * Sends a wasp at the character and swells the head once it has bitten. Activation launches the
 * wasp, whose callbacks then drive the rest: landing silences the flight, the bite starts the
 * swelling and a short timer, and the timer reports the power-up as active and sends the wasp
 * away. The wasp is held weakly here, so each step copes with its absence.
 */
#include "economy/progression/HXPowerUpBigHead.h"

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumbo.h"
#include "core/HXBatchNodeCache.h"
#include "core/HXGameLayer.h"
#include "engine/QKDirector.h"
#include "engine/QKScheduler.h"
#include "platform/Log.h"

namespace {
constexpr const char* kBiteKey = "HXPowerUpBigHead.bite";
}

HXPowerUpBigHead::~HXPowerUpBigHead() {
    // The wasp can outlive this object on the game layer, so its pointer back is cleared along
    // with the pending timer and the sounds.
    QKScheduler::sharedScheduler()->unscheduleBlockForKeyTarget(kBiteKey, this);
    if (Ptr<HXWasp> w = wasp_.lock()) w->setDelegate(nullptr);
    stopAllLoopedSounds();
}

bool HXPowerUpBigHead::init() {
    type_ = 4;
    return true;
}

void HXPowerUpBigHead::ensurePlayerPad() {
    if (!loopedSoundsPad_) loopedSoundsPad_ = HXAudioPlayer::sharedPlayer()->createLoopedSoundsPlayerPad();
}
Ptr<JQSource> HXPowerUpBigHead::playLoopedSound(const std::string& name) {
    ensurePlayerPad();
    return loopedSoundsPad_ ? loopedSoundsPad_->playLoopedSound(name) : nullptr;
}
void HXPowerUpBigHead::stopLoopedSound(const std::string& name) {
    if (loopedSoundsPad_) loopedSoundsPad_->stopLoopedSound(name);
}
void HXPowerUpBigHead::stopAllLoopedSounds() {
    if (loopedSoundsPad_) loopedSoundsPad_->stopAllLoopedSounds();
}
bool HXPowerUpBigHead::isFlySoundPlaying() const { return loopedSoundsPad_ && loopedSoundsPad_->isPlayingSound(kFlySound); }

void HXPowerUpBigHead::activate() {
    // Held from here until the wasp is about to be removed, or dropped at once when no wasp can be
    // made.
    flagHandler_.addFlagForKey("Idle");
    const Size win = QKDirector::sharedDirector()->winSize();
    const Point centre(win.width / 2, win.height / 2);
    NewGrumbo* grumbo = NewGrumbo::mainCharacter();
    QKSprite* head = grumbo ? grumbo->getMainSpriteForPart(grumbo->getPartBodyForType(1)) : nullptr;
    const float headX = head && head->parent() ? head->parent()->convertToWorldSpace(head->position()).x : centre.x;
    // Starts at the edge opposite the head. In a window 480 wide the centre is 240: a head at 300
    // gives x 0, a head at 100 gives 480. Without a head the centre is compared with itself, which
    // gives the right edge.
    waspStart_ = Point(headX > centre.x ? 0 : 2 * centre.x, centre.y);
    HXBatchNodeCache* batches = HXBatchNodeCache::sharedBatchNodeCache();
    QKSpriteBatchNode* batch = batches ? batches->getNodeForFrame("Wasps3.png") : nullptr;
    HXGameLayer* layer = HXGameLayer::sharedLayer();
    Ptr<HXWasp> wasp = make<HXWasp>();
    if (!layer || !wasp->initWithBathNodePosition(batch, waspStart_)) {
        // No wasp can come: the head swells at once, so the power-up still takes effect.
        QKLogOnce("big-head power-up: no play field for the wasp; the head swells at once");
        if (grumbo) grumbo->startBigHead();
        flagHandler_.removeAllFlags();
        HXPowerUp::activate();
        return;
    }
    if (QKNode* node = wasp->waspNode()) node->setScale(2.0f);
    wasp->setDelegate(this);
    layer->addChildZ(wasp.get(), 500);
    wasp_ = WeakPtr<HXWasp>(wasp.get());
    wasp->setCurrentState(HXWasp::kStateToHead);
    playLoopedSound(kFlySound);
}

void HXPowerUpBigHead::waspDidLandOnGrumbo() { stopLoopedSound(kFlySound); }

void HXPowerUpBigHead::waspDidBiteGrumbo() {
    if (NewGrumbo* grumbo = NewGrumbo::mainCharacter()) grumbo->startBigHead();
    if (Ptr<HXWasp> w = wasp_.lock()) w->stopWingAnimation();
    WeakPtr<HXPowerUpBigHead> weak(this);
    // The scheduler would repeat the block at every interval, so it unschedules itself at its
    // first run. The weak pointer keeps the timer from extending the power-up's life.
    QKScheduler::sharedScheduler()->scheduleBlockForKeyTargetIntervalPaused(kBiteKey, this, kBigHeadDelay, false, [weak](float) {
        Ptr<HXPowerUpBigHead> self = weak.lock();
        if (!self) return;
        QKScheduler::sharedScheduler()->unscheduleBlockForKeyTarget(kBiteKey, self.get());
        self->bigHeadAnimationFinished();
    });
}

void HXPowerUpBigHead::bigHeadAnimationFinished() {
    Ptr<HXWasp> w = wasp_.lock();
    if (w) w->startWingsAnimation();
    playLoopedSound(kFlySound);
    // Names the base class on purpose: it reports to the delegate, whereas this class's own
    // activate would launch another wasp.
    HXPowerUp::activate();
    if (w) w->setCurrentState(HXWasp::kStateAway);
}

void HXPowerUpBigHead::waspWillRemove(HXWasp* wasp) {
    flagHandler_.removeAllFlags();
    stopLoopedSound(kFlySound);
    if (wasp) wasp->setDelegate(nullptr);
    wasp_ = WeakPtr<HXWasp>();
}

void HXPowerUpBigHead::deactivate() {
    if (NewGrumbo* grumbo = NewGrumbo::mainCharacter()) grumbo->stopBigHead();
}

// Swells the head directly; the inherited version would call activate and replay the whole wasp
// flight.
void HXPowerUpBigHead::unsuspend() {
    if (NewGrumbo* grumbo = NewGrumbo::mainCharacter()) grumbo->startBigHead();
}

nlohmann::json HXPowerUpBigHead::dumpJson() const {
    Ptr<HXWasp> w = wasp_.lock();
    NewGrumbo* grumbo = NewGrumbo::mainCharacter();
    return {{"wasp", w ? nlohmann::json{{"state", w->currentState()}} : nlohmann::json()},
            {"waspStartX", waspStart_.x},
            {"holdsIdle", holdsIdle()},
            {"bigHead", grumbo && grumbo->isBigHeadActive()}};
}
