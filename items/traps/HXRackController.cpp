/*
 * Turns touches into the rack's two stages: first a finger drags a chain's end on a mouse joint
 * until a limb is in reach, then, once every chain is clamped, a finger turns the wheel.
 * touchesMoved passes each change of angle to turnWheel, which moves the holders, softens the
 * doll's joints and at the limit calls breakGrumbo. Tearing runs through gameWillResetObjects, and
 * restoreGrumbo ends it, from a timer or the destructor. isAllChainsConnected_ and isGrumboBroken_
 * decide what a touch may do. Touches come in points and bodies in metres, so HXPTMRatio converts
 * between them.
 */
#include "items/traps/HXRackController.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboActionSleep.h"
#include "character/HXGrumboFace.h"
#include "character/HXGrumboSpeech.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXPhysicsWorld.h"
#include "damage/HXStinkyGasEffect.h"
#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"

GRUMBO_REGISTER_CLASS(HXRackController, HXGameItemController);

// Static, so it is shared by all racks; touchesBegin sets it afresh before a wheel drag measures
// from it.
Point HXRackController::lastWheelTouch_;

namespace {
constexpr const char* kRackMoveSound = "vise_move.wav";
constexpr int kWheelZ = 1000;
// init bans this action and the destructor lifts the ban, so both must use the same number.
constexpr int kRackRunningBan = 7;
// Does nothing when the doll or its face is missing, so callers need no check of their own.
void setDollMood(int mood) {
    if (NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter())
        if (HXGrumboFace* face = g->face()) face->setMood(mood);
}
}  // namespace

bool HXRackController::init() {
    if (!HXGameItemController::init()) return false;
    const float w = HXWorldSize.x, h = HXWorldSize.y;
    // Each pair is the holder, then the connector, in metres. Holders sit 1 m outside the field on
    // both axes; connectors start 23 or 24 m lower.
    const b2Vec2 places[4][2] = {{{-1, -1}, {-1, -24}},
                                 {{w + 1, -1}, {w + 1, -24}},
                                 {{-1, h + 1}, {-1, h - 23}},
                                 {{w + 1, h + 1}, {w, h - 23}}};
    for (const auto& p : places) {
        auto chain = make<HXRackChain>();
        // A chain that fails to set up is left out, so chains_ may hold fewer than four, and
        // chainConnected then waits only for those present.
        if (chain->initWithHolderPosConnectorPos(p[0], p[1])) chains_.push_back(chain);
    }
    wheel_ = make<HXRackWheel>();
    if (!wheel_->init()) wheel_ = nullptr;
    // The wheel is a child of the layer, not of this controller, so removeAllChildrenWithCleanup
    // does not reach it and the destructor has to remove it separately.
    if (wheel_)
        if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(wheel_.get(), kWheelZ);
    if (NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter()) {
        if (HXStinkyGasEffect* gas = g->stinkyGasEffect()) gas->resetGasAmount();
        if (HXGrumboActionManager* actions = g->actionManager()) actions->banRandomAction(kRackRunningBan);
    }
    scheduleUpdate();
    // The callback holds a bare this, so the entry must not outlive the controller.
    dumpEntry_ = StateDumpEntry("traps", "rack", [this] { return dumpJson(); });
    return true;
}

HXRackController::~HXRackController() {
    // Drops the dump callback first, before the state it reads is taken apart.
    dumpEntry_ = StateDumpEntry();
    resetGrumboJointsForLengthFrequency(0.156f, -1);
    // If the doll is still torn, his joints are rebuilt now instead of waiting for the delayed
    // call. This needs chains_ and wheel_, so it comes before they are released.
    if (isGrumboBroken_) restoreGrumbo();
    dropMovingJoint();
    removeAllChildrenWithCleanup(true);
    setDollMood(2);
    if (NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter())
        if (HXGrumboActionManager* actions = g->actionManager()) actions->disbanRandonAction(kRackRunningBan);
    if (wheel_) {
        // A raised wheel slides down and then removes itself, which its place in the layer lets it
        // do after this controller is gone. Otherwise it is taken out at once.
        if (isAllChainsConnected_)
            wheel_->hideWheelWithRemove(true);
        else
            wheel_->removeHideWheel();
    }
    // A chain's scheduled update holds it: it stops first, so that letting it go takes its weld,
    // bodies and picture with it.
    for (const Ptr<HXRackChain>& chain : chains_) NSObjectScheduling::unscheduleAllSelectors(chain.get());
    chains_.clear();
    if (soundPlaying_) stopLoopedSound(kRackMoveSound);
}

float HXRackController::wheelRotation() const {
    return wheel_ && wheel_->wheelSprite() ? wheel_->wheelSprite()->rotation() : 0.0f;
}

void HXRackController::update(float dt) {
    // turnWheel sets the timer to 0.1 s on each accepted turn, so the loop stops shortly after a
    // held finger stops turning the wheel.
    if (currentTouch_ && isAllChainsConnected_ && moveSoundTimer_ <= 0 && soundPlaying_) {
        stopLoopedSound(kRackMoveSound);
        soundPlaying_ = false;
    }
    moveSoundTimer_ -= dt;
}

// ---- chains --------------------------------------------------------------------------------

HXRackChain* HXRackController::getChainForPosition(Point p) const {
    // No chain can be taken while the doll is torn; restoreGrumbo lifts this.
    if (isGrumboBroken_) return nullptr;
    const b2Vec2 m(p.x / HXPTMRatio, p.y / HXPTMRatio);
    HXRackChain* best = nullptr;
    float bestD = 0;
    for (const Ptr<HXRackChain>& c : chains_) {
        if (c->isChainConnectedToGrumbo() || !c->holderBody()) continue;
        // Distance is measured to the holder at the corner, not to the hanging end. On a tie the
        // earlier chain stays chosen.
        const float d = (c->holderBody()->GetPosition() - m).Length();
        if (!best || d < bestD) {
            best = c.get();
            bestD = d;
        }
    }
    return best;
}

bool HXRackController::checkGrumboPartForConnection(b2Body* part, Point p) const {
    if (!part) return false;
    const b2Vec2 m(p.x / HXPTMRatio, p.y / HXPTMRatio);
    return (part->GetPosition() - m).Length() < kClampReach;
}

b2Body* HXRackController::getFittestGrumboPart(Point p) const {
    NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter();
    if (!g) return nullptr;
    // Returns the first free limb in this order that is within reach, not the nearest one. Limbs
    // already chained are skipped, so two chains can't take the same limb.
    for (int index : {kGrumboPartLeftArm, kGrumboPartRightArm, kGrumboPartLeftLeg, kGrumboPartRightLeg}) {
        if (connectedGrumboParts_[index]) continue;
        b2Body* part = g->getPartBodyForType(index);
        if (checkGrumboPartForConnection(part, p)) return part;
    }
    return nullptr;
}

void HXRackController::takeChain(HXRackChain* chain, Point p) {
    b2Body* c = chain->connectedBody();
    if (!c || !HXGroundBody) return;
    HXAudioPlayer::sharedPlayer()->playSingleSound("take_chain.wav");
    const b2Transform was = c->GetTransform();
    const b2Vec2 m(p.x / HXPTMRatio, p.y / HXPTMRatio);
    // Box2D fixes a mouse joint's anchor on the body from the target and the body's transform at
    // creation. Placing the connector at the finger for that moment puts the anchor at its origin;
    // the old transform is then put back and the joint pulls the origin to the finger. Without
    // this, a connector 4 m away would be held by a point 4 m off its origin.
    c->SetTransform(m, 0);
    b2MouseJointDef md;
    md.bodyA = HXGroundBody;
    md.bodyB = c;
    md.target = m;
    md.maxForce = c->GetMass() * 3000;
    b2SetFrequencyAndDampingRatio(md, 30, 0.7f);
    HXPhysicsWorld* world = HXPhysicsWorld::owning(c->GetWorld());
    // The joint goes through the physics wrapper where one owns the world, and straight to Box2D
    // otherwise; dropMovingJoint makes the same choice.
    movingJoint_ = static_cast<b2MouseJoint*>(world ? world->createJoint(md) : c->GetWorld()->CreateJoint(&md));
    c->SetTransform(was.p, was.q.GetAngle());
}

// Can be called at any time, also with no joint held. Box2D destroys a body's joints along with
// the body, so the stored pointer may be stale: it is only compared with the world's live joints
// and is destroyed only if found.
void HXRackController::dropMovingJoint() {
    b2Joint* j = movingJoint_;
    movingJoint_ = nullptr;
    if (!j || !HXWorld) return;
    for (b2Joint* k = HXWorld->GetJointList(); k; k = k->GetNext())
        if (k == j) {
            if (HXPhysicsWorld* world = HXPhysicsWorld::owning(HXWorld))
                world->destroyJoint(j);
            else
                HXWorld->DestroyJoint(j);
            return;
        }
}

void HXRackController::touchesBegin(const QKTouchSet& touches) {
    // One finger at a time: further touches are ignored until the tracked one ends or is given up.
    if (currentTouch_ || touches.empty()) return;
    currentTouch_ = touches.front();
    const Point p = HXGameLayer::touchLocation(currentTouch_.get());
    currentChain_ = getChainForPosition(p);
    if (currentChain_) takeChain(currentChain_, p);
    // With every chain clamped, getChainForPosition has found none, so the touch can only be for
    // the wheel. Beyond 6 m from its centre the touch is given up, leaving the next one free to
    // try.
    if (isAllChainsConnected_) {
        const Point w = wheel_ && wheel_->wheelSprite() ? wheel_->wheelSprite()->position() : Point(0, 0);
        if (std::hypot(p.x - w.x, p.y - w.y) < kWheelReach * HXPTMRatio)
            lastWheelTouch_ = p;
        else
            currentTouch_ = nullptr;
    }
}

void HXRackController::touchesMoved(const QKTouchSet& touches) {
    if (!currentTouch_ || isGrumboBroken_) return;
    bool ours = false;
    for (const Ptr<QKTouch>& t : touches) ours = ours || t == currentTouch_;
    if (!ours) return;
    const Point p = HXGameLayer::touchLocation(currentTouch_.get());
    if (currentChain_) {
        // The joint can be null here, since takeChain gives up without a connector or a ground
        // body.
        if (movingJoint_) movingJoint_->SetTarget(b2Vec2(p.x / HXPTMRatio, p.y / HXPTMRatio));
        if (b2Body* part = getFittestGrumboPart(p)) {
            NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter();
            // The weld must be made before chainConnected, which clears currentChain_ and
            // currentTouch_. The finger therefore has to touch again to take the next chain.
            currentChain_->connectToGrumboPart(part);
            if (g)
                if (HXGrumboActionManager* actions = g->actionManager())
                    if (dynamic_cast<HXGrumboActionSleep*>(actions->currentAction())) actions->stopCurrentAction();
            const int index = g ? g->getPartTypeForBodyPart(part) : -1;
            chainConnected();
            // The index is -1 without a doll, and the array has six slots, so both ends are
            // checked.
            if (index >= 0 && index < 6) connectedGrumboParts_[index] = true;
        }
        lastWheelTouch_ = p;
        return;
    }
    if (isAllChainsConnected_) {
        const float a0 = calculateRelativeAngleForPos(lastWheelTouch_);
        float a1 = calculateRelativeAngleForPos(p);
        // The angle repeats every half turn, so passing the height of the wheel's centre makes it
        // jump. From 89 to 271 the difference is 182, a1 becomes 91, and the wheel turns by 2
        // degrees.
        if (std::abs(static_cast<int>(a0 - a1)) >= 181) a1 += a0 > 180 ? 180.0f : -180.0f;
        turnWheel(a1 - a0);
    }
    lastWheelTouch_ = p;
}

// Takes a turn whole or not at all. The fraction is cut before comparing, so 49.9 passes and 50
// does not; a turn that would bring the wheel to 0 or below is refused, so at 10 degrees a step of
// -10 changes nothing.
void HXRackController::turnWheel(float d) {
    if (!isAllChainsConnected_ || isGrumboBroken_ || !wheel_ || !wheel_->wheelSprite()) return;
    if (std::abs(static_cast<int>(d)) > kMaxStep || !(wheelRotation() + d > 0)) return;
    if (moveSoundTimer_ <= 0 || !soundPlaying_) {
        playLoopedSound(kRackMoveSound);
        soundPlaying_ = true;
    }
    moveSoundTimer_ = 0.1f;
    const float r = wheelRotation() + d;
    wheel_->wheelSprite()->setRotation(r);
    NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter();
    if (r > kGroanFrom && r < kGroanTo && g)
        if (HXGrumboSpeech* speech = g->speech())
            speech->playGrumboSound("Voice_Stretching" + std::to_string(Random::range(0, 2)) + ".wav");
    // breakGrumbo frees the chains and sets isGrumboBroken_, so the check further down returns
    // before the holders are moved again.
    if (r > kTearAt) {
        stopLoopedSound(kRackMoveSound);
        soundPlaying_ = false;
        breakGrumbo();
    }
    // An accepted turn is under 50 degrees, so a wheel at 450 or less can't jump over this window:
    // 449 + 49.9 gives 498.9. Turning back does not undo the softening; gameWillResetObjects does.
    if (r > kSoftFrom && r < kSoftTo) resetGrumboJointsForLengthFrequency(0.2f, 2);
    if (isGrumboBroken_) return;
    for (const Ptr<HXRackChain>& c : chains_) c->moveHolderBodyForDiff(d);
}

void HXRackController::chainConnected() {
    HXAudioPlayer::sharedPlayer()->playSingleSound("take_chain.wav");
    if (currentChain_) currentChain_->setIsChainConnectedToGrumbo(true);
    // The weld now holds the connector, so the finger's joint must go or it would keep pulling the
    // limb to its last target.
    dropMovingJoint();
    currentTouch_ = nullptr;
    currentChain_ = nullptr;
    // Starts false for an empty list, so a rack without chains never raises its wheel.
    bool all = !chains_.empty();
    for (const Ptr<HXRackChain>& c : chains_) all = all && c->isChainConnectedToGrumbo();
    isAllChainsConnected_ = all;
    if (all) {
        if (wheel_) wheel_->showWheel();
        setDollMood(0);
        if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic())
            stats->missionsManager().postMessageWithInfo("Grumbo_chained", nullptr);
    }
}

// Degrees around the point (6, 6.3) m, where showWheel leaves the wheel: 0 straight below, 90
// straight left, growing clockwise. Because atan sees only the ratio, opposite points share a
// value: offsets (1, 1) and (-1, -1) both give 45. The zero cases come first to keep dy = 0 out of
// the division.
float HXRackController::calculateRelativeAngleForPos(Point p) const {
    const float dx = 6 * HXPTMRatio - p.x, dy = 6.3f * HXPTMRatio - p.y;
    if (dx == 0) return dy < 0 ? 180.0f : 0.0f;
    if (dy == 0) return dx < 0 ? 270.0f : (dx > 0 ? 90.0f : 0.0f);
    float a = std::atan(dx / dy) * 57.29578f;
    if (a < 0) a += 360;
    return a;
}

void HXRackController::touchesEnded(const QKTouchSet& touches) {
    if (!currentTouch_) return;
    for (const Ptr<QKTouch>& t : touches)
        if (t == currentTouch_) {
            // Letting go before a limb is reached only drops the mouse joint; the connector stays
            // unclamped and its chain can be taken again.
            currentTouch_ = nullptr;
            currentChain_ = nullptr;
            dropMovingJoint();
            lastWheelTouch_ = Point(0, 0);
            stopLoopedSound(kRackMoveSound);
            soundPlaying_ = false;
            return;
        }
}

// ---- stretching and tearing ----------------------------------------------------------------

void HXRackController::resetGrumboJointsForLengthFrequency(float length, float hz) {
    NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter();
    if (!g) return;
    softLength_ = length;
    const float f = hz < 0 ? NewGrumbo::kJointFrequency : hz;
    for (int part : {kGrumboPartRightArm, kGrumboPartLeftArm, kGrumboPartRightLeg, kGrumboPartLeftLeg})
        for (int which = 0; which < 2; ++which)
            if (b2DistanceJoint* j = g->partJoint(part, which)) {
                j->SetLength(length);
                b2SetFrequencyAndDampingRatio(j, f, NewGrumbo::kJointDamping);
            }
}

void HXRackController::breakGrumbo() {
    if (isGrumboBroken_) return;
    NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter();
    HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic();
    // The reward position is read before the limbs are flung, with the world's centre as fallback
    // when there is no doll.
    const b2Vec2 at = g && g->body() ? g->body()->GetPosition() : b2Vec2(HXWorldCenter.x, HXWorldCenter.y);
    if (stats) {
        stats->missionsManager().postMessageWithInfo("Execution", nullptr);
        stats->missionsManager().postMessageWithInfo("Grumbo_In_Rack", nullptr);
        const unsigned level = stats->itemGradeManager().levelForDefinitionName(itemName());
        stats->addMoneyWithLevelAtPosition(kMoney, level, at);
        stats->addBlitzPoints(kMoney);
        stats->powerUpManager().addExperienceAtPosition(2, at);
        stats->experienceManager().increaseExperienceBy(2);
    }
    ++tears_;
    setDollMood(1);
    if (g) {
        g->knockOut(kKnockOut);
        g->destroyArmJoints();
        g->destroyLegJoints();
    }
    // Lets go of the limbs before the impulses below, so that connectors and limbs can fly apart.
    gameWillResetObjects();
    for (const Ptr<HXRackChain>& c : chains_) {
        b2Body* con = c->connectedBody();
        // The impulse grows with the distance to the holder: a connector 20 m away gets 200,
        // directed at its corner.
        if (con && c->holderBody() && con->GetType() == b2_dynamicBody)
            con->ApplyLinearImpulse(10 * (c->holderBody()->GetPosition() - con->GetPosition()), con->GetPosition(), true);
    }
    if (g) {
        const struct {
            int part;
            b2Vec2 impulse;
        } flings[] = {{kGrumboPartLeftArm, {-1000, 1000}},
                      {kGrumboPartLeftLeg, {-1000, -1000}},
                      {kGrumboPartRightArm, {1000, 1000}},
                      {kGrumboPartRightLeg, {1000, -1000}}};
        for (const auto& f : flings)
            if (b2Body* b = g->getPartBodyForType(f.part); b && b->GetType() == b2_dynamicBody)
                b->ApplyLinearImpulse(f.impulse, b->GetPosition(), true);
    }
    // From here until restoreGrumbo runs, chains can't be taken and the wheel can't be turned.
    isGrumboBroken_ = true;
    runSelectorAfterDelay(this, callfunc_selector(HXRackController::restoreGrumbo), kRestoreDelay);
    HXAudioPlayer::sharedPlayer()->playSingleSound("cloth_tear.wav");
}

void HXRackController::restoreGrumbo() {
    // Makes a second call harmless, as both the timer and the destructor may come here.
    if (!isGrumboBroken_) return;
    if (NewGrumbo* g = HXGlobalGameObjectsCache::sharedMainCharacter()) g->initGrumboJoints();
    isGrumboBroken_ = false;
    if (wheel_ && wheel_->wheelSprite()) wheel_->wheelSprite()->setRotation(0);
    for (const Ptr<HXRackChain>& c : chains_) c->resetPosition();
    setDollMood(1);
}

// Returns the rack to its unchained state; breakGrumbo uses it too. The wheel is lowered but kept,
// so that showWheel can raise it again.
void HXRackController::gameWillResetObjects() {
    for (const Ptr<HXRackChain>& c : chains_) c->freeGrumbo();
    connectedGrumboParts_.fill(false);
    dropMovingJoint();
    currentTouch_ = nullptr;
    currentChain_ = nullptr;
    // Must come before the flag is cleared, since only a raised wheel is to be lowered.
    if (isAllChainsConnected_ && wheel_) wheel_->hideWheelWithRemove(false);
    isAllChainsConnected_ = false;
    resetGrumboJointsForLengthFrequency(0.156f, -1);
    setDollMood(2);
}

nlohmann::json HXRackController::dumpJson() const {
    nlohmann::json j;
    j["wheel"] = wheelRotation();
    j["allChained"] = isAllChainsConnected_;
    j["torn"] = isGrumboBroken_;
    j["tears"] = tears_;
    j["dragging"] = currentChain_ != nullptr;
    j["jointLength"] = softLength_;
    nlohmann::json parts = nlohmann::json::array();
    for (bool b : connectedGrumboParts_) parts.push_back(b);
    j["chainedParts"] = parts;
    nlohmann::json chains = nlohmann::json::array();
    for (const Ptr<HXRackChain>& c : chains_) {
        nlohmann::json cj;
        cj["connected"] = c->isChainConnectedToGrumbo();
        cj["restoring"] = c->isRestoringPosition();
        // Positions are in metres, and the key is left out when the body does not exist.
        if (c->holderBody()) cj["holder"] = {c->holderBody()->GetPosition().x, c->holderBody()->GetPosition().y};
        if (c->connectedBody()) cj["end"] = {c->connectedBody()->GetPosition().x, c->connectedBody()->GetPosition().y};
        chains.push_back(cj);
    }
    j["chains"] = chains;
    return j;
}
