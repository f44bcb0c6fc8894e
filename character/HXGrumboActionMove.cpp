/*
 * Walks the doll by moving the targets of two mouse joints while a force pushes the trunk.
 * startAction checks the legs and the ground, makes the joints and fixes the direction;
 * updateWalkingStep then swings one foot, and switchLeg swaps the feet after a step and decides
 * whether to go on. The walk ends through suicide(), which stops the updates and removes the
 * joints, and obstacleFlag_ tells the owner how it ended.
 */
#include "character/HXGrumboActionMove.h"

#include <algorithm>
#include <cmath>

#include "character/HXGrumboActionJoints.h"
#include "character/NewGrumbo.h"
#include "engine/HXWorldGlobals.h"
#include "core/b2Additions.h"
#include "damage/HXFreezeEffect.h"
#include "engine/NSObjectScheduling.h"
#include "platform/Clock.h"
#include "platform/Log.h"

namespace {
// Returning the fraction shortens the ray to the accepted hit, so the last fixture stored is the
// nearest one; -1 makes Box2D pass over a fixture and go on.
struct ClosestHit : b2RayCastCallback {
    b2Fixture* fixture = nullptr;
    float ReportFixture(b2Fixture* f, const b2Vec2&, const b2Vec2&, float fraction) override {
        if (f->IsSensor() || NewGrumbo::grumboForPart(f->GetBody())) return -1;  // the doll never blocks itself
        fixture = f;
        return fraction;
    }
};
}  // namespace

HXGrumboActionMove::~HXGrumboActionMove() { destroyLegMoveJoints(); }

float HXGrumboActionMove::idleOffsetForX(float x) {
    float d = Random::range(0, 1) ? kIdleDistance : -kIdleDistance;
    if (x < kLeftLimit) d = kIdleDistance;
    if (x > kRightLimit) d = -kIdleDistance;
    return d;
}

double HXGrumboActionMove::stepTimeForSpeed(int speed) { return speed == 0 ? 0.25 : speed == 1 ? 0.2 : 0.1; }

bool HXGrumboActionMove::initDefaultWithGrumbo(NewGrumbo* grumbo) {
    if (!initWithGrumboOffsetStepLengthSpeed(grumbo, 0, 1, 0)) return false;
    isInactivityAction_ = true;
    return true;
}

bool HXGrumboActionMove::initWithGrumboOffsetStepLengthSpeed(NewGrumbo* grumbo, float offset, float stepLength,
                                                             int speed) {
    if (!initWithGrumboActionDurationPeriod(grumbo, -1, -1)) return false;
    stepLength_ = stepLength;
    currentMoveSpeed_ = speed;
    if (grumbo && grumbo->body()) destinationPos_ = grumbo->body()->GetWorldCenter() + b2Vec2(offset, 0);
    return true;
}

bool HXGrumboActionMove::initWithGrumboPositionStepLengthSpeed(NewGrumbo* grumbo, float x, float stepLength, int speed) {
    const float centre = grumbo && grumbo->body() ? grumbo->body()->GetWorldCenter().x : x;
    return initWithGrumboOffsetStepLengthSpeed(grumbo, x - centre, stepLength, speed);
}

b2MouseJoint* HXGrumboActionMove::makeLegJoint(b2Body* leg) {
    return leg ? HXGroundMouseJoint(leg, 1000 * leg->GetMass(), kJointHz, kJointDamping) : nullptr;
}

// Compares the stored pointer with the joints the leg still has and does not read through it,
// because the world may have destroyed the joint along with a torn-off part.
b2MouseJoint* HXGrumboActionMove::jointOf(b2Body* leg) const {
    NewGrumbo* g = grumbo();
    if (!g || !leg) return nullptr;
    b2MouseJoint* j = leg == g->leftLeg() ? leftMoveJoint_ : leg == g->rightLeg() ? rightMoveJoint_ : nullptr;
    return HXBodyHoldsJoint(leg, j) ? j : nullptr;
}

void HXGrumboActionMove::startAction() {
    NewGrumbo* g = grumbo();
    started_ = true;
    if (!g || !g->body()) {
        suicide();
        return;
    }
    // An idle walk may have waited in the queue, so its target is measured from where the trunk is
    // now, replacing the one set by the initialiser.
    if (isInactivityAction_) destinationPos_ = g->body()->GetWorldCenter() + b2Vec2(idleOffsetForX(g->body()->GetPosition().x), 0);
    if (g->legsDisabled() || !g->isGrumboOnGround() || g->isKnockedOut()) {
        suicide();
        return;
    }
    leftMoveJoint_ = makeLegJoint(g->leftLeg());
    rightMoveJoint_ = makeLegJoint(g->rightLeg());
    if (!leftMoveJoint_ || !rightMoveJoint_) {
        QKLogLine("walk: the legs cannot be held, the walk stops");
        suicide();
        return;
    }
    walk(destinationPos_.x < g->body()->GetWorldCenter().x);
    HXGrumboAction::startAction();
}

void HXGrumboActionMove::walk(bool left) {
    NewGrumbo* g = grumbo();
    isWalkDirectionLeft_ = left;
    currentWalkingLeg_ = left ? g->leftLeg() : g->rightLeg();
    totalWalkTime_ = stepTimeForSpeed(currentMoveSpeed_);
    currentWalkTime_ = 0;
    initialLegPos_ = currentWalkingLeg_->GetWorldCenter();
    walking_ = true;
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXGrumboActionMove::updateWalkingStep), 0);
}

void HXGrumboActionMove::updateWalkingStep(float dt) {
    NewGrumbo* g = grumbo();
    if (!g || !g->body()) {
        suicide();
        return;
    }
    HXFreezeEffect* freeze = g->existingFreezeEffect();
    const bool legsFrozen = freeze && freeze->isPartFrozen(kGrumboPartLeftLeg) && freeze->isPartFrozen(kGrumboPartRightLeg);
    b2MouseJoint* joint = jointOf(currentWalkingLeg_);
    if (!g->isGrumboOnGround() || legsFrozen || !joint) {
        // The sign is opposite to the one for a blocked way. A leftward walk that loses the ground
        // gives 1, which HXGrumboActionRunning reads as going left again; a wall on the left gives
        // -1 and turns it right. Plain arrival leaves 0.
        obstacleFlag_ = isWalkDirectionLeft_ ? 1 : -1;
        suicide();
        return;
    }
    currentWalkTime_ += dt;
    if (initialLegPos_.y > g->bonusGroundHeight() + 2.5f) initialLegPos_.y -= 0.08f;
    // The angle runs from -90 to 90 degrees over one step, and is mirrored for a walk to the left.
    // In a slow step of 0.25 s the target starts one step length behind initialLegPos_, is 1 m
    // above it at 0.125 s, and ends one step length ahead. The height does not depend on
    // stepLength_.
    double theta = M_PI * currentWalkTime_ / totalWalkTime_ - M_PI / 2;
    if (isWalkDirectionLeft_) theta = -theta;
    g->body()->ApplyForceToCenter(b2Vec2(isWalkDirectionLeft_ ? -kPush : kPush, 0), true);
    joint->SetTarget(initialLegPos_ + b2Vec2(stepLength_ * static_cast<float>(std::sin(theta)),
                                             static_cast<float>(std::cos(theta))));
    if (currentWalkTime_ >= totalWalkTime_) switchLeg();
}

void HXGrumboActionMove::switchLeg() {
    NewGrumbo* g = grumbo();
    currentWalkingLeg_ = currentWalkingLeg_ == g->leftLeg() ? g->rightLeg() : g->leftLeg();
    const float x = g->body()->GetWorldCenter().x;
    // Arrival is tested at the end of a step, so the trunk may pass the target a little. The stage
    // ends cap it: a leftward walk to x = -2 counts as arrived at 3.125.
    const bool arrived = isWalkDirectionLeft_ ? x <= std::max(destinationPos_.x, kLeftEnd)
                                              : x >= std::min(destinationPos_.x, kRightEnd);
    if (arrived || !checkGrumboCanContinueMoving()) {
        movingFinished();
        suicide();
        return;
    }
    currentWalkTime_ = 0;
    initialLegPos_ = currentWalkingLeg_->GetWorldCenter();
}

bool HXGrumboActionMove::checkGrumboCanContinueMoving() {
    if (!currentWalkingLeg_) return true;
    const b2Vec2 from = currentWalkingLeg_->GetPosition();
    const b2Vec2 to = from + b2Vec2(isWalkDirectionLeft_ ? -kRayLength : kRayLength, 0);
    ClosestHit hit;
    currentWalkingLeg_->GetWorld()->RayCast(&hit, from, to);
    if (!hit.fixture) return true;
    b2Body* body = hit.fixture->GetBody();
    // A dynamic body of mass up to 1000 can be pushed along, so it does not end the walk; static,
    // kinematic and heavier bodies do.
    if (body->GetType() == b2_dynamicBody && body->GetMass() <= kHeavyMass) return true;
    obstacleFlag_ = isWalkDirectionLeft_ ? -1 : 1;
    return false;
}

// Takes the speed out of the trunk and head after arrival or an obstacle; a walk cut off in
// updateWalkingStep does not come here and keeps its momentum.
void HXGrumboActionMove::movingFinished() {
    NewGrumbo* g = grumbo();
    if (!g) return;
    if (g->body()) g->body()->SetLinearVelocity(b2Vec2(0, 0));
    if (g->head()) g->head()->SetLinearVelocity(b2Vec2(0, 0));
}

void HXGrumboActionMove::stopMoving() {
    NSObjectScheduling::unschedule(this, schedule_selector(HXGrumboActionMove::updateWalkingStep));
    walking_ = false;
}

// Reached from both suicide() and the destructor; the cleared pointers make a second call do
// nothing.
void HXGrumboActionMove::destroyLegMoveJoints() {
    NewGrumbo* g = grumbo();
    b2World* world = g && g->body() ? g->body()->GetWorld() : nullptr;
    if (world) {
        if (HXBodyHoldsJoint(g->leftLeg(), leftMoveJoint_)) world->DestroyJoint(leftMoveJoint_);
        if (HXBodyHoldsJoint(g->rightLeg(), rightMoveJoint_)) world->DestroyJoint(rightMoveJoint_);
    }
    leftMoveJoint_ = rightMoveJoint_ = nullptr;
}

void HXGrumboActionMove::suicide() {
    stopMoving();
    destroyLegMoveJoints();
    HXGrumboAction::suicide();
}
