// One wasp: a body with two flapping wings on a node of its own in the play field (z 1000),
// mirrored to face its flight, and a state machine. In the swarm (state 1) the node
// particle system moves it; on its own it wanders (2), attacks a sting point on a part of
// the doll (3), holds on there for 2 s (4) and flies back to its place in the swarm (5). An
// outside owner can send it to the doll's head (6), where it perches (8) and bites, and
// off the screen (7), hearing of it through its delegate.
//
// Positions are points in the play field; "scale" is the content scale factor.
#pragma once

#include <box2d/box2d.h>

#include "damage/HXTimeSprite.h"
#include "engine/QKNode.h"
#include "engine/QKSprite.h"
#include "items/creatures/HXWaspBiteProtocol.h"

class QKSpriteBatchNode;

class HXWasp : public QKNode {
public:
    enum State {
        kStateInSwarm = 1,
        kStateWander = 2,
        kStateAttack = 3,
        kStateHold = 4,
        kStateToHive = 5,
        kStateToHead = 6,
        kStateAway = 7,
        kStateAtHead = 8,
    };
    static constexpr int kNodeZ = 1000;
    static constexpr float kArrival = 3;          // × scale points
    static constexpr float kStingReach = 100;     // × scale points from the trunk
    static constexpr float kHoldTime = 2;         // seconds
    static constexpr float kWanderSpeed = 35;     // × scale points/s
    static constexpr float kAttackSpeed = 700;    // × scale points/s
    static constexpr float kFlightSpeed = 350;    // × scale points/s
    static constexpr const char* kStingSound = "wasp_sting.wav";

    HXWasp();
    ~HXWasp() override;
    bool initWithBathNodePosition(QKSpriteBatchNode* batch, Point position);
    std::string className() const override { return "HXWasp"; }

    void startWingsAnimation();
    void stopWingAnimation();
    void setCurrentState(int state);
    int currentState() const { return currentState_; }
    QKNode* waspNode() const { return wasp_.get(); }
    QKSprite* waspSprite() const { return waspSprite_.get(); }
    void setWaspSprite(QKSprite* s) { waspSprite_ = s; }
    HXWaspBiteProtocol* delegate() const { return delegate_; }
    void setDelegate(HXWaspBiteProtocol* d) { delegate_ = d; }

    void setNewPos(Point p);
    void setHivePosition(Point p);
    bool moveToTargetForUpdateTimeWithSpeed(Point goal, float dt, float speed);
    void update(float dt) override;

    void moveToTarget(float dt);
    void atackTarget(float dt);
    void holdingGrumboPos(float dt);
    void moveToHive(float dt);
    void biteHead(float dt);
    void flyAway(float dt);
    void holdTargetPosition(float dt);
    void getNewTarget();
    void ckeckBodyToSting();

    // ---- state for the swarm, the dump and tests ------------------------------------
    float timeToSting() const { return timeToSting_; }
    void setTimeToSting(float t) { timeToSting_ = t; }
    float holdingTime() const { return holdingTime_; }
    Point waspTarget() const { return waspTarget_; }
    bool isTrackHive() const { return isTrackHive_; }
    float speedToHive() const { return speedToHive_; }
    float hiveDelay() const { return hiveDelay_; }
    HXTimeSprite* newSting() const { return newSting_.get(); }
    QKSprite* targetSprite() const { return targetSprite_.get(); }
    // The order the per-state handlers ran in during the last frame (for tests).
    const std::vector<int>& lastHandlers() const { return lastHandlers_; }

private:
    void faceStep(Point step);
    void didBite();
    QKSprite* headSprite() const;

    int currentState_ = 0;
    Ptr<QKSprite> waspSprite_, wing1_, wing2_;
    float timeToSting_ = 0;
    float holdingTime_ = 0;
    Point waspTarget_{0, 0};
    WeakPtr<QKSprite> targetSprite_;
    b2Body* targetBody_ = nullptr;  // the part stung; looked up again through the doll
    Ptr<HXTimeSprite> newSting_;
    bool isTrackHive_ = false;
    Ptr<QKNode> wasp_;
    Ptr<QKNode> driftNode_;
    float speedToHive_ = 0;
    float hiveDelay_ = 0;
    HXWaspBiteProtocol* delegate_ = nullptr;  // cleared by its owner
    std::vector<int> lastHandlers_;
};
