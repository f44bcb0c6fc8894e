/*
 * Flies one wasp as a state machine: update runs the handler of the current state, and
 * setCurrentState prepares the data that the next handler needs. A countdown in the swarm or while
 * wandering starts a sting, which passes through attack and hold back to wandering. The flight to
 * the head ends in a delayed bite, and the flight to the hive ends in the swarm. waspTarget_ is
 * shared and changes meaning with the state: a stage point when wandering or homing, an offset on
 * the doll's part when stinging or biting.
 */
#include "items/creatures/HXWasp.h"

#include <algorithm>
#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXGameLayer.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXGlobalStatistic.h"
#include "damage/HXBruise.h"
#include "damage/HXFreezeEffect.h"
#include "damage/HXStingHelper.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKDirector.h"
#include "platform/Clock.h"

namespace {
float distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Asks the cache first and falls back to the doll's own accessor when there is no cache or it
// holds no main character.
NewGrumbo* mainDoll() {
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    NewGrumbo* g = registry ? registry->getMainCharacter() : nullptr;
    return g ? g : NewGrumbo::mainCharacter();
}

// A doll that is knocked out or has frozen parts is left alone; having no freeze effect at all
// counts as not frozen.
bool canBeHurt(NewGrumbo* g) {
    if (!g || g->isKnockedOut()) return false;
    HXFreezeEffect* freeze = g->existingFreezeEffect();
    return !(freeze && freeze->isGrumboHasEffectedParts());
}

// Two equal and opposite turns of 0.02 s, so each 0.04 s cycle ends at the angle where it began
// and the wing does not drift. The sign of the first turn sets the direction, which lets the two
// wings beat against each other.
Ptr<QKAction> flap(float first) {
    auto one = QKRotateBy::actionWithDurationAngle(0.02f, first);
    auto two = QKRotateBy::actionWithDurationAngle(0.02f, -first);
    return QKRepeatForever::actionWithAction(QKSequence::actionOneTwo(one.get(), two.get()).get());
}
}  // namespace

HXWasp::HXWasp() = default;

HXWasp::~HXWasp() {
    newSting_ = nullptr;
    delegate_ = nullptr;
    // The node hangs on the game layer, not on this object, so it has to be taken off explicitly
    // or the picture would outlive the wasp.
    if (wasp_) wasp_->removeFromParentWithCleanup();
}

bool HXWasp::initWithBathNodePosition(QKSpriteBatchNode*, Point position) {
    const float s = qkContentScaleFactor();
    wasp_ = QKNode::node();
    driftNode_ = QKNode::node();
    driftNode_->setPosition(Point(0, 2 * s));
    driftNode_->setRotation(315);
    wasp_->addChild(driftNode_.get());
    auto frame = [](const char* name) {
        Ptr<QKSprite> sp = QKSprite::spriteWithSpriteFrameName(name);
        if (!sp) {
            // A missing frame yields an empty sprite instead of null, so the setup below can use
            // the result unchecked.
            sp = make<QKSprite>();
        }
        return sp;
    };
    waspSprite_ = frame("Wasps3.png");
    waspSprite_->setAnchorPoint(Point(0.9f, 0.25f));
    driftNode_->addChildZ(waspSprite_.get(), 2);
    wing1_ = frame("Wasps2.png");
    wing2_ = frame("Wasps1.png");
    const Size body = waspSprite_->contentSize();
    for (QKSprite* w : {wing1_.get(), wing2_.get()}) {
        // The wings are children of the body sprite, so their place is given as fractions of its
        // size and follows it when it moves.
        w->setPosition(Point(0.9f * body.width, 0.8f * body.height));
        w->setAnchorPoint(Point(0.2f, 1.0f));
        waspSprite_->addChild(w);
    }
    setPosition(position);
    wasp_->setPosition(position);
    startWingsAnimation();
    setCurrentState(kStateInSwarm);
    // Whole seconds, 0 to 9 at scale 1 and 0 to 14 otherwise, so that wasps do not all sting
    // together. A draw of 0 makes the first update with a positive dt try at once.
    timeToSting_ = static_cast<float>(Random::next32() % (s == 1 ? 10u : 15u));
    holdingTime_ = 0;
    isTrackHive_ = false;
    wasp_->setFlipRelativeX(true);
    if (HXGameLayer* layer = HXGameLayer::sharedLayer()) layer->addChildZ(wasp_.get(), kNodeZ);
    scheduleUpdate();
    return true;
}

void HXWasp::startWingsAnimation() {
    if (wing1_) wing1_->runAction(flap(30).get());
    if (wing2_) wing2_->runAction(flap(-30).get());
}

void HXWasp::stopWingAnimation() {
    for (QKSprite* w : {wing1_.get(), wing2_.get()}) {
        if (!w) continue;
        w->stopAllActions();
        // The flapping may be cut off in mid-swing, so the wing is turned back to its rest angle.
        w->runAction(QKRotateTo::actionWithDurationAngle(0.05f, 0).get());
    }
}

QKSprite* HXWasp::headSprite() const {
    NewGrumbo* g = NewGrumbo::mainCharacter();
    return g ? g->getMainSpriteForPart(g->head()) : nullptr;
}

// Setting the current state again does nothing, so the entry work below, with its random draws,
// happens once per real change.
void HXWasp::setCurrentState(int state) {
    if (state == currentState_) return;
    currentState_ = state;
    switch (state) {
        case kStateWander:
            // Cleared before the new target is drawn, because getNewTarget may set the flag again.
            isTrackHive_ = false;
            getNewTarget();
            break;
        case kStateToHive:
            // A draw of 0.5 gives a delay of 0.1 s; a draw of 0.5 for the speed gives 1.5 times
            // the flight speed. Each wasp thus comes home at its own pace.
            hiveDelay_ = Random::unit() / 5;
            speedToHive_ = kFlightSpeed * qkContentScaleFactor() * (0.5f + 2 * Random::unit());
            isTrackHive_ = true;
            break;
        case kStateToHead: {
            QKSprite* head = headSprite();
            // The angle is measured from the y axis, as the sine goes to x. With a draw of 0, a
            // wasp to the right of the head gets the offset (0.707K, 0.707K) and one to the left
            // gets (-0.707K, -0.707K), so it lands on its own side.
            float base = 5 * kAnglePi / 4;
            if (head && wasp_ && head->position().x < wasp_->position().x) {
                wasp_->setFlipRelativeX(false);
                base = kAnglePi / 4;
            } else if (wasp_) {
                wasp_->setFlipRelativeX(true);
            }
            const float angle = base + Random::unit() * kAnglePi / 4;
            const float K = 0.53125f * 2.9f * 0.75f * HXPTMRatio;
            waspTarget_ = Point(K * std::sin(angle), K * std::cos(angle));
            break;
        }
        default:
            break;
    }
}

void HXWasp::setNewPos(Point p) {
    setPosition(p);
    if (wasp_) wasp_->setPosition(p);
}

// Ignored unless the wasp is tracking the hive, so that a moving hive does not overwrite a wander
// target.
void HXWasp::setHivePosition(Point p) {
    if (isTrackHive_) waspTarget_ = p;
}

void HXWasp::faceStep(Point step) {
    if (wasp_) wasp_->setFlipRelativeX(step.x > 0);
}

// Returns true once the goal is within the arrival radius, without moving; otherwise moves speed ·
// dt towards it and returns false. The arrival test comes first and so also keeps the division
// away from a zero distance.
bool HXWasp::moveToTargetForUpdateTimeWithSpeed(Point goal, float dt, float speed) {
    const Point at = wasp_ ? wasp_->position() : position();
    const float d = distance(at, goal);
    if (d <= kArrival * qkContentScaleFactor()) return true;
    const Point step = (goal - at) * (speed * dt / d);
    setNewPos(at + step);
    // On the way to the head the facing was chosen on entering the state and must stay.
    if (currentState_ != kStateToHead) faceStep(step);
    return false;
}

void HXWasp::update(float dt) {
    // flyAway can drop the last outside reference during this call; this one keeps the object
    // alive until all handlers have been tried.
    Ptr<HXWasp> keep(this);
    lastHandlers_.clear();
    if (currentState_ == kStateInSwarm || currentState_ == kStateWander) {
        timeToSting_ -= dt;
        if (timeToSting_ < 0) {
            // Renewed before the attempt, so a failed one waits another 5 to 9 s at scale 1, or 7
            // to 13 s otherwise.
            timeToSting_ = qkContentScaleFactor() == 1 ? static_cast<float>(5 + Random::next32() % 5) : static_cast<float>(7 + Random::next32() % 7);
            ckeckBodyToSting();
        }
    }
    // The state is compared when each handler's turn comes, so the order below matters. A hold
    // that ends goes on to wander in the same frame, while an attack that lands starts holding
    // only in the next.
    auto run = [this, dt](int state, void (HXWasp::*handler)(float)) {
        if (currentState_ != state) return;
        lastHandlers_.push_back(state);
        (this->*handler)(dt);
    };
    run(kStateHold, &HXWasp::holdingGrumboPos);
    run(kStateAttack, &HXWasp::atackTarget);
    run(kStateWander, &HXWasp::moveToTarget);
    if (currentState_ == kStateToHive) isTrackHive_ = true;
    run(kStateToHive, &HXWasp::moveToHive);
    run(kStateToHead, &HXWasp::biteHead);
    run(kStateAway, &HXWasp::flyAway);
    run(kStateAtHead, &HXWasp::holdTargetPosition);
}

// ---- stinging ------------------------------------------------------------------------------

void HXWasp::ckeckBodyToSting() {
    // Every early return leaves the state unchanged, so the wasp carries on as before until the
    // countdown runs out again.
    NewGrumbo* g = mainDoll();
    if (!canBeHurt(g)) return;
    targetSprite_ = nullptr;
    targetBody_ = nullptr;
    waspTarget_ = Point(0, 0);
    b2Body* trunk = g->body();
    if (!trunk) return;
    const Point at = wasp_ ? wasp_->position() : position();
    const Point centre(trunk->GetWorldCenter().x * HXPTMRatio, trunk->GetWorldCenter().y * HXPTMRatio);
    if (distance(at, centre) >= kStingReach * qkContentScaleFactor()) return;
    // The legs and arms get 10 in 100 each, the trunk 30 and the head 30; r = 55 picks the trunk.
    // The factor scales how far from the part's centre the sting may sit.
    const unsigned r = Random::next32() % 100;
    int part;
    float factor;
    if (r < 10) part = kGrumboPartLeftLeg, factor = 0.26f;
    else if (r < 20) part = kGrumboPartRightLeg, factor = 0.26f;
    else if (r < 30) part = kGrumboPartLeftArm, factor = 0.27f;
    else if (r < 40) part = kGrumboPartRightArm, factor = 0.27f;
    else if (r < 70) part = kGrumboPartBody, factor = 0.58f;
    else part = kGrumboPartHead, factor = 0.53125f;
    b2Body* body = g->getPartBodyForType(part);
    if (!body) return;
    const GameObjectData* data = HXBodyData(body);
    targetSprite_ = data ? dynamic_cast<QKSprite*>(data->sprite) : nullptr;
    targetBody_ = body;
    // For the head, a draw of 0.5 gives 0.53125 · 2.9 · 0.5 = 0.77 m, converted to points.
    const float radius = factor * 2.9f * Random::unit() * HXPTMRatio;
    const float angle = Random::between(-kAnglePi, kAnglePi);
    waspTarget_ = Point(radius * std::cos(angle), radius * std::sin(angle));
    setCurrentState(kStateAttack);
    newSting_ = nullptr;
    if (HXStingHelper* helper = HXStingHelper::sharedHelper()) newSting_ = helper->placeStingOnBodyInPosition(body, waspTarget_);
}

void HXWasp::atackTarget(float dt) {
    QKSprite* target = targetSprite_.get();
    // The sting's position is in the target sprite's space, so the goal is worked out anew each
    // frame and follows a doll that moves or turns.
    const Point goal = target && newSting_ ? target->convertToWorldSpaceAR(newSting_->position()) : Point(0, 0);
    const Point at = wasp_ ? wasp_->position() : position();
    const float d = distance(at, goal);
    const float s = qkContentScaleFactor();
    if (d > kArrival * s) {
        const Point step = (goal - at) * (static_cast<float>(static_cast<int>(kAttackSpeed * s)) * dt / d);
        setNewPos(at + step);
        faceStep(step);
        return;
    }
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound(kStingSound);
    // Leaving the attack state here makes the sound, damage, money and bruise happen once per
    // sting.
    setCurrentState(kStateHold);
    NewGrumbo* g = mainDoll();
    if (g) g->applyDamageFromElementCategory(5, "");
    if (HXGlobalStatistic* st = HXGlobalStatistic::sharedStatistic()) st->addMoneyWithLevel(0.4f, 0);
    NewGrumbo* main = NewGrumbo::mainCharacter();
    if (main && target) {
        const Point p = target->position();
        // The physics world works in metres, so the sprite's position in points is divided by the
        // ratio.
        if (b2Body* near = main->getNearestGrumboPart(b2Vec2(p.x / HXPTMRatio, p.y / HXPTMRatio)))
            HXBruise::placeSpotOnGrumboPartGrumboDamage(HXBodyData(near), main, 200);
    }
}

void HXWasp::holdingGrumboPos(float dt) {
    holdingTime_ += dt;
    // The clock is reset on leaving, so the next sting gets its full hold.
    if (holdingTime_ >= kHoldTime) {
        holdingTime_ = 0;
        setCurrentState(kStateWander);
        return;
    }
    QKSprite* target = targetSprite_.get();
    // With nothing to follow the wasp stays where it is, but the hold time above still runs out.
    if (!target || !newSting_ || !waspSprite_) return;
    const Size size = waspSprite_->contentSize();
    const Point on = target->convertToWorldSpace(newSting_->position());
    setNewPos(on + Point(waspSprite_->flipX() ? -size.width / 2 : size.width / 2, size.height / 2));
}

// ---- wandering and the way back ------------------------------------------------------------

void HXWasp::moveToTarget(float dt) {
    const float s = qkContentScaleFactor();
    const Point at = wasp_ ? wasp_->position() : position();
    const float d = distance(at, waspTarget_);
    if (d <= kArrival * s) {
        getNewTarget();
        return;
    }
    const Point step = (waspTarget_ - at) * (static_cast<float>(static_cast<int>(kWanderSpeed * s)) * dt / d);
    setNewPos(at + step);
    faceStep(step);
}

void HXWasp::getNewTarget() {
    // In 9 cases of 100 the wasp turns to the hive while still wandering: the old target stays
    // until setHivePosition supplies the hive's place.
    if (Random::next32() % 100 >= 91) {
        isTrackHive_ = true;
        return;
    }
    const Point at = wasp_ ? wasp_->position() : position();
    auto offset = [] {
        // The cast to int comes before the subtraction, since an unsigned value below 25 would
        // wrap round. The offsets run from -25 to 24 at scale 1 and from -50 to 49 otherwise.
        return qkContentScaleFactor() == 1 ? static_cast<float>(static_cast<int>(Random::next32() % 50) - 25)
                            : static_cast<float>(static_cast<int>(Random::next32() % 100) - 50);
    };
    const float dx = offset();
    const float dy = offset();
    // Clamped to the world, so wandering cannot lead off the stage.
    waspTarget_ = Point(std::clamp(at.x + dx, 0.0f, HXWorldSize.x * HXPTMRatio),
                        std::clamp(at.y + dy, 0.0f, HXWorldSize.y * HXPTMRatio));
}

void HXWasp::moveToHive(float dt) {
    hiveDelay_ -= dt;
    const Point at = wasp_ ? wasp_->position() : position();
    const float d = distance(at, waspTarget_);
    if (d > kArrival * qkContentScaleFactor()) {
        // Not divided by the distance, unlike the other flights: each frame covers a share of what
        // is left, so the wasp slows down as it nears the hive.
        const Point step = (waspTarget_ - at) * (dt * speedToHive_ / (3 * HXPTMRatio));
        setNewPos(at + step);
        // Arrival alone is not enough: the wasp waits at the hive until the delay drawn on entry
        // has also run out.
        faceStep(step);
    } else if (hiveDelay_ < 0) {
        setCurrentState(kStateInSwarm);
        isTrackHive_ = false;
    }
}

// ---- the head and away ---------------------------------------------------------------------

void HXWasp::biteHead(float dt) {
    QKSprite* head = headSprite();
    const Point goal = head ? head->convertToWorldSpace(waspTarget_) : Point(0, 0);
    if (!moveToTargetForUpdateTimeWithSpeed(goal, dt, kFlightSpeed * qkContentScaleFactor())) return;
    if (driftNode_) driftNode_->stopAllActions();
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound(kStingSound);
    holdingTime_ = -1000;
    targetSprite_ = head;
    // Ends this handler's turns, so the landing is reported and the bite scheduled once;
    // holdTargetPosition takes over from here.
    setCurrentState(kStateAtHead);
    if (delegate_) delegate_->waspDidLandOnGrumbo();
    // The bite follows 0.4 s after the landing, so the delegate hears of the two separately.
    auto wait = QKDelayTime::actionWithDuration(0.4f);
    auto bite = QKCallFunc::actionWithTargetSelector(this, callfunc_selector(HXWasp::didBite));
    runAction(QKSequence::actionOneTwo(wait.get(), bite.get()).get());
}

void HXWasp::didBite() {
    if (delegate_) delegate_->waspDidBiteGrumbo();
    // Cleared first, so that no older sting is kept when there is no head or helper.
    newSting_ = nullptr;
    NewGrumbo* g = NewGrumbo::mainCharacter();
    b2Body* head = g ? g->head() : nullptr;
    if (head)
        if (HXStingHelper* helper = HXStingHelper::sharedHelper()) {
            newSting_ = helper->placeStingOnBodyInPosition(head, waspTarget_);
            if (newSting_) newSting_->setLifeTime(1);
        }
}

void HXWasp::holdTargetPosition(float) {
    QKSprite* head = headSprite();
    // Placed directly rather than flown, so the wasp stays stuck to a moving head.
    setNewPos(head ? head->convertToWorldSpace(waspTarget_) : Point(0, 0));
}

void HXWasp::flyAway(float dt) {
    QKDirector* director = QKDirector::sharedDirector();
    const Size win = director->winSize();
    const Point centre = director->winCenter();
    const Point at = wasp_ ? wasp_->position() : position();
    // A tenth beyond the nearer side and the top. In a 1000 by 600 window a wasp at x = 700 heads
    // for (1100, 660) and one at x = 300 for (-100, 660).
    const Point goal(at.x > centre.x ? 1.1f * win.width : -0.1f * win.width, 1.1f * win.height);
    if (!moveToTargetForUpdateTimeWithSpeed(goal, dt, kFlightSpeed * qkContentScaleFactor())) return;
    // The delegate may let go of the wasp when told, and the removal still has to run on it
    // afterwards.
    Ptr<HXWasp> keep(this);
    if (delegate_) delegate_->waspWillRemove(this);
    removeFromParentWithCleanup();
}
