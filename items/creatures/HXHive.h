// The wasp item's swarm: a game object without a body that owns a node particle system of
// wasps ("wasp.plist"), moves the swarm's centre of gravity towards its target, drifts in
// loops while idle and, when the centre passes over a part of the doll, catches the doll's
// trunk with a mouse joint, flings it about every 0.4 s of wall-clock time for 4 s of world
// time and hurts it, while the wasps sting on their own. "wasp_fly.wav" loops while it lives.
//
// States: 1 idle, 2 flying to the target, 3 flying and catching on the way, 4 holding.
#pragma once

#include "core/HXGameObject.h"
#include "items/creatures/HXCharacterCatcher.h"
#include "items/creatures/HXSpriteParticleSystem.h"

class HXHive : public HXGameObject {
public:
    enum State { kStateIdle = 1, kStateFlying = 2, kStateCatching = 3, kStateHolding = 4 };
    static constexpr int kSwarmZ = 750;
    static constexpr float kArrival = 5;          // points
    static constexpr float kFlightSpeed = 350;    // × scale points/s at 5 m from the target
    static constexpr float kHover = 2, kCycle = 8;
    static constexpr const char* kEmitterFile = "wasp.plist";
    static constexpr const char* kBuzzSound = "wasp_fly.wav";

    HXHive();
    ~HXHive() override;
    bool init() override;
    std::string className() const override { return "HXHive"; }

    void update(float dt) override;
    void setHiveTarget(Point p);
    Point hiveTarget() const { return hiveTarget_; }
    void setCurrentState(int state);
    int currentState() const { return currentState_; }
    bool checkForBodyToCatch(Point p);
    void releaseCatchedBody(float dt = 0);
    void changeDirectionOfCatchedBody();
    void updateDefaultMovement(float dt);
    void moveToTarget(float dt);
    void resetCurrentMovementStyle();

    HXSpriteParticleSystem* wasps() const { return wasps_.get(); }
    const HXCharacterCatcher& catcher() const { return catcher_; }
    float defaultStateCicleTime() const { return defaultStateCicleTime_; }
    Point startPointDefaultMovement() const { return startPointDefaultMovement_; }
    float defaultMovementTime() const { return defaultMovementTime_; }
    int defaultMovementStyle() const { return defaultMovementStyle_; }
    void setDefaultMovementStyle(int s) { defaultMovementStyle_ = s; }
    unsigned catchTries() const { return catchTries_; }
    unsigned catches() const { return catches_; }
    static const std::vector<HXHive*>& liveHives();

private:
    Point centre() const { return wasps_ ? wasps_->centerOfGravity() : hiveTarget_; }
    void setCentre(Point p) {
        if (wasps_) wasps_->setCenterOfGravity(p);
    }

    Ptr<HXSpriteParticleSystem> wasps_;
    Point hiveTarget_{0, 0};
    int currentState_ = 0;
    HXCharacterCatcher catcher_;
    float defaultStateCicleTime_ = 0;
    Point startPointDefaultMovement_{0, 0};
    float defaultMovementTime_ = 0;
    int defaultMovementStyle_ = 0;
    unsigned catchTries_ = 0, catches_ = 0;
};
