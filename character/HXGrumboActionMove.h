// Walking: two mouse joints hold the feet; the stepping foot swings along a half circle
// from a step behind to a step ahead while a push moves the trunk, then the feet swap.
// The walk ends at its destination (never past 3.125 m or 28.875 m, the stage's walls on
// a 32 m stage), when the doll loses the ground, or when a wall or a heavy object is
// ahead (the obstacle flag says on which side).
#pragma once

#include <box2d/box2d.h>

#include "character/HXGrumboAction.h"

class HXGrumboActionMove : public HXGrumboAction {
public:
    static constexpr float kLeftEnd = 3.125f, kRightEnd = 28.875f;
    static constexpr float kIdleDistance = 10, kLeftLimit = 7, kRightLimit = 25;
    static constexpr float kPush = 10000, kRayLength = 1.5f, kHeavyMass = 1000;
    static constexpr float kJointHz = 30, kJointDamping = 0.7f;

    ~HXGrumboActionMove() override;
    // An idle walk of 10 m away from the near edge, steps of 1 m at the slow speed.
    bool initDefaultWithGrumbo(NewGrumbo* grumbo) override;
    bool initWithGrumboOffsetStepLengthSpeed(NewGrumbo* grumbo, float offset, float stepLength, int speed);
    bool initWithGrumboPositionStepLengthSpeed(NewGrumbo* grumbo, float x, float stepLength, int speed);
    void startAction() override;
    void suicide() override;
    const char* actionName() const override { return "Move"; }

    void walk(bool left);
    void updateWalkingStep(float dt);
    void switchLeg();
    bool checkGrumboCanContinueMoving();
    void movingFinished();
    void stopMoving();
    void destroyLegMoveJoints();

    float obstacleFlag() const { return obstacleFlag_; }
    const b2Vec2& destinationPos() const { return destinationPos_; }
    double totalWalkTime() const { return totalWalkTime_; }
    bool isWalkDirectionLeft() const { return isWalkDirectionLeft_; }
    b2Body* currentWalkingLeg() const { return currentWalkingLeg_; }
    bool isWalking() const { return leftMoveJoint_ || rightMoveJoint_; }
    // The idle walk's target offset from the trunk's x (+10 or -10 m).
    static float idleOffsetForX(float x);
    // Seconds a step takes at a speed (0 slow, 1 brisk, 2 running).
    static double stepTimeForSpeed(int speed);

private:
    b2MouseJoint* makeLegJoint(b2Body* leg);
    b2MouseJoint* jointOf(b2Body* leg) const;

    b2MouseJoint* leftMoveJoint_ = nullptr;
    b2MouseJoint* rightMoveJoint_ = nullptr;
    double totalWalkTime_ = 0.25;
    double currentWalkTime_ = 0;
    int currentMoveSpeed_ = 0;
    float stepLength_ = 1;
    b2Vec2 initialLegPos_{0, 0};
    b2Vec2 destinationPos_{0, 0};
    b2Body* currentWalkingLeg_ = nullptr;
    bool isWalkDirectionLeft_ = false;
    float obstacleFlag_ = 0;
    bool walking_ = false;
};
