/*
 * Builds a two-stick weapon out of Box2D bodies, with both sticks and the rings between them
 * linked by distance joints, and runs it from a per-frame scheduler block. A grab goes through
 * queryTouchPoint, which picks the stick, and then attachToPoint, which holds it and shows the
 * trails of the other one. Contact handlers only note strikes and play sounds; step later applies
 * the strikes, times the swish, turns the middle ring and sounds the whoosh. The flag
 * isFirstArmTouch_ ties these together, since the grab, the trails and the whoosh all read it.
 */
#include "items/weapons/HXNunchaki.h"

#include <algorithm>
#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "core/GameObjectData.h"
#include "core/HXBatchNodeCache.h"
#include "core/HXPhysicsWorld.h"
#include "engine/HXWorldGlobals.h"
#include "core/b2Additions.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKFileUtils.h"
#include "items/framework/HXItemTail.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXNunchaki, HXSimpleObject);

namespace {
constexpr const char* kStepKey = "HXNunchaki.step";
constexpr float kNunchakiTailMinSpeed = 40.0f;
constexpr int kTailZ = 200;
// Both points are in a stick's own frame and lie on opposite sides of its centre, so a held stick
// is gripped away from its chain end.
const b2Vec2 kStickEnd(0, HXNunchaki::kArmHalfLength);  // where the chain is tied
const b2Vec2 kGrip(0, -2);                              // where a finger holds a stick

// Each table must keep four entries: attachToPoint finds a stick's trails by index, 0 to 3 for the
// first stick and 4 to 7 for the second.
const HXSwungWeapon::TailLook kFirstTails[] = {
    {{0, -2}, 0.43333f, 0.36f, 1, {207, 131, 64}, kTailZ},
    {{0, -1.1f}, 0.3333f, 0.3f, 0.7f, {190, 107, 69}, kTailZ},
    {{0, -0.6334f}, 0.46667f, 0.3f, 0.7f, {190, 107, 69}, kTailZ},
    {{0, 0.233f}, 0.1166667f, 0.3f, 1, {177, 88, 47}, kTailZ},
};
const HXSwungWeapon::TailLook kSecondTails[] = {
    {{0, -2}, 0.43333f, 0.3f, 1, {207, 131, 64}, kTailZ},
    {{0, -1.1f}, 0.3333f, 0.3f, 0.8f, {190, 107, 69}, kTailZ},
    {{0, -0.6334f}, 0.46667f, 0.3f, 0.8f, {138, 52, 17}, kTailZ},
    {{0, 0.233f}, 0.1166667f, 0.3f, 1, {177, 88, 47}, kTailZ},
};
}  // namespace

HXNunchaki::~HXNunchaki() {
    // The timer goes first so that no step can run on a half-dismantled weapon. The grab and the
    // links follow before the sticks, because Box2D destroys a body's joints along with it, and
    // joint pointers kept past that would dangle.
    if (QKScheduler* s = NSObjectScheduling::scheduler(); s && ticker_) s->unscheduleBlockForKeyTarget(kStepKey, ticker_.get());
    deattach();
    releaseLinks();
    destroyOwnBody(firstArm_);
    destroyOwnBody(secondArm_);
}

void HXNunchaki::initPropertiesWithDictionary(const Dictionary* d) {
    HXSwungWeapon::initPropertiesWithDictionary(d);
    if (d) hitGroundSound_ = d->stringValueForKeyDefaultValue("HitGroundSound", "");
}

b2Body* HXNunchaki::makeArm(const b2Vec2& at, float angle, float friction, QKSprite* sprite) {
    b2BodyDef def;
    def.position = at;
    def.angle = angle;
    def.allowSleep = true;
    def.gravityScale = 1;
    return makeBody(def, armsShape_, kDensity, friction, 0, sprite, true, kKind);
}

// Trails start hidden; attachToPoint shows those of the free stick once a grab has succeeded.
void HXNunchaki::addArmTails(b2Body* arm, bool first) {
    for (const TailLook& t : first ? kFirstTails : kSecondTails)
        if (HXItemTail* tail = addTail(arm, t, kNunchakiTailMinSpeed, 0.0f))
            tail->setVisible(false);
}

// Ties two bodies with a pair of parallel joints, the second one point to the left of the first. A
// single joint would leave both bodies free to turn about their anchors; the pair resists that.
// The anchors are world points which Initialize converts to body coordinates, so both bodies must
// already stand in their starting places.
void HXNunchaki::tie(b2Body* a, const b2Vec2& worldA, b2Body* b, const b2Vec2& worldB, float length) {
    const b2Vec2 shift(-1.0f / HXPTMRatio, 0);
    for (const b2Vec2& s : {b2Vec2(0, 0), shift}) {
        b2DistanceJointDef dj;
        dj.Initialize(a, b, worldA + s, worldB + s);
        // Set after Initialize, which writes the measured distance into the same field.
        dj.length = length;
        dj.collideConnected = true;
        b2SetFrequencyAndDampingRatio(dj, kJointFrequency, 0);
        addJoint(dj);
    }
}

bool HXNunchaki::initWithDictionaryPosition(const Dictionary* d, const b2Vec2& position) {
    // 1. The plain object and the keys.
    if (!HXSimpleObject::init()) return false;
    if (!d) {
        QKLogLine("HXNunchaki: no definition");
        return false;
    }
    initPropertiesWithDictionary(d);
    isFirstArmTouch_ = true;
    setIsObjectTakeable(false);
    const float x = position.x, y = position.y;
    // The shapes must be sized before the first makeArm call, which reads armsShape_.
    armsShape_.SetAsBox(kArmHalfWidth, kArmHalfLength);
    ringShape_.SetAsBox(kRingHalfSize, kRingHalfSize);

    // 2. The stick sprites.
    const bool tablet = QKDevice::currentDevice() && QKDevice::currentDevice()->isIPad();
    bool missing = false;
    Ptr<QKSprite> sticks[2] = {partSprite("Nunchaku1.png", 1, missing), partSprite("Nunchaku1.png", 1, missing)};
    for (auto& s : sticks)
        if (s) {
            // An anchor slightly below the middle draws the picture a little higher on its body,
            // by 0.025 of its height.
            if (tablet) s->setAnchorPoint(Point(0.5f, 0.475f));
            addNode(s.get());
        }

    // 3. The first stick, turned so that its tied end points down the chain laid below it.
    firstArm_ = makeArm(b2Vec2(x, y), b2_pi, 0.1f, sticks[0].get());
    if (!firstArm_) return false;
    addArmTails(firstArm_, true);

    // 4. Three rings, each tied to the body before it.
    b2Body* previous = firstArm_;
    for (int i = 1; i <= kRings; ++i) {
        Ptr<QKSprite> sprite =
            i == 2 ? partSprite("Nunchaku3.png", 1, missing) : partSprite("Nunchaku2.png", 0, missing);
        if (sprite) addNode(sprite.get());
        b2BodyDef rd;
        // The first stick is turned by pi, so its tied end is at y - kArmHalfLength and the rings
        // start 0.21, 0.42 and 0.63 below that. The first ring therefore begins 0.21 from the
        // stick although its joint length is 0.14: the chain is not at rest when created.
        rd.position.Set(x, y - kArmHalfLength - 0.21f * static_cast<float>(i));
        rd.allowSleep = true;
        b2Body* ring = makeBody(rd, ringShape_, kDensity, 0.1f, 0, sprite.get(), true, kKind);
        if (!ring) return false;
        if (i == 1) tie(firstArm_, firstArm_->GetWorldPoint(kStickEnd), ring, ring->GetWorldCenter(), 0.14f);
        else tie(previous, previous->GetWorldCenter(), ring, ring->GetWorldCenter(), 0.24f);
        rings_[static_cast<size_t>(i - 1)] = ring;
        addLinkObjectForBody(ring);
        previous = ring;
    }

    // 5. The second stick; 6. tied to the last ring; 7. the sticks' ends held together.
    secondArm_ = makeArm(b2Vec2(x, y - 5.03f), 0, 0.2f, sticks[1].get());
    if (!secondArm_) return false;
    addArmTails(secondArm_, false);
    tie(previous, previous->GetWorldCenter(), secondArm_, secondArm_->GetWorldPoint(kStickEnd), 0.14f);
    b2DistanceJointDef ends;
    // A direct link between the sticks, beside the chain. The chain's own joint lengths add up to
    // 0.14 + 0.24 + 0.24 + 0.14 = 0.76, so 0.77 matches the chain pulled straight.
    ends.Initialize(firstArm_, secondArm_, firstArm_->GetWorldPoint(kStickEnd), secondArm_->GetWorldPoint(kStickEnd));
    ends.length = 0.77f;
    ends.collideConnected = true;
    b2SetFrequencyAndDampingRatio(ends, kJointFrequency, 0);
    addJoint(ends);

    // 8. Resting, not taken; the frame's step.
    isRoundNunchaku_ = false;
    timeRound_ = kSwishInterval;
    if (QKScheduler* s = NSObjectScheduling::scheduler()) {
        // A separate object serves as the timer's key, and the block holds the weapon only weakly.
        // A strong pointer would keep the weapon alive through its own timer, and the destructor
        // that unschedules it would never run. Scheduling comes last, so step finds sticks and
        // rings in place.
        ticker_ = make<Object>();
        WeakPtr<HXNunchaki> weak(this);
        s->scheduleBlockForKeyTargetIntervalPaused(kStepKey, ticker_.get(), 0, false, [weak](float dt) {
            if (Ptr<HXNunchaki> n = weak.lock()) n->step(dt);
        });
    }
    return true;
}

// ---- grabbing ------------------------------------------------------------------------------

bool HXNunchaki::queryTouchPoint(const b2Vec2& p) {
    // Refuses while a stick is already held, so isFirstArmTouch_ cannot change in the middle of a
    // grab.
    if (mouseJoint_ || !firstArm_ || !secondArm_) return false;
    const float c = (p - firstArm_->GetPosition()).Length();
    const float e = (p - secondArm_->GetPosition()).Length();
    // Distances run to the sticks' centres and the nearer one wins. Both comparisons are strict,
    // so a touch equally far from both takes neither.
    if (c < kGrabRadius && c < e) {
        isFirstArmTouch_ = true;
        return true;
    }
    if (e < kGrabRadius && c > e) {
        isFirstArmTouch_ = false;
        return true;
    }
    return false;
}

void HXNunchaki::attachToPoint(const b2Vec2&) {
    if (mouseJoint_) return;
    // Relies on the choice stored by the last successful queryTouchPoint; the touch point passed
    // in is ignored and the stick is held at kGrip.
    b2Body* held = isFirstArmTouch_ ? firstArm_ : secondArm_;
    if (!held) return;
    grabBodyAtTarget(held, held->GetWorldPoint(kGrip), kGrabForcePerMass);
    // The joint is checked again because the grab may not have produced one; the trails then stay
    // as they were.
    if (!mouseJoint_) return;
    // The swung stick's trails show from now on (they draw only while it is fast).
    const size_t from = isFirstArmTouch_ ? 4 : 0;
    for (size_t i = from; i < from + 4 && i < tails().size(); ++i) tails()[i]->setVisible(true);
}

// ---- the frame ------------------------------------------------------------------------------

void HXNunchaki::step(float dt) {
    // Holds a reference for the whole call, so the object outlives it even if something called
    // below drops the last other owner.
    Ptr<HXNunchaki> keep(this);
    // Strikes noted during contacts take effect here, because Box2D locks the world while its
    // callbacks run and bodies cannot be created or destroyed then.
    applyPendingStrikes(true);
    if (!firstArm_ || !secondArm_) return;
    // 1, 2. The swish, at most once per interval while the first stick spins fast.
    timeRound_ -= dt;
    // The flag was raised by an earlier frame's spin check further down. While time is left it is
    // dropped unheard; once the timer is below zero the swish plays and the interval restarts.
    // With 0.01 s left and a frame of 0.016 s the timer reaches -0.006 and the sound plays. The
    // timer starts full, so a spin in the first interval is silent.
    if (isRoundNunchaku_) {
        if (timeRound_ > 0) {
            isRoundNunchaku_ = false;
        } else if (timeRound_ < 0) {
            if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playNoninterruptableSingleSound(kSwishSound);
            ++swishCount_;
            isRoundNunchaku_ = false;
            timeRound_ = kSwishInterval;
        }
    }
    // 3. The middle rings lie along the chain.
    for (int i = 1; i + 1 < kRings; ++i) {
        b2Body* ring = rings_[static_cast<size_t>(i)];
        const b2Vec2 along = rings_[static_cast<size_t>(i + 1)]->GetPosition() - rings_[static_cast<size_t>(i - 1)]->GetPosition();
        // A ring's long axis is its local y, hence the quarter turn taken off. With the next ring
        // straight below the previous one, atan2 gives -pi/2 and the ring is set to -pi, upright.
        // Only the angle changes; the position stays with the joints.
        ring->SetTransform(ring->GetPosition(), std::atan2(along.y, along.x) - b2_pi / 2);
    }
    // 4. A fast counter-clockwise spin of the first stick.
    if (firstArm_->GetAngularVelocity() > kSpinSpeed) isRoundNunchaku_ = true;
    // 5. The whoosh of the stick that is not held.
    b2Body* swung = isFirstArmTouch_ ? secondArm_ : firstArm_;
    const b2Vec2 p = swung->GetPosition();
    whooshAtPointWithVelocity(p, swung->GetLinearVelocityFromWorldPoint(p));
}

// ---- contacts -------------------------------------------------------------------------------

void HXNunchaki::handleBeginContact(b2Contact* contact) {
    b2Body* own = getCollidingBody(contact);
    b2Body* other = getCollidedBody(contact);
    const GameObjectData* data = other ? HXBodyData(other) : nullptr;
    if (!own || !data || data->type != kGameObjectDataTypeCharacterPart) return;
    // Uses the weapon part's own speed, not the speed relative to the body it hits, so a character
    // running into a resting stick notes no strike.
    const float speed = own->GetLinearVelocity().Length();
    if (speed > kStrikeSpeed) noteStrike(other, speed / kBruiseDivisor);
}

// Grows with the logarithm of the approach speed: 50 gives about 0.29, 150 about 0.69, and from
// about 258 on the cap of 1 holds.
float HXNunchaki::groundSoundVolume(float s) { return std::min(std::log(1.0f + s / 150.0f), 1.0f); }

void HXNunchaki::handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) {
    b2Body* other = getCollidedBody(contact);
    const GameObjectData* data = other ? HXBodyData(other) : nullptr;
    if (!data) return;
    b2Vec2 at(0, 0);
    const float s = getApproachVelocityOldManifoldPointOut(contact, oldManifold, &at);
    if (data->type == kGameObjectDataTypeGround && s > kGroundSoundSpeed)
        playContactSound(hitGroundSound_, kHitSoundGuard, groundSoundVolume(s), at);
    else if (data->type == kGameObjectDataTypeCharacterPart && s > kHitSoundSpeed)
        playContactSound(hitGrumboSound_, kHitSoundGuard, (s - kHitSoundSpeed) / 50.0f, at);
}
