// The smoke monster: a cloud of smoke (its particle system is its whole body, on the game
// layer at z 1080) that flies to the finger while it is down, goes on to the last target
// when it lifts, and hovers and wanders in loops when idle (a loop that would carry the cloud
// past the top of the screen hangs below its start instead). Whenever it is not following a
// finger it looks for the doll under its centre (a finger held still on the doll leaves the
// cloud sitting on him until it lifts); a conscious doll is seized by the trunk
// with a mouse joint, shaken from place to place every 0.4 s of wall-clock time with 50
// damage and a bruise on a random part (never the left leg), and let go after 4 s.
//
// States: 1 idle, 2 following, 3 going to the last target, 4 holding.
#pragma once

#include <array>

#include "core/HXGameObject.h"
#include "engine/QKParticleSystem.h"
#include "items/creatures/HXCharacterCatcher.h"

using SmokeMonsterQueryCallback = HXPointQueryCallback;

class HXSmokeMonster : public HXGameObject {
public:
    enum State { kStateIdle = 1, kStateFollowing = 2, kStateGoing = 3, kStateHolding = 4 };
    static constexpr int kSystemZ = 1080;
    static constexpr float kArrival = 5;        // points
    static constexpr float kSpeed = 350;        // × scale points/s
    static constexpr float kHover = 2, kCycle = 8;
    // The smoke spreads about this far around its centre (points). An idle loop that would
    // carry it past the window's top is drawn upside down, below where it started, when that
    // keeps it on the screen, and is lowered by what still sticks out otherwise.
    static constexpr float kCloudReach = 40;
    static constexpr const char* kEmitterFile = "smokeMonsterEmiter.plist";
    static constexpr const char* kAppearSound = "Smoke_monster_appear.wav";
    static constexpr const char* kAttackSound = "Smoke_monster_attack.wav";

    HXSmokeMonster();
    ~HXSmokeMonster() override;
    bool init() override;
    std::string className() const override { return "HXSmokeMonster"; }

    void update(float dt) override;
    void setMonsterTarget(Point p);
    // A finger is down: the cloud follows it and, even idle over the doll, catches nothing
    // until the finger lifts.
    void setFingerDown(bool down) { fingerDown_ = down; }
    bool fingerDown() const { return fingerDown_; }
    Point monsterTarget() const { return monsterTarget_; }
    void setCurrentState(int state);
    int currentState() const { return currentState_; }
    void moveToTarget(float dt);
    void updateDefaultMovement(float dt);
    void resetCurrentMovementStyle();
    bool checkForBodyToCatch(Point p);
    void changeDirectionOfCatchedBody();
    void releaseCatchedBody(float dt = 0);

    Point position() const { return monsterSystem_ ? monsterSystem_->position() : position_; }
    QKParticleSystem* monsterSystem() const { return monsterSystem_.get(); }
    const HXCharacterCatcher& catcher() const { return catcher_; }
    float defaultStateCicleTime() const { return defaultStateCicleTime_; }
    float defaultMovementTime() const { return defaultMovementTime_; }
    int defaultMovementStyle() const { return defaultMovementStyle_; }
    void setDefaultMovementStyle(int s) { defaultMovementStyle_ = s; }
    Point startPointDefaultMovement() const { return startPointDefaultMovement_; }
    bool loopsUpsideDown() const { return loopsUpsideDown_; }
    float loopsLowered() const { return loopsLowered_; }
    unsigned catches() const { return catches_; }
    unsigned hits() const { return hits_; }
    // How many bruising hits each part took (trunk, head, right arm, left arm, right leg, left leg).
    const std::array<unsigned, 6>& hitsPerPart() const { return hitsPerPart_; }
    static HXSmokeMonster* liveMonster();

private:
    void setPosition(Point p);

    Ptr<QKParticleSystem> monsterSystem_;
    Point position_{0, 0};  // where it is when the smoke could not be made
    Point monsterTarget_{0, 0};
    int currentState_ = 0;
    bool fingerDown_ = false;
    HXCharacterCatcher catcher_;
    float defaultStateCicleTime_ = 0;
    Point startPointDefaultMovement_{0, 0};
    float defaultMovementTime_ = 0;
    int defaultMovementStyle_ = 0;
    bool loopsUpsideDown_ = false;
    float loopsLowered_ = 0;  // points the figure is drawn below its start
    unsigned catches_ = 0, hits_ = 0;
    std::array<unsigned, 6> hitsPerPart_{};
};
