// Running around the screen: screaming, the doll runs along the floor, up a wall, across
// the ceiling and down the other wall, held to the surface by mouse joints on its legs,
// trunk and head. The run lasts as long as the scream, ends when the doll is stuck (less
// than 1 m in 0.3 s) or both legs are frozen, and a finger stops it.
#pragma once

#include <box2d/box2d.h>

#include "character/HXGrumboAction.h"

class HXGrumboActionRunningAroundTheScreen : public HXGrumboAction {
public:
    enum : int { kEdgeFloor = 1, kEdgeCeiling = 2, kEdgeLeftWall = 3, kEdgeRightWall = 4 };
    static constexpr float kPeriod = 0.01f;
    static constexpr float kStepLength = 3.5f;
    static constexpr double kStepTime = 0.05;
    static constexpr double kStuckCheckTime = 0.3;

    bool initDefaultWithGrumbo(NewGrumbo* grumbo) override;
    void startAction() override;
    void update(float dt) override;
    void suicide() override;
    const char* actionName() const override { return "RunningAroundTheScreen"; }

    void runAroundWithStepLengthToLeft(float stepLength, bool left);
    void walkAround(bool left);
    void updateWalkingAroundStep(float dt);
    void switchLegOnAroundRunning();
    void stopMovingAroundTheScreen();

    int runningEdge() const { return runningEdge_; }
    // The edge the doll runs on now (a run always starts on the floor).
    void setRunningEdge(int edge) { runningEdge_ = edge; }
    int edgesCountRan() const { return edgesCountRan_; }
    bool isWalkDirectionLeft() const { return isWalkDirectionLeft_; }
    b2Body* currentWalkingLeg() const { return currentWalkingLeg_; }
    bool isRunning() const { return leftMoveAroundJoint_ || rightMoveAroundJoint_; }

private:
    bool isWalkDirectionLeft_ = false;
    b2Body* currentWalkingLeg_ = nullptr;
    double totalWalkTime_ = kStepTime;
    double currentWalkTime_ = 0;
    b2Vec2 initialLegPos_{0, 0};
    int runningEdge_ = kEdgeFloor;
    double clock_ = 0;         // the action's own time, seconds
    double preBodyPosDate_ = 0;
    b2Vec2 prevWalkAroundBodyPos_{0, 0};
    b2MouseJoint* leftMoveAroundJoint_ = nullptr;
    b2MouseJoint* rightMoveAroundJoint_ = nullptr;
    b2MouseJoint* bodyMoveAroundJoint_ = nullptr;
    b2MouseJoint* headMoveAroundJoint_ = nullptr;
    float stepLength_ = kStepLength;
    int edgesCountRan_ = 0;
    bool stepScheduled_ = false;
};
