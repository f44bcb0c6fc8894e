/*
 * Runs the doll's whole-body effects as one exclusive state with its particle system, burning loop
 * and running action. A starter such as setFireGrumbo asks beginStarter whether it may begin,
 * which stops whatever ran before; it then resets its own particle system and ends in
 * setCurrentState. That method handles the sound, the running action and the timeout, but starts
 * no particles. stopAllSystems is the common way out, for the timer, for a starter called with
 * false and for a change of effect.
 */
#include "character/HXGrumboParticleEffect.h"

#include "audio/HXAudioPlayer.h"
#include "audio/JQSource.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboActionRunning.h"
#include "character/HXGrumboActionVomit.h"
#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "economy/progression/HXProgressionReports.h"
#include "engine/HXWorldGlobals.h"
#include "damage/HXGrumboBubbleEffect.h"
#include "engine/QKBindToNode.h"
#include "engine/QKParticleSystemQuad.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXGrumboParticleEffect, QKNode);

namespace {
// setCurrentState asks this of the old state and of the new one, so a state listed here both
// starts the loop on entry and ends it on exit.
bool holdsBurningLoop(int s) {
    return s == HXGrumboParticleEffect::kStateSmoking || s == HXGrumboParticleEffect::kStateBurning ||
           s == HXGrumboParticleEffect::kStateLaserFire;
}
// Not the same set as above: fume makes the doll run without the burning loop, and the laser fire
// has the loop without the run.
bool runsAround(int s) {
    return s == HXGrumboParticleEffect::kStateSmoking || s == HXGrumboParticleEffect::kStateBurning ||
           s == HXGrumboParticleEffect::kStateFume;
}
}  // namespace

Ptr<HXGrumboParticleEffect> HXGrumboParticleEffect::node() {
    auto n = make<HXGrumboParticleEffect>();
    return n->init() ? n : nullptr;
}

HXGrumboParticleEffect::HXGrumboParticleEffect() = default;

HXGrumboParticleEffect::~HXGrumboParticleEffect() {
    // This emitter is a child of the game layer, not of this node, so it does not go with the
    // node's children and has to be removed by hand.
    if (toasterFumeEmiter_) toasterFumeEmiter_->removeFromParentAndCleanup(true);
    burningSound_ = nullptr;
    grumboAction_ = nullptr;
}

const char* HXGrumboParticleEffect::nameForState(int state) {
    switch (state) {
        case kStateNone: return "none";
        case kStateSmoking: return "smoking";
        case kStateBurning: return "burning";
        case kStateFume: return "fume";
        case kStateTaserFume: return "taserFume";
        case kStateLocked: return "locked";
        case kStateToasterFume: return "toasterFume";
        case kStateLaserFire: return "laserFire";
        default: return "unknown";
    }
}

Ptr<QKParticleSystem> HXGrumboParticleEffect::makeSystem(const char* file) {
    auto system = make<QKParticleSystemQuad>();
    if (!system->initWithFile(file)) return nullptr;  // the loader has logged the missing file
    // The systems are kept for reuse: one that finishes must stay in the tree, and it stays
    // stopped until startSystem resets it.
    system->setAutoRemoveOnFinish(false);
    system->stopSystem();
    return system;
}

bool HXGrumboParticleEffect::init() {
    currentState_ = kStateNone;
    effectDelay_ = 0;
    fire_ = makeSystem("GrumboFireEffect.plist");
    smoke_ = makeSystem("smokeGrumboPartickeEffect.plist");
    fumeEmiter_ = makeSystem("fumeEmiter.plist");
    taserFumeEmiter_ = makeSystem("taserFumeEmiter.plist");
    taserFumeEmiter2_ = makeSystem("taserFumeEmiter.plist");
    toasterFumeEmiter_ = makeSystem("toasterFume.plist");
    laserEmitter_ = makeSystem("ufoFire.plist");
    // The toaster's emitter is left out on purpose, as it goes on the game layer below at its own
    // z and follows this node through a binding. A system whose file failed to load is null and is
    // skipped here and wherever systems are started or stopped.
    for (QKParticleSystem* s : {fire_.get(), smoke_.get(), fumeEmiter_.get(), taserFumeEmiter_.get(),
                                taserFumeEmiter2_.get(), laserEmitter_.get()})
        if (s) addChildZTag(s, 0, kQKNodeTagInvalid);
    if (laserEmitter_) laserEmitter_->setPosVar(Point{HXPTMRatio, HXPTMRatio});
    if (toasterFumeEmiter_) {
        ::bindToNode(toasterFumeEmiter_.get(), this);
        if (HXGameLayer* layer = HXGameLayer::sharedLayer())
            layer->addChildZTag(toasterFumeEmiter_.get(), kToasterFumeZ, kQKNodeTagInvalid);
    }
    return true;
}

// The delay counts for fire, smoke, taser and toaster; fume and laser pass false and start in
// spite of it. Disabled effects and the locked state hold back all six starters.
bool HXGrumboParticleEffect::heldBack(bool delayCounts) const {
    return (delayCounts && effectDelay_ > 0) || !isEnableEffects_ || currentState_ == kStateLocked;
}

void HXGrumboParticleEffect::startSystem(QKParticleSystem* system) {
    if (system) system->resetSystem();
}

// Moves the sound, the running action and the timeout from the old state to the new one. Particles
// are not its concern, so a direct call with kStateBurning gives the loop and the run but no
// flames.
void HXGrumboParticleEffect::setCurrentState(int s) {
    // Keeps the node alive until the method returns, whatever the calls below release.
    Ptr<HXGrumboParticleEffect> self(this);
    if (s != kStateNone) {
        unschedule(schedule_selector(HXGrumboParticleEffect::stopAllSystemsTimer));
        // Comes before the test for an unchanged state, so setting the same state again renews the
        // timeout: burning set at 0 s and again at 20 s ends at 50 s, not at 30 s. Entering the
        // taser state only cancels the pending timer.
        if (s != kStateTaserFume) scheduleInterval(schedule_selector(HXGrumboParticleEffect::stopAllSystemsTimer), kStopTime);
    }
    if (s == currentState_) return;
    if (holdsBurningLoop(currentState_) && burningSound_) {
        burningSound_->stop();
        burningSound_ = nullptr;
    }
    if (holdsBurningLoop(s))
        if (HXAudioPlayer* player = HXAudioPlayer::sharedPlayer()) burningSound_ = player->playLoopedSound("Hero_Burns_Loop.wav");
    NewGrumbo* g = NewGrumbo::mainCharacter();
    HXGrumboActionManager* manager = g ? g->actionManager() : nullptr;
    // Only the action this node enqueued is taken out, by its pointer; other actions in the queue
    // stay. Going straight from smoking to burning therefore swaps one running action for a new
    // one.
    if (runsAround(currentState_) && grumboAction_) {
        if (manager) manager->dequeueAction(grumboAction_.get());
        grumboAction_ = nullptr;
    }
    if (runsAround(s) && g && manager) {
        auto running = make<HXGrumboActionRunning>();
        if (running->initDefaultWithGrumbo(g)) {
            grumboAction_ = running;
            manager->enqueueAction(running.get());
        }
    }
    // Written last, because the steps above still compare the old state with the new one.
    currentState_ = s;
}

void HXGrumboParticleEffect::stopAllSystemsTimer(float) { stopAllSystems(); }

void HXGrumboParticleEffect::stopAllSystems() {
    unschedule(schedule_selector(HXGrumboParticleEffect::stopAllSystemsTimer));
    // Must come before the state is cleared at the end. Changing from burning to another effect
    // passes through here too, so starting smoke on a burning doll also reports it as snuffed out.
    if (currentState_ == kStateBurning) HXPostMissionMessageWithValue("SnuffOutGrumbo", 1);
    for (QKParticleSystem* s : {fire_.get(), smoke_.get(), fumeEmiter_.get(), taserFumeEmiter_.get(),
                                taserFumeEmiter2_.get(), toasterFumeEmiter_.get(), laserEmitter_.get()})
        if (s) s->stopSystem();
    if (burningSound_) burningSound_->stop();
    burningSound_ = nullptr;
    setCurrentState(kStateNone);
}

// The hold is tested before the on flag, so while effects are held back a call with false changes
// nothing either. Again leaves the running particles alone; Anew means that the state is none and
// the caller must start its system and set its state.
HXGrumboParticleEffect::Start HXGrumboParticleEffect::beginStarter(bool on, int state, bool delayCounts) {
    if (heldBack(delayCounts)) return Start::Refused;
    if (!on) {
        stopAllSystems();
        return Start::Refused;
    }
    if (currentState_ == state) return Start::Again;
    stopAllSystems();
    return Start::Anew;
}

void HXGrumboParticleEffect::cleanBodyForHeat() {
    if (NewGrumbo* g = NewGrumbo::mainCharacter()) {
        g->cleanGrumboFromParticlesAnimated(true);
        if (HXGrumboBubbleEffect* bubbles = g->bubbleEffect()) bubbles->stopEffect();
    }
}

// The flames, the mission message, the cleaning and the start sound belong to a fresh ignition
// only. Fire set on a doll already burning goes straight to setCurrentState, which renews the 30
// s.
void HXGrumboParticleEffect::setFireGrumbo(bool on) {
    const Start start = beginStarter(on, kStateBurning, true);
    if (start == Start::Refused) return;
    if (start == Start::Anew) {
        startSystem(fire_.get());
        HXPostMissionMessageWithValue("SetFireGrumbo", 1);
        cleanBodyForHeat();
        // A burning doll stops being sick.
        if (NewGrumbo* g = NewGrumbo::mainCharacter(); g && g->actionManager() &&
                                                      g->actionManager()->isCurrentAction<HXGrumboActionVomit>())
            g->actionManager()->stopCurrentAction();
        HXAudioPlayer::sharedPlayer()->playSingleSound("Start_Hero_Burns.wav");
    }
    setCurrentState(kStateBurning);
}

void HXGrumboParticleEffect::setSmoking(bool on) {
    const Start start = beginStarter(on, kStateSmoking, true);
    if (start == Start::Refused) return;
    if (start == Start::Anew) {
        startSystem(smoke_.get());
        cleanBodyForHeat();
    }
    setCurrentState(kStateSmoking);
}

void HXGrumboParticleEffect::setFumeEffect(bool on) {
    const Start start = beginStarter(on, kStateFume, false);
    if (start == Start::Refused) return;
    if (start == Start::Anew) startSystem(fumeEmiter_.get());
    setCurrentState(kStateFume);
}

void HXGrumboParticleEffect::setToasterFumeEffect(bool on) {
    const Start start = beginStarter(on, kStateToasterFume, true);
    if (start == Start::Refused) return;
    if (start == Start::Anew) startSystem(toasterFumeEmiter_.get());
    setCurrentState(kStateToasterFume);
}

void HXGrumboParticleEffect::setTaserFumeEffect(bool on) {
    const Start start = beginStarter(on, kStateTaserFume, true);
    if (start == Start::Refused) return;
    if (start == Start::Anew) {
        // The two systems take turns on fresh starts. The flag begins as false, so the first start
        // uses taserFumeEmiter2_, the second taserFumeEmiter_, and so on.
        startSystem(useFirstTaserSystem_ ? taserFumeEmiter_.get() : taserFumeEmiter2_.get());
        useFirstTaserSystem_ = !useFirstTaserSystem_;
    }
    setCurrentState(kStateTaserFume);
}

void HXGrumboParticleEffect::setLaserEffect(bool on) {
    // The laser's state is set (and its 30 s restarted) only when it starts.
    if (beginStarter(on, kStateLaserFire, false) != Start::Anew) return;
    startSystem(laserEmitter_.get());
    setCurrentState(kStateLaserFire);
    HXAudioPlayer::sharedPlayer()->playSingleSound("Start_Hero_Burns.wav");
}
