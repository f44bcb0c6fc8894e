// The tank: it rolls in from the right until only its front and gun are on the screen,
// aims at the doll's trunk, fires one shell, rolls back from the recoil and then drives
// across the stage to the left, flattening every part its front reaches (its press
// component) while its road wheels hop over the flat doll. Off the screen on the left it
// frees the doll and goes. The doll walks away to the left while it comes in.
//
// States: 2 arriving, 1 standing, 4 aiming, 7 recoil, 6 running over, 8 leaving left,
// 9 leaving right. Dump section "crushers".
#pragma once

#include <array>
#include <vector>

#include "core/HXDecorItemProtocol.h"
#include "core/HXGameObject.h"
#include "core/HXGameObjectProtocolDefault.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKSprite.h"
#include "items/framework/HXStrokeNode.h"
#include "items/gadgets/HXPressGrumboComponent.h"
#include "items/gadgets/HXWheelSprite.h"

class HXNodeDrawer;
class HXPhysicParticleSystem;

class HXTank : public HXGameObject,
               public HXDecorItemProtocol,
               public HXGameObjectProtocolDefault,
               public HXGrumboPressDelegate {
public:
    enum State { kStanding = 1, kArriving = 2, kAiming = 4, kRunningOver = 6, kRecoil = 7, kLeavingLeft = 8, kLeavingRight = 9 };
    static constexpr int kKind = 121;
    static constexpr float kStartOffsetX = 20.64f, kStartY = 8.5f;  // metres: W + 20.64
    static constexpr float kStopOffsetX = 9.14f;                     // W + 9.14: the arrival stop
    static constexpr float kRecoilOffsetX = 11.133f;                 // W + 11.133: the recoil stop
    static constexpr float kLeftEnd = -22.0f;
    static constexpr float kMaxRunSpeed = 12.0f;
    static constexpr float kShapeScale = 1.25f;
    static constexpr float kGunLimit = 12.0f;       // degrees
    static constexpr float kShellSpeed = 100.0f;    // m/s
    static constexpr float kBlastForce = -200000.0f;
    static constexpr float kHopWindow = 10.0f;      // points
    static constexpr int kHopTag = 57;
    static constexpr unsigned kTrackPoints = 27;
    static constexpr unsigned kWheels = 8;
    static const std::array<Point, kWheels> kWheelRest;  // metres, in the parent's space

    ~HXTank() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void update(float dt) override;
    void setTState(int state);
    int tState() const { return tState_; }
    void removeWithAnimation(bool animated);

    void fire();
    void startMovingForPress();
    void startSwings();
    void moveGrumbo(float dt);
    void aliveGrumbo();
    void updateCaterpillars(float dt = 0);
    void updateWheelPositions();
    void startRotateWheels();
    void stopRotateWheels();
    void startWheelsSystems();
    void stopTankActions();
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    void pressedStartedAtPosition(Point p) override;
    void pressedFinishedAtPosition(Point p) override { finishPressPosX_ = p.x; }
    void postTankSuicide();
    void objectWillRemoveFromCache() override;

    // The gun's angle (degrees) for the angle g (degrees) from the target to the muzzle.
    static float gunAngleForAngle(float g);
    // The 27 track points for wheel centres (wheelsNode space; wheel 0 as it stands).
    static std::vector<b2Vec2> caterpillarPoints(const std::array<Point, kWheels>& centres);
    // The horizontal speed (m/s) a driving state asks at x (metres) in a world W wide.
    static float driveSpeedForState(int state, float x, float W);

    std::string getItemID() const override { return "Tank"; }
    // A tank the controller has already sent away drives off the screen by itself.
    bool shouldReleaseOnSwitchItem() const override { return tState_ != kLeavingLeft && tState_ != kLeavingRight; }
    bool shouldRemoveOnOverload(const std::string&) override { return false; }

    float time() const override { return time_; }
    float speed() const override { return speed_; }
    void setSpeed(float s) { speed_ = s; }
    void setTime(float t) { time_ = t; }
    bool grumboIsPressed() const { return grumboIsPressed_; }
    void setGrumboIsPressed(bool p) { grumboIsPressed_ = p; }
    float startPressPosX() const { return startPressPosX_; }
    float finishPressPosX() const { return finishPressPosX_; }
    HXPressGrumboComponent* pressGrumboComponent() const { return pressGrumboComponent_.get(); }
    QKNode* tankNode() const { return tankNode_.get(); }
    QKNode* animNode() const { return animNode_.get(); }
    QKSprite* canonSprite() const { return canonSprite_.get(); }
    HXStrokeNode* caterpillars() const { return caterpillars_.get(); }
    const std::vector<Ptr<HXWheelSprite>>& wheels() const { return wheelsArray_; }
    unsigned hoppingWheels() const;
    unsigned shellsFired() const { return shellsFired_; }
    bool blastPushed() const { return blastPushed_; }
    std::string className() const override { return "HXTank"; }

private:
    void driveAt(float v);
    void initTankSprites();
    void initTankPhysics();
    Ptr<HXStrokeNode> initCaterpillars();
    void setSensor(bool sensor);
    void setBodyType(b2BodyType type);
    Point muzzleInWorld() const;

    int tState_ = 0;
    Ptr<HXPressGrumboComponent> pressGrumboComponent_;
    Ptr<Dictionary> missileDictionary_;
    float speed_ = 0, time_ = 0;
    Ptr<QKNode> tankNode_, animNode_, wheelsNode_;
    Ptr<QKSprite> canonSprite_;
    std::vector<Ptr<HXWheelSprite>> wheelsArray_;
    Ptr<HXStrokeNode> caterpillars_;
    Ptr<HXNodeDrawer> farSide_;
    b2Body* pressBody_ = nullptr;
    float startPressPosX_ = 0, finishPressPosX_ = 0;
    bool grumboIsPressed_ = false;
    Ptr<QKParticleSystem> tankSmoke_, dirtBottomParticleSystem_, dirtBackParticleSystem_, dustParticleSystem_;
    unsigned shellsFired_ = 0;
    bool blastPushed_ = false;
};
