/*
 * Runs the monster as a state machine driven by update(). setCurrentState() does the work of
 * entering a state (sounds, idle clock, start of the loop), so changes must go through it and not
 * through the field. A successful checkForBodyToCatch() enters the holding state and schedules
 * releaseCatchedBody(), which leads back to idle. The catcher owns the grip on the doll, and
 * during a hold the cloud takes its position from the caught body instead of steering itself.
 */
#include "items/gadgets/HXSmokeMonster.h"

#include <algorithm>
#include <cmath>

#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalStatistic.h"
#include "damage/HXBruise.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKDirector.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/StateDump.h"

namespace {
// A plain pointer that owns nothing, shared by the constructor, the destructor, the state dump and
// liveMonster(). The monster made last is the one it names.
HXSmokeMonster*& currentSmokeMonster() {
    static HXSmokeMonster* monster = nullptr;
    return monster;
}

const char* monsterStateName(int s) {
    switch (s) {
        case HXSmokeMonster::kStateIdle: return "idle";
        case HXSmokeMonster::kStateFollowing: return "following";
        case HXSmokeMonster::kStateGoing: return "going";
        case HXSmokeMonster::kStateHolding: return "holding";
        default: return "none";
    }
}
}  // namespace

HXSmokeMonster* HXSmokeMonster::liveMonster() { return currentSmokeMonster(); }

HXSmokeMonster::HXSmokeMonster() {
    currentSmokeMonster() = this;
    // The static initialiser runs once however many monsters are made. The section looks up the
    // current monster at each dump rather than capturing this, so it gives null when there is
    // none.
    static const bool dump = [] {
        StateDump::addSection("smokeMonster", [] {
            const HXSmokeMonster* m = currentSmokeMonster();
            if (!m) return nlohmann::json(nullptr);
            nlohmann::json e;
            e["state"] = monsterStateName(m->currentState());
            e["fingerDown"] = m->fingerDown();
            e["target"] = {m->monsterTarget().x, m->monsterTarget().y};
            e["position"] = {m->position().x, m->position().y};
            e["holding"] = m->catcher().holding();
            e["caughtDoll"] = m->catcher().catchedGrumbo() != nullptr;
            e["jointTarget"] = {m->catcher().target().x, m->catcher().target().y};
            e["catches"] = m->catches();
            e["hits"] = m->hits();
            e["hitsPerPart"] = m->hitsPerPart();
            e["idleStyle"] = m->defaultMovementStyle();
            e["idleUpsideDown"] = m->loopsUpsideDown();
            e["idleLowered"] = m->loopsLowered();
            e["idleCycleTime"] = m->defaultStateCicleTime();
            e["smoke"] = m->monsterSystem() != nullptr;
            return e;
        });
        return true;
    }();
    (void)dump;
}

HXSmokeMonster::~HXSmokeMonster() {
    // An older monster that dies after a newer one was made must not clear the newer one's entry.
    if (currentSmokeMonster() == this) currentSmokeMonster() = nullptr;
    stopLoopedSound(kAppearSound);
    stopLoopedSound(kAttackSound);
    catcher_.release();
}

bool HXSmokeMonster::init() {
    if (!HXGameObject::init()) return false;
    monsterSystem_ = QKParticleSystem::systemWithFile(kEmitterFile);  // a quad system, stopped until reset
    if (!monsterSystem_) QKLogLine(std::string("HXSmokeMonster: no smoke from ") + kEmitterFile + "; the monster is unseen");
    monsterTarget_ = Point(HXPTMRatio * HXWorldCenter.x, 18 * HXPTMRatio);
    setPosition(monsterTarget_);
    if (monsterSystem_) {
        monsterSystem_->resetSystem();  // the smoke pours out for the monster's whole life
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(monsterSystem_.get(), kSystemZ);
        addNode(monsterSystem_.get());
    }
    NSObjectScheduling::scheduleUpdate(this);
    // The state is still 0 here, so this counts as a change and runs the idle entry, which takes
    // the start of the loop from the position set above.
    setCurrentState(kStateIdle);
    if (HXGlobalStatistic* s = HXGlobalStatistic::sharedStatistic())
        s->missionsManager().postMessageWithInfo("SmokeMonster_Create", nullptr);
    return true;
}

void HXSmokeMonster::setPosition(Point p) {
    position_ = p;
    if (monsterSystem_) monsterSystem_->setPosition(p);
}

void HXSmokeMonster::setMonsterTarget(Point p) {
    // A target given during a hold is dropped, not kept for later, so the finger cannot pull the
    // cloud off a caught doll.
    if (currentState_ == kStateHolding) return;
    monsterTarget_ = p;
    setCurrentState(kStateFollowing);
}

void HXSmokeMonster::setCurrentState(int s) {
    // Repeated requests do nothing, so a moving finger, which asks for the following state each
    // time, changes only the target and does not start the sound again.
    if (s == currentState_) return;
    switch (s) {
        case kStateIdle:
            // An idle clock of exactly 0 marks the first frame, when update() tries a catch at
            // once. Starting just below 0 after a hold makes that test fail, so a doll just let go
            // is not seized again until the hover of 2 s is over.
            defaultStateCicleTime_ = currentState_ == kStateHolding ? -0.001f : 0;
            defaultMovementTime_ = 0;
            monsterTarget_ = startPointDefaultMovement_ = position();
            stopLoopedSound(kAppearSound);
            stopLoopedSound(kAttackSound);
            resetCurrentMovementStyle();
            break;
        case kStateFollowing:
            playLoopedSound(kAppearSound);
            break;
        case kStateGoing:
            stopLoopedSound(kAppearSound);
            // Lifting the finger during a hold asks for this state. Returning before the
            // assignment below keeps the hold going until its own end.
            if (currentState_ == kStateHolding) return;
            break;
        case kStateHolding:
            playLoopedSound(kAttackSound);
            stopLoopedSound(kAppearSound);
            break;
        default:
            break;
    }
    currentState_ = s;
}

void HXSmokeMonster::resetCurrentMovementStyle() {
    static constexpr int kStyles[3] = {1, 0, 2};
    defaultMovementStyle_ = kStyles[Random::next32() % 3];
    // The figure stays on the screen: one that would rise past its top hangs below the start
    // if that is lower, and is lowered by whatever still sticks out.
    const float top = QKDirector::sharedDirector()->winSize().height - kCloudReach;
    const float upright = startPointDefaultMovement_.y + HXCharacterCatcher::idleLoopRise(defaultMovementStyle_);
    const float hanging = startPointDefaultMovement_.y + HXCharacterCatcher::idleLoopFall(defaultMovementStyle_);
    // With a top of 280, an upright height of 310 and a hanging height of 295, the loop is turned
    // over and lowered by 15. A hanging height of 260 would need no lowering.
    loopsUpsideDown_ = upright > top && hanging < upright;
    loopsLowered_ = std::max(0.0f, (loopsUpsideDown_ ? hanging : upright) - top);
}

void HXSmokeMonster::update(float dt) {
    Ptr<HXSmokeMonster> keep(this);
    switch (currentState_) {
        case kStateIdle: {
            const bool firstFrame = defaultStateCicleTime_ == 0;
            defaultStateCicleTime_ += dt;
            // One idle cycle is a catch attempt on the first frame, stillness up to 2 s, then a
            // catch attempt and a wandering step each frame until 8 s. The clock then returns to
            // 0, which makes the next frame a first frame again.
            if (defaultStateCicleTime_ > kHover) {
                // With a finger down the search is skipped and only the wandering goes on.
                if (fingerDown_ || !checkForBodyToCatch(position())) updateDefaultMovement(dt);
                if (defaultStateCicleTime_ > kCycle) {
                    defaultStateCicleTime_ = 0;
                    resetCurrentMovementStyle();
                }
            } else if (firstFrame && !fingerDown_) {
                checkForBodyToCatch(position());
            }
            break;
        }
        case kStateFollowing:
            moveToTarget(dt);
            break;
        case kStateGoing:
            // The search comes before the step, so a doll on the way is caught where the cloud is
            // now, and the cloud does not move on in that frame.
            if (!checkForBodyToCatch(position())) moveToTarget(dt);
            break;
        case kStateHolding: {
            if (!catcher_.checkAlive()) {
                // This also cancels the pending timed release.
                releaseCatchedBody();
                break;
            }
            NewGrumbo* g = catcher_.catchedGrumbo();
            if (catcher_.flingDue() && g) {
                // The remainder is 0 to 4, one short of the six slots in hitsPerPart_. The damage
                // is applied even if the doll has no body for the part drawn, so hits_ can exceed
                // the sum of the slots, which count bruises.
                const int part = static_cast<int>(Random::next32() % 5);
                changeDirectionOfCatchedBody();
                g->applyDamageFromElementCategory(HXCharacterCatcher::kHitDamage, "");
                if (b2Body* body = g->getPartBodyForType(part)) {
                    HXBruise::placeSpotOnGrumboPartGrumboDamage(HXBodyData(body), g, HXCharacterCatcher::kHitDamage);
                    ++hitsPerPart_[static_cast<size_t>(part)];
                }
                ++hits_;
            }
            if (b2Body* trunk = catcher_.catchedBody())
                setPosition(Point(trunk->GetPosition().x * HXPTMRatio, trunk->GetPosition().y * HXPTMRatio));
            break;
        }
        default:
            break;
    }
}

void HXSmokeMonster::moveToTarget(float dt) {
    const Point at = position();
    const Point to = monsterTarget_ - at;
    const float d = std::hypot(to.x, to.y);
    // A step that lands on the target is noticed here on the next frame. Leaving early also keeps
    // the division by d below away from zero.
    if (d <= kArrival) {
        setCurrentState(kStateIdle);
        return;
    }
    const float v = static_cast<float>(static_cast<int>(kSpeed * qkContentScaleFactor()));
    // A step longer than the way left ends on the target: at 700 points/s a frame is nearly
    // 12 points, more than the 5-point arrival on both sides, and would swing it past for ever.
    setPosition(dt * v >= d ? monsterTarget_ : at + to * (dt * v / d));
}

void HXSmokeMonster::updateDefaultMovement(float dt) {
    defaultMovementTime_ += dt;
    if (defaultMovementTime_ > 2) defaultMovementTime_ = 0;
    // The point is worked out from the fixed start and the loop time, not added to the last
    // position, so the figure does not drift.
    setPosition(HXCharacterCatcher::idleLoopPoint(defaultMovementStyle_, defaultMovementTime_, startPointDefaultMovement_,
                                                  loopsUpsideDown_) -
                Point(0, loopsLowered_));
}

// Returns true only when a doll was seized, and callers then skip their own movement. The first
// change of direction is made at once, without waiting for update().
bool HXSmokeMonster::checkForBodyToCatch(Point p) {
    if (!catcher_.catchAt(p, false)) return false;
    ++catches_;
    setCurrentState(kStateHolding);
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXSmokeMonster::releaseCatchedBody),
                                         HXCharacterCatcher::kHoldTime);
    changeDirectionOfCatchedBody();
    if (HXGlobalStatistic* s = HXGlobalStatistic::sharedStatistic())
        s->missionsManager().postMessageWithInfo("SmokeMonster_catchGrumbo", nullptr);
    return true;
}

void HXSmokeMonster::changeDirectionOfCatchedBody() { catcher_.changeDirection(); }

void HXSmokeMonster::releaseCatchedBody(float) {
    // This runs from the timer, from update() when the catch is no longer alive, and from the
    // controller. Unscheduling first keeps a timer left from this hold from cutting a later one
    // short. The state changes last, while it still reads as holding, which the idle entry relies
    // on for its clock.
    NSObjectScheduling::unschedule(this, schedule_selector(HXSmokeMonster::releaseCatchedBody));
    catcher_.release();
    setCurrentState(kStateIdle);
}
