/*
 * Runs the swarm as a chain of scheduled selectors. touchesBegin takes the swarm_ hold, repeats
 * createSlowBat and books startBatFlake, which swaps the repeat to createBat; createBat books
 * stopBatFlake once it finds the doll knocked out, and that gives the hold back. Bats made through
 * makeBat stay in batsArray_ until objectDidSuicide or a teardown drops them. Fast bats get the
 * controller as delegate, and what setOutOfScreenState(true) changes is undone when
 * checkGrumboState finds the doll awake, or earlier by a reset or a change of item.
 */
#include "packs/halloween/HXBatsController.h"

#include <algorithm>

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "core/HXObjectFactory.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKFileUtils.h"
#include "items/creatures/HXCreaturesCharacter.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "platform/StateDump.h"

GRUMBO_REGISTER_CLASS(HXBatsController, HXGameItemController);

namespace {
HXBatsController*& currentBats() {
    static HXBatsController* c = nullptr;
    return c;
}
const char* const kBatsFlags[] = {"OutOfScreen", "DisableSpeech"};
}  // namespace

HXBatsController* HXBatsController::liveController() { return currentBats(); }

bool HXBatsController::initWithDictionary(const Dictionary* dict) {
    if (!HXGameItemController::initWithDictionary(dict)) return false;
    // A static's initialiser runs once, so the section is added a single time however many
    // controllers are made. It captures nothing and asks currentBats() at each dump, so it does
    // not depend on the life of one controller.
    static const bool dump = [] {
        StateDump::addSection("bats", [] {
            const HXBatsController* c = currentBats();
            if (!c) return nlohmann::json(nullptr);
            nlohmann::json e;
            e["phase"] = !c->isBatsStarted() ? "idle" : c->isAttacking() ? "attacking" : "humming";
            e["interval"] = c->interval();
            e["stopScheduled"] = c->isStopScheduled();
            e["outOfScreen"] = c->outOfScreen();
            e["made"] = c->batsMade();
            e["refused"] = c->batsRefused();
            unsigned fast = 0, bites = 0;
            nlohmann::json carried = nlohmann::json::array();
            NewGrumbo* g = HXCreaturesMainCharacter();
            for (const auto& b : c->bats()) {
                fast += b->isFast();
                bites += b->bites();
            }
            // Parts carried off lie far out of the world until the doll wakes.
            if (g)
                for (int t = 0; t < 6; ++t)
                    if (b2Body* p = g->getPartBodyForType(t); p && p->GetPosition().x >= 1000) carried.push_back(t);
            e["bats"] = c->bats().size();
            e["fast"] = fast;
            e["bites"] = bites;
            e["carried"] = carried;
            return e;
        });
        return true;
    }();
    (void)dump;
    QKDevice* device = QKDevice::currentDevice();
    interval_ = intervalForPerformanceClass(device ? device->performanceClass() : 1);
    currentBats() = this;
    return true;
}

// A controller made later may already have taken the shared pointer, so it is cleared only while
// it still names this one.
HXBatsController::~HXBatsController() {
    // Nothing is scheduled on a controller being destroyed (the scheduler holds what it runs).
    if (currentBats() == this) currentBats() = nullptr;
    for (auto& b : batsArray_) b->objectWillRemoveFromCache();
    batsArray_.clear();
    stopAllLoopedSounds();
    HXAudioPlayer::sharedPlayer()->stopSound(kHumSound);
    if (outOfScreen_)
        for (const char* f : kBatsFlags) flagsHandler()->removeFlagForKey(f);
}

void HXBatsController::onExit() {
    // Taken off the field: the swarm ends with it.
    for (auto& b : batsArray_) b->objectWillRemoveFromCache();
    batsArray_.clear();
    stopShake();
    unscheduleAllSelectors();
    stopAllLoopedSounds();
    HXAudioPlayer::sharedPlayer()->stopSound(kHumSound);
    swarm_.release();
    attacking_ = false;
    HXGameItemController::onExit();
}

void HXBatsController::stopShake() {
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->stopInfiniteShake();
}

void HXBatsController::touchesBegin(const QKTouchSet&) {
    // While the hold is taken a swarm is running, and a further touch must not restart the hum or
    // book a second startBatFlake.
    if (swarm_.isHeld()) return;
    stopBats_ = false;
    swarm_.hold();
    attacking_ = false;
    // Five times the fast interval: 0.05 s as a rule, 0.25 s on performance class 0.
    scheduleInterval(schedule_selector(HXBatsController::createSlowBat), 5 * interval_);
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addInfiniteShakeWithAmplitudeAndDampTime(Point(0.1f * HXPTMRatio, 0), 0.1f);
    HXAudioPlayer::sharedPlayer()->playSingleSound(kHumSound);
    runSelectorAfterDelay(this, callfunc_selector(HXBatsController::startBatFlake), kHumTime);
}

Ptr<HXBats> HXBatsController::makeBat(const b2Vec2& at, const char* type) {
    auto info = Dictionary::create({{"type", Value(type)}});
    Ptr<HXBats> bat = ptr_cast<HXBats>(HXObjectFactory::sharedFactory()->createNewObjectInPositionWithUserData(itemName(), at, info.get()));
    // The factory can refuse a bat. That is counted and passed on as null, so batsArray_ holds no
    // null entries and callers must test the result.
    if (!bat) {
        ++refused_;
        return nullptr;
    }
    ++made_;
    batsArray_.push_back(bat);
    return bat;
}

// Slow bats start inside the world, in its upper 70 percent: with H = 20 m, between 6 and 20 m.
void HXBatsController::createSlowBat(float) {
    const float W = HXWorldSize.x, H = HXWorldSize.y;
    makeBat(b2Vec2(W * Random::unit(), 0.3f * H + 0.7f * H * Random::unit()), "SlowBat");
}

void HXBatsController::startBatFlake() {
    // The weak 0.1 m shake and the slow stream end before their stronger successors begin, so the
    // two stages do not overlap.
    stopShake();
    unschedule(schedule_selector(HXBatsController::createSlowBat));
    scheduleInterval(schedule_selector(HXBatsController::createBat), interval_);
    attacking_ = true;
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addInfiniteShakeWithAmplitudeAndDampTime(Point(0.5f * HXPTMRatio, 0), 0.1f);
    playLoopedSound(kAttackSound);
}

void HXBatsController::createBat(float) {
    const float W = HXWorldSize.x, H = HXWorldSize.y;
    // x runs from -W to 2W and y from 0.2 H to 1.7 H, so many fast bats start beside or above the
    // world: with W = 30 m, x lies between -30 and 60.
    if (Ptr<HXBats> bat = makeBat(b2Vec2(3 * W * Random::unit() - W, 0.2f * H + 1.5f * H * Random::unit()), "FastBat"))
        bat->setDelegate(this);
    NewGrumbo* g = HXCreaturesMainCharacter();
    // This test runs with each fast bat, up to a hundred times a second. stopBats_ latches the
    // first success so that the stop is booked once per swarm; the next touchesBegin clears it.
    if (g && g->isKnockedOut() && !stopBats_) {
        runSelectorAfterDelay(this, callfunc_selector(HXBatsController::stopBatFlake), kStopAfterKnockOut);
        stopBats_ = true;
    }
}

// Only the stream ends here. Bats already flying stay in batsArray_ and leave it through
// objectDidSuicide.
void HXBatsController::stopBatFlake() {
    stopAllLoopedSounds();
    unschedule(schedule_selector(HXBatsController::createBat));
    stopShake();
    swarm_.release();
    attacking_ = false;
}

void HXBatsController::setOutOfScreenState(bool out) {
    NewGrumbo* g = HXCreaturesMainCharacter();
    if (g) g->setShadowVisible(!out);
    if (out) {
        // The flags change only when the state does, so repeated calls with the same value add or
        // remove them once.
        if (!outOfScreen_)
            for (const char* f : kBatsFlags) flagsHandler()->addFlagForKey(f);
        outOfScreen_ = true;
        scheduleInterval(schedule_selector(HXBatsController::checkGrumboState), 0.02f);
    } else {
        if (outOfScreen_)
            for (const char* f : kBatsFlags) flagsHandler()->removeFlagForKey(f);
        outOfScreen_ = false;
    }
}

// Polled every 0.02 s while the doll is away. The state is also put back when there is no doll at
// all, so the flags cannot wait for one that is gone.
void HXBatsController::checkGrumboState(float) {
    NewGrumbo* g = HXCreaturesMainCharacter();
    if (g && g->isKnockedOut()) return;
    setOutOfScreenState(false);
    if (g) g->resetPosition();
    unschedule(schedule_selector(HXBatsController::checkGrumboState));
}

// True as soon as one body's origin lies outside the world rectangle; a missing part is passed
// over, and without a doll the answer is false.
bool HXBatsController::isNonAllGrumboPartsInScreen() const {
    NewGrumbo* g = HXCreaturesMainCharacter();
    if (!g) return false;
    for (b2Body* p : {g->body(), g->head(), g->leftArm(), g->rightArm(), g->leftLeg(), g->rightLeg()}) {
        if (!p) continue;
        const b2Vec2 q = p->GetPosition();
        if (q.x < 0 || q.x > HXWorldSize.x || q.y < 0 || q.y > HXWorldSize.y) return true;
    }
    return false;
}

// The sender is matched by address, and one that is not in batsArray_ is ignored. The bat is told
// of its removal while the array still holds a reference to it.
void HXBatsController::objectDidSuicide(Notification* n) {
    Object* o = n ? n->object().object() : nullptr;
    auto it = std::find_if(batsArray_.begin(), batsArray_.end(), [o](const Ptr<HXBats>& b) { return static_cast<Object*>(b.get()) == o; });
    if (it == batsArray_.end()) return;
    (*it)->objectWillRemoveFromCache();
    batsArray_.erase(it);
}

void HXBatsController::controllerWillChangedTo(const std::string*) {
    NewGrumbo* g = HXCreaturesMainCharacter();
    if (!g) return;
    // The flag covers a doll the bats carried off, the position test one with a part beyond the
    // edge. Either way the next item gets a whole doll back in place.
    if (g->isFlagRaised("OutOfScreen") || isNonAllGrumboPartsInScreen()) {
        setOutOfScreenState(false);
        g->resetGrumbo();
        g->resetPosition();
    }
}

void HXBatsController::gameWillResetObjects() {
    setOutOfScreenState(false);
    unscheduleAllSelectors();
    stopAllLoopedSounds();
    // The two delayed calls are cancelled as well: a late startBatFlake would open an attack
    // without a touch, and a late stopBatFlake would cut short a swarm begun after the reset.
    stopSelector(this, callfunc_selector(HXBatsController::startBatFlake));
    stopSelector(this, callfunc_selector(HXBatsController::stopBatFlake));
    HXAudioPlayer::sharedPlayer()->stopSound(kHumSound);
    swarm_.release();
    attacking_ = false;
    stopShake();
}
