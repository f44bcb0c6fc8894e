/*
 * Pulls a randomly chosen arm to the mouth with a mouse joint, then swaps that for a short
 * distance joint to the head. From then on the head jerks through delayed calls that renew
 * themselves, while a second such chain sends the doll on short walks. The init starts the cough,
 * but the pull is done in update, which runs only after startAction. suicide calls stopCough
 * first, to rebuild the arm and head joints and stop the chains.
 */
#include "character/HXGrumboActionCough.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "character/HXGrumboActionJoints.h"
#include "character/HXGrumboActionMove.h"
#include "character/HXGrumboFace.h"
#include "character/HXGrumboSpeech.h"
#include "character/NewGrumbo.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXPhysicsWorld.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKSprite.h"
#include "platform/Clock.h"

namespace {
void setTransform(b2Body* body, const b2Vec2& p, float angle) {
    if (HXPhysicsWorld* world = HXPhysicsWorld::owning(body->GetWorld()))
        world->setBodyTransform(body, p, angle);
    else
        body->SetTransform(p, angle);
}
}  // namespace

HXGrumboActionCough::~HXGrumboActionCough() = default;

bool HXGrumboActionCough::initDefaultWithGrumbo(NewGrumbo* grumbo) {
    if (!grumbo || !initWithGrumboActionDurationPeriod(grumbo, -1, kPeriod)) return false;
    isInterruptableWithGrumboTouch_ = false;
    startCough();
    return true;
}

bool HXGrumboActionCough::isLeftArm() const {
    NewGrumbo* g = grumbo();
    return g && coughArm_ == g->leftArm();
}

void HXGrumboActionCough::startCough() {
    NewGrumbo* g = grumbo();
    // A second start would overwrite the joint, the arm and its saved z order, which stopCough
    // needs.
    if (!g || coughJoint_ || coughing_) return;
    g->resetInactivity();
    coughArm_ = Random::unit() < 0.5f ? g->rightArm() : g->leftArm();
    if (!coughArm_) return;
    coughJoint_ = HXGroundMouseJoint(coughArm_, 3e7f * coughArm_->GetMass(), 25, 0.7f);
    coughing_ = true;
    if (QKSprite* sprite = g->getSpriteForPart(coughArm_); sprite && sprite->parent()) {
        // Remembered for stopCough; 101 lifts the arm over siblings with a lower z, so the hand
        // shows in front of the face.
        armZ_ = sprite->zOrder();
        sprite->parent()->reorderChildZ(sprite, 101);
    }
    // The arm's ordinary joint goes, so that it does not hold the hand back on its way to the
    // mouth.
    if (isLeftArm())
        g->destroyLARMJointWithTearingRope(false);
    else
        g->destroyRARMJointWithTearingRope(false);
    if (HXGrumboFace* face = g->face()) face->forcedStopTalking();
    if (HXGrumboSpeech* speech = g->speech()) {
        speech->stop();
        speech->playRandomGrumboSoundForKey("Cough");
    }
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXGrumboActionCough::checkCoughSound), kPeriod);
    startGrumboCoughMovements();
}

void HXGrumboActionCough::checkCoughSound(float) {
    NewGrumbo* g = grumbo();
    if (HXGrumboSpeech* speech = g ? g->speech() : nullptr; speech && !speech->isTalking())
        speech->playRandomGrumboSoundForKey("Cough");
}

void HXGrumboActionCough::update(float dt) {
    NewGrumbo* g = grumbo();
    if (!g) return;
    b2Body* head = g->head();
    // The raw pointer would dangle if the joint was destroyed elsewhere, so it is dropped once the
    // arm no longer holds it.
    if (coughJoint_ && !HXBodyHoldsJoint(coughArm_, coughJoint_)) coughJoint_ = nullptr;
    if (coughJoint_ && head) {
        const b2Vec2 mouth = head->GetWorldPoint(b2Vec2(0, -0.7f));
        const b2Vec2 armPos = coughArm_->GetPosition();
        b2Vec2 u = mouth - armPos;
        const float d = u.Length();
        // With the hand exactly on the mouth there is no direction to normalise, and the division
        // would be by zero.
        if (d >= 1.19e-7f) u *= 1 / d;
        if (d > 4) {
            // Far away the target runs 2.5 m ahead of the arm, straight at the mouth.
            coughJoint_->SetTarget(armPos + 2.5f * u);
        } else {
            // Close by, the target is only 0.5 m ahead and turned aside, mirrored for the two
            // arms. The turn fades with the distance: at 4 m it is capped at 0.5 rad, at 1.5 m it
            // is 0.3 rad, so the hand curves in.
            const float a = std::min(0.5f, d / 5) * (isLeftArm() ? 1 : -1);
            const b2Rot r(a);
            coughJoint_->SetTarget(armPos + b2Mul(r, 0.5f * u));
        }
        // Happens once per cough: with the mouse joint destroyed below, the check above keeps
        // later updates out of this block.
        if (d < 1) {
            b2DistanceJointDef def;
            def.bodyA = head;
            def.bodyB = coughArm_;
            def.collideConnected = false;
            def.localAnchorA.Set(isLeftArm() ? -0.25f : 0.25f, -0.7f);
            def.localAnchorB.Set(0, 0);
            def.length = 0.1f;
            def.minLength = 0;
            def.maxLength = 0.1f;
            b2SetFrequencyAndDampingRatio(def, 10, 0);
            coughHeadJoint_ = static_cast<b2DistanceJoint*>(head->GetWorld()->CreateJoint(&def));
            HXDestroyJointOfBody(coughArm_, coughJoint_);
            g->setJointLengthAndFrequencyAndDampingForBodyPart(-1, -1, 0.7f, head);
            g->destroyHeadJoints();
            g->initCoughJoint();
            startHeadCoughMovements();
            // Heavy damping calms the arm while it hangs on the jerking head; stopCough sets it
            // back to 0.
            coughArm_->SetLinearDamping(20);
            coughArm_->SetAngularDamping(20);
        }
    }
    if (HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic()) statistic->addMoneyWithLevelAtPosition(0.05f, 1, g->body() ? g->body()->GetPosition() : b2Vec2_zero);
    g->applyDamageFromElementCategory(dt * kDamagePerSecond, "");
}

// One jerk: the cough joint replaces the head's ordinary joints, headUpCough follows 0.1 s later,
// and the next jerk is booked after 0 to 1.9 s (a rest of 7 gives 0.7 s). The chain runs until the
// action ends or stopCough cancels it.
void HXGrumboActionCough::startHeadCoughMovements() {
    NewGrumbo* g = grumbo();
    if (!g || ended_) return;
    g->resetInactivity();
    g->applyDamageFromElementCategory(kJerkDamage, "");
    g->destroyHeadJoints();
    g->initCoughJoint();
    runSelectorAfterDelay(this, callfunc_selector(HXGrumboActionCough::headUpCough), 0.1f);
    g->setJointLengthAndFrequencyForBodyPart(Random::unit() < 0.5f ? 0.1f : 1.0f, -1, coughArm_);
    runSelectorAfterDelay(this, callfunc_selector(HXGrumboActionCough::startHeadCoughMovements),
                          static_cast<float>(Random::next32() % 20) * 0.1f);
}

void HXGrumboActionCough::headUpCough() {
    NewGrumbo* g = grumbo();
    if (!g || ended_ || !coughArm_) return;
    // Points the arm within 0.2 rad of half a turn and locks it there; stopCough has to release
    // the rotation.
    setTransform(coughArm_, coughArm_->GetPosition(), kAnglePi + (Random::unit() < 0.5f ? -0.2f : 0.2f));
    g->setPartFixedRotation(coughArm_, true);
    g->destroyHeadJoints();
    g->initHeadJoint();
    g->setJointLengthAndFrequencyAndDampingForBodyPart(-1, -1, 5, g->head());
}

void HXGrumboActionCough::startGrumboCoughMovements() {
    NewGrumbo* g = grumbo();
    if (!g || ended_ || !g->body()) return;
    if (Ptr<HXGrumboActionMove> previous = moveAction_) {
        moveAction_ = nullptr;
        // Without its delegate the old walk ends silently and does not call back into
        // actionFinished.
        previous->clearCompletionDelegate();
        previous->suicide();
    }
    auto walk = make<HXGrumboActionMove>();
    // Walks towards x = 16: from 10 the offset is 6, from 20 it is -6.
    if (walk->initWithGrumboOffsetStepLengthSpeed(g, g->body()->GetPosition().x < 16 ? 6.0f : -6.0f, 2, 2)) {
        moveAction_ = walk;
        // Set before the start, so a walk that ends within its own startAction is still reported.
        walk->setCompletionDelegate(this);
        walk->startAction();
    }
    runSelectorAfterDelay(this, callfunc_selector(HXGrumboActionCough::startGrumboCoughMovements), 2 * Random::unit());
}

void HXGrumboActionCough::actionFinished(HXGrumboAction* action) {
    // Compared by identity, so the end of another action cannot clear the current walk.
    if (action && action == moveAction_.get()) moveAction_ = nullptr;
}

void HXGrumboActionCough::stopCough() {
    NewGrumbo* g = grumbo();
    NSObjectScheduling::unschedule(this, schedule_selector(HXGrumboActionCough::checkCoughSound));
    if (!g || !coughing_) return;
    coughing_ = false;
    if (!g->isKnockedOut()) {
        if (HXGrumboSpeech* speech = g->speech()) speech->stop();
        if (HXGrumboFace* face = g->face()) face->forcedStopTalking();
    }
    stopSelector(this, callfunc_selector(HXGrumboActionCough::startHeadCoughMovements));
    stopSelector(this, callfunc_selector(HXGrumboActionCough::startGrumboCoughMovements));
    stopSelector(this, callfunc_selector(HXGrumboActionCough::headUpCough));
    // The trunk is set upright before the joints are built again on it.
    if (b2Body* trunk = g->body()) setTransform(trunk, trunk->GetPosition(), 0);
    if (coughArm_) {
        coughArm_->SetLinearDamping(0);
        coughArm_->SetAngularDamping(0);
    }
    g->resetInactivity();
    // The coughing arm lost its joint in startCough and only needs a new one; the other arm's
    // joint is taken out before it is rebuilt.
    if (isLeftArm()) {
        g->initLARMJoint();
        g->destroyRARMJointWithTearingRope(false);
        g->initRARMJoint();
    } else {
        g->initRARMJoint();
        g->destroyLARMJointWithTearingRope(false);
        g->initLARMJoint();
    }
    g->destroyHeadJoints();
    g->initHeadJoint();
    if (coughArm_) {
        HXDestroyJointOfBody(coughArm_, coughJoint_);
        HXDestroyJointOfBody(coughArm_, coughHeadJoint_);
        g->setPartFixedRotation(coughArm_, false);
        if (QKSprite* sprite = g->getSpriteForPart(coughArm_); sprite && sprite->parent())
            sprite->parent()->reorderChildZ(sprite, armZ_);
    }
    if (HXGrumboFace* face = g->face()) face->setMood(2);
}

void HXGrumboActionCough::suicide() {
    if (!ended_) stopCough();
    HXGrumboAction::suicide();
}
