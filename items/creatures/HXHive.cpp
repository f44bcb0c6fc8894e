/*
 * Drives a swarm's centre through a small state machine that ticks every 0.01 s. A new target
 * starts a flight, arrival turns it into idling, and idling tries to catch the doll; a catch leads
 * to holding, where the centre follows the trunk until a timer or a lost doll brings it back to
 * idle. State changes go through setCurrentState, which prepares the idle timers and the loop's
 * start point. Live hives are also kept in a shared list for the state dump.
 */
#include "items/creatures/HXHive.h"

#include <algorithm>
#include <cmath>

#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalStatistic.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKDirector.h"
#include "platform/Clock.h"
#include "platform/StateDump.h"

namespace {
std::vector<HXHive*>& allHives() {
    static std::vector<HXHive*> list;
    return list;
}

nlohmann::json hiveJson(const HXHive* h) {
    nlohmann::json e;
    e["state"] = h->currentState();
    e["target"] = {h->hiveTarget().x, h->hiveTarget().y};
    const HXSpriteParticleSystem* w = h->wasps();
    if (w) {
        e["centre"] = {w->centerOfGravity().x, w->centerOfGravity().y};
        e["wasps"] = w->particleCount();
        e["capacity"] = w->totalParticles();
        const std::vector<int> per = w->waspsPerState();
        nlohmann::json states = nlohmann::json::object();
        // States are numbered from 1, so the vector needs at least nine entries, with index 0
        // passed over.
        for (int s = 1; s <= 8; ++s) states[std::to_string(s)] = per[static_cast<size_t>(s)];
        e["waspsPerState"] = states;
    }
    const HXCharacterCatcher& c = h->catcher();
    e["holding"] = c.holding();
    e["caughtDoll"] = c.catchedGrumbo() != nullptr;
    e["jointTarget"] = {c.target().x, c.target().y};
    e["flings"] = c.flings();
    e["catches"] = h->catches();
    e["idleStyle"] = h->defaultMovementStyle();
    e["idleCycleTime"] = h->defaultStateCicleTime();
    return e;
}
}  // namespace

const std::vector<HXHive*>& HXHive::liveHives() { return allHives(); }

HXHive::HXHive() {
    allHives().push_back(this);
    // The static initialiser runs once, so many hives still register a single dump section that
    // walks the whole list.
    static const bool dump = [] {
        StateDump::addSection("wasps", [] {
            nlohmann::json list = nlohmann::json::array();
            for (const HXHive* h : allHives()) list.push_back(hiveJson(h));
            return list;
        });
        return true;
    }();
    (void)dump;
}

HXHive::~HXHive() {
    auto& list = allHives();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    stopLoopedSound(kBuzzSound);
    catcher_.release();
}

bool HXHive::init() {
    if (!HXGameObject::init()) return false;
    wasps_ = make<HXSpriteParticleSystem>();
    // Without its emitter the hive still runs: centre() then returns hiveTarget_, so a flight
    // counts as arrived on its first tick.
    if (!wasps_->initWithFile(kEmitterFile)) wasps_ = nullptr;
    if (wasps_) wasps_->setInfinityLife(true);
    hiveTarget_ = Point(HXWorldCenter.x * HXPTMRatio, 18 * HXPTMRatio);
    setCentre(hiveTarget_);
    if (wasps_) {
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(wasps_.get(), kSwarmZ);
        addNode(wasps_.get());
    }
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXHive::update), 0.01f);
    // Must come after setCentre, because entering idle copies the centre as the start of the drift
    // loop.
    setCurrentState(kStateIdle);
    playLoopedSound(kBuzzSound);
    return true;
}

void HXHive::setHiveTarget(Point p) {
    if (currentState_ == kStateHolding) return;
    hiveTarget_ = p;
    setCurrentState(kStateFlying);
}

void HXHive::setCurrentState(int state) {
    if (state == currentState_) return;
    if (state == kStateCatching && currentState_ == kStateHolding) return;
    if (state == kStateIdle) {
        // After a hold the clock starts just below zero, so the exact comparison with dt in update
        // fails (0.009 against 0.01) and the doll is not caught again at once; from other states 0
        // + dt equals dt and a catch is tried.
        defaultStateCicleTime_ = currentState_ == kStateHolding ? -0.001f : 0;
        defaultMovementTime_ = 0;
        hiveTarget_ = startPointDefaultMovement_ = centre();
        resetCurrentMovementStyle();
    }
    currentState_ = state;
}

void HXHive::resetCurrentMovementStyle() { defaultMovementStyle_ = static_cast<int>(Random::next32() % 3); }

void HXHive::update(float dt) {
    // Holds a reference so that the hive outlives this call even if something called below drops
    // the last other one.
    Ptr<HXHive> keep(this);
    switch (currentState_) {
        case kStateIdle:
            defaultStateCicleTime_ += dt;
            // Hovers for 2 s with one catch attempt on the first tick, then drifts until 8 s with
            // an attempt on every tick.
            if (defaultStateCicleTime_ <= kHover) {
                if (defaultStateCicleTime_ == dt) checkForBodyToCatch(centre());
            } else {
                if (!checkForBodyToCatch(centre())) updateDefaultMovement(dt);
                if (defaultStateCicleTime_ > kCycle) {
                    defaultStateCicleTime_ = 0;
                    resetCurrentMovementStyle();
                }
            }
            break;
        case kStateFlying:
            moveToTarget(dt);
            break;
        case kStateCatching:
            if (!checkForBodyToCatch(centre())) moveToTarget(dt);
            break;
        case kStateHolding:
            // A lost doll ends the hold early instead of waiting for the timer.
            if (!catcher_.checkAlive()) {
                releaseCatchedBody();
                break;
            }
            if (catcher_.flingDue()) {
                changeDirectionOfCatchedBody();
                if (NewGrumbo* g = catcher_.catchedGrumbo()) g->applyDamageFromElementCategory(HXCharacterCatcher::kHitDamage, "");
            }
            if (b2Body* trunk = catcher_.catchedBody())
                setCentre(Point(trunk->GetPosition().x * HXPTMRatio, trunk->GetPosition().y * HXPTMRatio));
            break;
        default:
            break;
    }
}

void HXHive::moveToTarget(float dt) {
    const Point c = centre();
    const Point to = hiveTarget_ - c;
    const float d = std::hypot(to.x, to.y);
    if (d > kArrival) {
        const float speed = static_cast<float>(static_cast<int>(kFlightSpeed * qkContentScaleFactor()));
        // The step grows with the distance, so the swarm slows as it nears: at scale 1, 5 m away
        // and dt 0.01 it moves 3.5 points. kArrival ends the flight, as the easing alone would
        // only creep closer.
        const Point step = to * (dt * speed / (5 * HXPTMRatio));
        setCentre(c + step);
        if (wasps_ && dt > 0) wasps_->setHiveSpeed(step / dt);
    } else {
        setCurrentState(kStateIdle);
        if (wasps_) wasps_->setHiveSpeed(Point(0, 0));
    }
}

void HXHive::updateDefaultMovement(float dt) {
    defaultMovementTime_ += dt;
    if (defaultMovementTime_ > 2) defaultMovementTime_ = 0;
    // Computed from the fixed start point and not from the last position, so errors do not add up
    // over the loops.
    setCentre(HXCharacterCatcher::idleLoopPoint(defaultMovementStyle_, defaultMovementTime_, startPointDefaultMovement_));
}

bool HXHive::checkForBodyToCatch(Point p) {
    ++catchTries_;
    if (!catcher_.catchAt(p, true)) return false;
    ++catches_;
    setCurrentState(kStateHolding);
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXHive::releaseCatchedBody), HXCharacterCatcher::kHoldTime);
    changeDirectionOfCatchedBody();
    if (HXGlobalStatistic* s = HXGlobalStatistic::sharedStatistic())
        s->missionsManager().postMessageWithInfo("Wasps_On_Grumbo", nullptr);
    return true;
}

void HXHive::changeDirectionOfCatchedBody() { catcher_.changeDirection(); }

void HXHive::releaseCatchedBody(float) {
    // The timer repeats, so it is removed here; left running after an early release, it would cut
    // a later hold short.
    NSObjectScheduling::unschedule(this, schedule_selector(HXHive::releaseCatchedBody));
    catcher_.release();
    setCurrentState(kStateIdle);
}
