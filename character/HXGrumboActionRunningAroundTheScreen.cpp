/*
 * Moves the doll along the four edges of the stage in steps of 0.05 s. startAction starts the
 * scream and the joints, and walkAround schedules updateWalkingAroundStep, which swings one foot's
 * target while the other foot is pulled against the surface. When a step's time is up the selector
 * is unscheduled, and switchLegOnAroundRunning swaps the legs, looks for a corner or a stuck doll
 * and schedules the next step. The flag for "left" means clockwise: left on the floor, up the left
 * wall, right on the ceiling, down the right wall. Ending goes through suicide, which takes the
 * joints and the schedule down.
 */
#include "character/HXGrumboActionRunningAroundTheScreen.h"

#include <cmath>
#include <numbers>

#include "character/HXGrumboActionJoints.h"
#include "character/HXGrumboFace.h"
#include "character/HXGrumboFlagsManager.h"
#include "character/HXGrumboSpeech.h"
#include "character/NewGrumbo.h"
#include "core/HXPhysicsWorld.h"
#include "economy/progression/HXProgressionReports.h"
#include "engine/HXWorldGlobals.h"
#include "damage/HXFreezeEffect.h"
#include "engine/NSObjectScheduling.h"
#include "platform/Clock.h"

namespace {
// Sets a body's place through the HXPhysicsWorld that owns its b2World, and falls back to plain
// SetTransform when there is no owner. A null body is skipped.
void placeRunner(b2Body* body, const b2Vec2& p, float angle) {
    if (!body) return;
    if (HXPhysicsWorld* world = HXPhysicsWorld::owning(body->GetWorld()))
        world->setBodyTransform(body, p, angle);
    else
        body->SetTransform(p, angle);
}

}  // namespace

bool HXGrumboActionRunningAroundTheScreen::initDefaultWithGrumbo(NewGrumbo* grumbo) {
    if (!grumbo || !initWithGrumboActionDurationPeriod(grumbo, -1, kPeriod)) return false;
    // The flag is handed to flagsHandler_ at init, before startAction has run.
    if (HXGrumboFlagsManager* flags = grumbo->flagManger())
        flagsHandler_.addFlag(flags->getFlagByKey(kHXFlagDisableGroundCollisionReaction));
    return true;
}

void HXGrumboActionRunningAroundTheScreen::startAction() {
    NewGrumbo* g = grumbo();
    // This path returns before the base startAction is reached, so started_ is set by hand before
    // suicide.
    if (!g || g->legsDisabled()) {
        started_ = true;
        suicide();
        return;
    }
    if (HXGrumboFace* face = g->face()) face->forcedStopTalking();
    // The old speech must stop before the scream is asked for; the other way round the scream
    // itself would be cut. Since isTalking keeps the run alive, a doll without speech ends its run
    // at the first update.
    if (HXGrumboSpeech* speech = g->speech()) {
        speech->stop();
        speech->playRandomGrumboSoundForKey("RunningOnWalls");
    }
    runAroundWithStepLengthToLeft(kStepLength, Random::unit() < 0.5f);
    HXPostMissionMessageWithValue("GrumboRunningAroundTheScreen", 1);
    HXGrumboAction::startAction();
}

void HXGrumboActionRunningAroundTheScreen::update(float dt) {
    NewGrumbo* g = grumbo();
    HXGrumboSpeech* speech = g ? g->speech() : nullptr;
    if (!speech || !speech->isTalking()) suicide();  // the run lasts as long as the scream
}

void HXGrumboActionRunningAroundTheScreen::runAroundWithStepLengthToLeft(float stepLength, bool left) {
    NewGrumbo* g = grumbo();
    if (!g || g->legsDisabled() || !g->body() || !g->head()) return;
    // The leg factor of 3000 is 12 times the trunk's 250, so the feet follow their targets far
    // more firmly than the upper body.
    leftMoveAroundJoint_ = HXGroundMouseJoint(g->leftLeg(), 3000 * g->leftLeg()->GetMass(), 30, 0.7f);
    rightMoveAroundJoint_ = HXGroundMouseJoint(g->rightLeg(), 3000 * g->rightLeg()->GetMass(), 30, 0.7f);
    bodyMoveAroundJoint_ = HXGroundMouseJoint(g->body(), 250 * g->body()->GetMass(), 30, 0.7f);
    headMoveAroundJoint_ = HXGroundMouseJoint(g->head(), 250 * g->body()->GetMass(), 30, 0.7f);
    stepLength_ = stepLength;
    // The legs are given short joints for the run; stopMovingAroundTheScreen hands the joints -1
    // values again when it ends.
    g->setJointLengthAndFrequencyForBodyPart(0.2f, 4, g->leftLeg());
    g->setJointLengthAndFrequencyForBodyPart(0.2f, 4, g->rightLeg());
    // Place and time must be noted before the first step, as the stuck check in
    // switchLegOnAroundRunning measures from them.
    prevWalkAroundBodyPos_ = g->body()->GetPosition();
    preBodyPosDate_ = clock_;
    walkAround(left);
}

// Starts on the floor with the leg on the side of travel, so that the leading foot takes the first
// step.
void HXGrumboActionRunningAroundTheScreen::walkAround(bool left) {
    NewGrumbo* g = grumbo();
    if (!g) return;
    isWalkDirectionLeft_ = left;
    currentWalkingLeg_ = left ? g->leftLeg() : g->rightLeg();
    totalWalkTime_ = kStepTime;
    currentWalkTime_ = 0;
    initialLegPos_ = currentWalkingLeg_->GetWorldCenter();
    runningEdge_ = kEdgeFloor;
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXGrumboActionRunningAroundTheScreen::updateWalkingAroundStep), 0);
    stepScheduled_ = true;
}

void HXGrumboActionRunningAroundTheScreen::updateWalkingAroundStep(float dt) {
    NewGrumbo* g = grumbo();
    HXFreezeEffect* freeze = g ? g->existingFreezeEffect() : nullptr;
    HXGrumboSpeech* speech = g ? g->speech() : nullptr;
    // One frozen leg does not end the run. Silence is tested here as well as in update, since this
    // selector has its own schedule.
    if (!g || (freeze && freeze->isPartFrozen(kGrumboPartLeftLeg) && freeze->isPartFrozen(kGrumboPartRightLeg)) ||
        !speech || !speech->isTalking()) {
        suicide();
        return;
    }
    clock_ += dt;
    currentWalkTime_ += dt;
    // t is not clamped. With frames of 0.02 s it goes 0.4, 0.8, 1.2, so the last target may lie a
    // little past the end of the arc.
    const float t = static_cast<float>(currentWalkTime_ / totalWalkTime_);
    const float L = stepLength_, W = HXWorldSize.x, H = HXWorldSize.y;
    const bool left = isWalkDirectionLeft_;
    const b2Vec2 lp = g->leftLeg()->GetPosition(), rp = g->rightLeg()->GetPosition();
    const float midX = 0.5f * (lp.x + rp.x), midY = 0.5f * (lp.y + rp.y);
    float theta = 0;
    b2Vec2 amp(L, 1), off(0, 0), centre(midX, 2.35f);
    // Each case draws half an ellipse from the foot's starting point, 2L along the edge and 1 m
    // away from it. Floor, left, L = 3.5: at t = 0 the offset is (0, 0), at 0.5 it is (-3.5, 1),
    // at 1 it is (-7, 0).
    switch (runningEdge_) {
        case kEdgeFloor:
            theta = left ? kAnglePi / 2 - kAnglePi * t : kAnglePi * t - kAnglePi / 2;
            off.Set(left ? -L : L, 0);
            break;
        case kEdgeCeiling:
            theta = left ? -kAnglePi * t - kAnglePi / 2 : kAnglePi * t + kAnglePi / 2;
            off.Set(left ? L : -L, 0);
            centre.Set(midX, H - 0.9f);
            break;
        case kEdgeLeftWall:
            theta = left ? kAnglePi - kAnglePi * t : kAnglePi * t;
            amp.Set(1, L);
            off.Set(0, left ? L : -L);
            centre.Set(0.9f, midY);
            break;
        default:  // the right wall
            theta = left ? -kAnglePi * t : kAnglePi * t - kAnglePi;
            amp.Set(1, L);
            off.Set(0, left ? -L : L);
            centre.Set(W - 0.9f, midY);
            break;
    }
    b2Body* other = currentWalkingLeg_ == g->leftLeg() ? g->rightLeg() : g->leftLeg();
    b2MouseJoint* stepping = currentWalkingLeg_ == g->leftLeg() ? leftMoveAroundJoint_ : rightMoveAroundJoint_;
    b2MouseJoint* supporting = currentWalkingLeg_ == g->leftLeg() ? rightMoveAroundJoint_ : leftMoveAroundJoint_;
    // Box2D destroys joints together with their body, so the stored pointers are checked against
    // the bodies before use.
    if (HXBodyHoldsJoint(currentWalkingLeg_, stepping) && HXBodyHoldsJoint(other, supporting)) {
        stepping->SetTarget(initialLegPos_ + b2Vec2(off.x + amp.x * std::sin(theta), off.y + amp.y * std::cos(theta)));
        // Turning off by a quarter turn points it into the surface: on the floor (-L, 0) becomes
        // (0, -L), which presses the supporting foot down.
        supporting->SetTarget(other->GetPosition() + b2Mul(b2Rot(left ? kAnglePi / 2 : -kAnglePi / 2), off));
    }
    // n is the normal to the line between the feet, and its sign follows their order. On the
    // floor, with the left foot to the left and level, n is (0, -1), so the trunk aims at y = 2.35
    // + 2.43 = 4.78 and the head at 8.85. On the ceiling the feet are swapped and the targets hang
    // below.
    b2Vec2 n(-(lp.y - rp.y), lp.x - rp.x);
    // Feet in the same spot give no direction; the length test avoids a division by zero.
    if (const float len = n.Length(); len >= 1.19e-7f) n *= 1 / len;
    if (HXBodyHoldsJoint(g->body(), bodyMoveAroundJoint_)) bodyMoveAroundJoint_->SetTarget(centre - 2.43f * n);
    if (HXBodyHoldsJoint(g->head(), headMoveAroundJoint_)) headMoveAroundJoint_->SetTarget(centre - 6.5f * n);
    // Trunk and head draw their speeds separately: 35 or 45.5 along the edge for a step length of
    // 3.5.
    g->body()->SetLinearVelocity((Random::unit() < 0.5f ? 13.0f : 10.0f) * off);
    g->head()->SetLinearVelocity((Random::unit() < 0.5f ? 13.0f : 10.0f) * off);
    if (currentWalkTime_ >= totalWalkTime_) {
        // Unscheduling comes first because switchLegOnAroundRunning schedules the same selector
        // again; in the reverse order the next step would be cancelled.
        NSObjectScheduling::unschedule(this, schedule_selector(HXGrumboActionRunningAroundTheScreen::updateWalkingAroundStep));
        stepScheduled_ = false;
        switchLegOnAroundRunning();
    }
}

void HXGrumboActionRunningAroundTheScreen::switchLegOnAroundRunning() {
    NewGrumbo* g = grumbo();
    if (!g || ended_) return;
    currentWalkingLeg_ = currentWalkingLeg_ == g->leftLeg() ? g->rightLeg() : g->leftLeg();
    // Tested at the end of a step, so the interval can exceed 0.3 s: steps of 0.06 s bring the
    // first check at 0.36 s. The distance is a straight line between two trunk positions.
    if (clock_ - preBodyPosDate_ > kStuckCheckTime) {
        preBodyPosDate_ = clock_;
        if ((g->body()->GetPosition() - prevWalkAroundBodyPos_).Length() < 1) {
            suicide();  // stuck
            return;
        }
        prevWalkAroundBodyPos_ = g->body()->GetPosition();
    }
    const float W = HXWorldSize.x, H = HXWorldSize.y;
    const bool left = isWalkDirectionLeft_;
    b2Body* ll = g->leftLeg();
    b2Body* rl = g->rightLeg();
    b2Body* trunk = g->body();
    const b2Vec2 L = ll->GetPosition(), R = rl->GetPosition();
    int edge = runningEdge_;
    // The trunk keeps its present place except for the one coordinate a corner changes. The leg
    // places are set, and read, only when change is true.
    b2Vec2 rlTo, llTo, trunkTo = trunk->GetPosition();
    float trunkAngle = 0;
    bool change = false;
    // Only the corner ahead is tested, by the leading foot, so arriving on an edge cannot send the
    // doll straight back. A left foot at (4.2, 1) on the floor puts the right foot at (4.2, 4.4),
    // the left at (4.2, 5) and the trunk at x = 4, turned by -90 degrees. The leading foot lands
    // 0.6 m ahead of the other in every case.
    switch (runningEdge_) {
        case kEdgeFloor:
            if (left && L.x < 4.5f) {
                change = true, edge = kEdgeLeftWall;
                rlTo.Set(L.x, L.y + 3.4f), llTo.Set(L.x, L.y + 4), trunkTo.x = 4, trunkAngle = -kAnglePi / 2;
            } else if (!left && R.x > W - 4) {
                change = true, edge = kEdgeRightWall;
                llTo.Set(R.x, R.y + 3.4f), rlTo.Set(R.x, R.y + 4), trunkTo.x = W - 4, trunkAngle = kAnglePi / 2;
            }
            break;
        case kEdgeCeiling:
            if (left && L.x > W - 4) {
                change = true, edge = kEdgeRightWall;
                rlTo.Set(L.x, L.y - 3.4f), llTo.Set(L.x, L.y - 4), trunkTo.x = W - 3, trunkAngle = kAnglePi / 2;
            } else if (!left && R.x < 4.5f) {
                change = true, edge = kEdgeLeftWall;
                llTo.Set(R.x, R.y - 3.4f), rlTo.Set(R.x, R.y - 4), trunkTo.x = 4, trunkAngle = -kAnglePi / 2;
            }
            break;
        case kEdgeLeftWall:
            if (left && L.y > H - 4) {
                change = true, edge = kEdgeCeiling;
                rlTo.Set(L.x + 1.7f, L.y), llTo.Set(L.x + 2.3f, L.y), trunkTo.y = H - 3, trunkAngle = -kAnglePi;
            } else if (!left && R.y < 4.5f) {
                change = true, edge = kEdgeFloor;
                llTo.Set(R.x + 1.7f, R.y), rlTo.Set(R.x + 2.3f, R.y), trunkTo.y = 5, trunkAngle = 0;
            }
            break;
        default:
            if (left && L.y < 4.5f) {
                change = true, edge = kEdgeFloor;
                rlTo.Set(L.x - 3.4f, L.y), llTo.Set(L.x - 4, L.y), trunkTo.y = 5, trunkAngle = 0;
            } else if (!left && R.y > H - 4) {
                change = true, edge = kEdgeCeiling;
                llTo.Set(R.x - 3.4f, R.y), rlTo.Set(R.x - 4, R.y), trunkTo.y = H - 3, trunkAngle = -kAnglePi;
            }
            break;
    }
    if (change) {
        placeRunner(rl, rlTo, 0);
        placeRunner(ll, llTo, 0);
        trunk->SetAwake(true);
        // The torque turns the trunk the way the circuit goes: negative, clockwise, for left.
        trunk->ApplyTorque(left ? -5e6f : 5e6f, true);
        placeRunner(trunk, trunkTo, trunkAngle);
        runningEdge_ = edge;
        ++edgesCountRan_;
        // The corner overrides the swap above: the leading leg steps first on the new edge.
        currentWalkingLeg_ = left ? ll : rl;
    }
    currentWalkTime_ = 0;
    // Read after the legs were placed; an earlier value would start the arc from the edge just
    // left.
    initialLegPos_ = currentWalkingLeg_->GetWorldCenter();
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXGrumboActionRunningAroundTheScreen::updateWalkingAroundStep), 0);
    stepScheduled_ = true;
}

void HXGrumboActionRunningAroundTheScreen::stopMovingAroundTheScreen() {
    NewGrumbo* g = grumbo();
    if (!g) return;
    // A knocked out doll keeps whatever its voice and face are doing.
    if (!g->isKnockedOut()) {
        if (HXGrumboSpeech* speech = g->speech()) speech->stop();
        if (HXGrumboFace* face = g->face()) face->forcedStopTalking();
    }
    edgesCountRan_ = 0;
    NSObjectScheduling::unschedule(this, schedule_selector(HXGrumboActionRunningAroundTheScreen::updateWalkingAroundStep));
    stepScheduled_ = false;
    HXDestroyJointOfBody(g->leftLeg(), leftMoveAroundJoint_);
    HXDestroyJointOfBody(g->rightLeg(), rightMoveAroundJoint_);
    HXDestroyJointOfBody(g->body(), bodyMoveAroundJoint_);
    HXDestroyJointOfBody(g->head(), headMoveAroundJoint_);
    // The steps set speeds of 35 and more, which would otherwise carry the doll on after the
    // joints are gone.
    if (g->body()) g->body()->SetLinearVelocity(b2Vec2(0, 0));
    if (g->head()) g->head()->SetLinearVelocity(b2Vec2(0, 0));
    for (b2Body* part : {g->leftLeg(), g->rightLeg(), g->leftArm(), g->rightArm()})
        g->setJointLengthAndFrequencyAndDampingForBodyPart(-1, -1, -1, part);
}

void HXGrumboActionRunningAroundTheScreen::suicide() {
    // The ended_ test keeps a repeated call from tearing the run down again. It can be called from
    // within a step, which is why the callers return right after it.
    if (!ended_) stopMovingAroundTheScreen();
    HXGrumboAction::suicide();
}
