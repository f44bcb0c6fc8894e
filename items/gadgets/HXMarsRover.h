// The Mars rover: a hull on three sprung wheels (two suspension arms welded at 10 Hz, 0.8)
// with a rocket pod, a laser head on a two-link arm and a gun head on a sprung mount (15 Hz,
// 0.8). Made by the object factory (object-create controller) always at 70 % of the world's
// width and mid-height; a doll standing right of 0.7 x the world centre jumps out of its way.
// Every body has gravity scale 4 and names the rover (kind 123); its frame runs once a frame.
// It rights itself by torques on the hull and both suspension arms.
//
// A finger on it: the pod rectangle (hull coordinates x 0.2..4.7, y -1.3..2.5) fires a rocket
// (four a salvo, alternating two launch points, reloaded 2.1 s after the fourth), whatever
// else is going on; otherwise, while no finger works it, the laser head fires its beam and
// the arm follows the finger (servos: locked revolutes moved by their limits), the gun head
// makes its gun ("MarsRoverPistol"), turns to the finger and kicks back at each shot, and
// within 3 m of the rear handle the finger drags it (20 Hz, 0.95, target clamped to the
// stage). Unheld heads aim at the doll. The beam pays 32 bucks and does 250 fire damage a
// second to a doll's part, thaws and melts it and lights gasoline. Running into the doll
// bruises and wounds the part, pays 0.1 and does 2 damage, once per 0.1 s. Any other item
// removes it. Dump section "vehicles", entry "rover".
#pragma once

#include <array>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "core/HXDecorItemProtocol.h"
#include "core/HXDragableItemProtocol.h"
#include "core/HXGameObject.h"
#include "core/HXGameObjectProtocolDefault.h"
#include "engine/HXDestructionListenerProtocol.h"
#include "engine/HXStretchableSprite.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKSprite.h"
#include "items/gadgets/HXMarsRoverPistol.h"
#include "platform/StateDump.h"

class HXLaserParticleSystem;
class NewGrumbo;

class HXMarsRover : public HXGameObject,
                    public HXDecorItemProtocol,
                    public HXDragableItemProtocol,
                    public HXGameObjectProtocolDefault,
                    public HXMarsRoverPistolDelegate,
                    public HXDestructionListenerProtocol {
public:
    enum State { kIdle = 0, kGun = 1, kLaser = 2, kDrag = 3 };
    static constexpr int kKind = 123;
    static constexpr int kGroup = -9;  // the rover's parts never touch each other
    static constexpr float kGravityScale = 4.0f;
    static constexpr float kHandleReach = 3.0f;
    static constexpr float kHitLock = 0.1f;
    static constexpr float kWheelDamping = 4.0f;
    static constexpr float kLaserMoney = 32.0f, kLaserDamage = 250.0f;
    static constexpr float kReloadDelay = 2.1f;
    static constexpr float kServoMaxRotation = 1.9198622f;  // 110 degrees
    static constexpr const char* kRocketDefinition = "MarsRoverRocket";
    static constexpr const char* kGunDefinition = "MarsRoverPistol";
    static constexpr const char* kLaserSound = "robot_laser2.wav";

    HXMarsRover();
    ~HXMarsRover() override;
    std::string className() const override { return "HXMarsRover"; }

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void createSprites();
    void initMarsRoverInPosition(const b2Vec2& p);
    void createJoints();
    void setGravScale(float scale);

    // ---- fingers --------------------------------------------------------------------------
    bool queryTouchPoint(const b2Vec2&) override { return true; }
    void attachToPoint(const b2Vec2& point) override;
    void moveAttachPointTo(const b2Vec2& point) override;
    void deattach() override;
    // Further fingers may land while one works the rover (they fire rockets only).
    void setIsObjectTaken(bool taken) override;

    // ---- the frame ------------------------------------------------------------------------
    void update(float dt) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    void grumboWasHit();
    void hitGrumbo(NewGrumbo* grumbo);
    void hitGrumboWithFixture(b2Body* part, b2Fixture* own);

    // ---- weapons --------------------------------------------------------------------------
    void missleRocket();
    void resetRocketCount() { rocketCount_ = 0; }
    void startLaserShoting();
    void fireLaser(float dt);
    void caclulateLaserTarget(float dt);
    void stopLaserShoting();
    bool isLaserContainWorldPoint(Point p) const;
    void updateLaserRotation();
    void updateLimitsBetweenLaserJointsByPosition(const b2Vec2& F);
    void resetIsShouldPlayNewSound();
    void startPistolShoting();
    void stopPistolShoting();
    bool isPistolContainWorldPoint(Point p) const;
    void updatePistolRotation();
    void updatePistolRotationByTouchPosition(const b2Vec2& F);
    void applyImpulseFromRistol() override;

    // ---- the registry ---------------------------------------------------------------------
    std::string getItemID() const override { return "MarsRover"; }
    bool shouldReleaseOnSwitchItem() const override { return false; }
    void controllerWillChangeTo(const std::string* controllerClassName) override;
    void objectWillRemoveFromCache() override;
    void destroyedAllBodies();
    void sayGoodByeToJoint(b2Joint* joint) override;
    void sayGoodByeToBody(b2Body* body) override;

    // ---- rules ----------------------------------------------------------------------------
    // Whether a point in hull coordinates lies in the rocket pod.
    static bool inRocketPod(const b2Vec2& local);
    // The drag target for a finger at P on a world of size (W, H).
    static b2Vec2 clampDragTarget(const b2Vec2& P, float W, float H);
    // One aiming step: the fake sprite's new rotation (degrees) for the error m and its
    // rotation r, with the no-turn window, the allowed rotation and the rest value; a null
    // window means none (the finger's aim), and then there is no fall-back either.
    static float aimRotation(float m, float r, const float* window, float lo, float hi, float rest);
    // The muzzle-flash index after `last` for a draw 0..2 and a random bit.
    static unsigned nextMuzzleIndex(unsigned last, unsigned drawn, unsigned bit);

    // ---- state for the dump and tests ----------------------------------------------------
    int curState() const { return curState_; }
    unsigned rocketCount() const { return rocketCount_; }
    unsigned rocketsLaunched() const { return rocketsLaunched_; }
    b2Vec2 lastLaunchPoint() const { return lastLaunchPoint_; }
    b2MouseJoint* mouseJoint() const { return mouseJoint_; }
    HXMarsRoverPistol* pistolGun() const { return pistolGun_.get(); }
    bool hitGrumboLock() const { return hitGrumbo_; }
    float grumboHitTime() const { return grumboHitTime_; }
    unsigned grumboHits() const { return grumboHits_; }
    float beamLength() const { return beamLength_; }
    unsigned laserHits() const { return laserHits_; }
    bool laserOn() const { return laserOn_; }
    unsigned curMuzzleIndex() const { return curMuzzleIndex_; }
    bool isShouldPlayNewSound() const { return isShouldPlayNewSound_; }
    const std::string& laserMovingSoundName() const { return laserMovingSoundName_; }
    unsigned recoils() const { return recoils_; }
    b2Body* body(const char* name) const;
    b2RevoluteJoint* revoluteJointLaserJointObjBody() const { return revoluteJointLaserJointObjBody_; }
    b2RevoluteJoint* revoluteJointCentral() const { return revoluteJointCentral_; }
    b2RevoluteJoint* laserRevoluteJoint() const { return laserRevoluteJoint_; }
    b2RevoluteJoint* pistolRevoluteJoint() const { return pistolRevoluteJoint_; }
    QKSprite* laserSpriteFake() const { return laserSpriteFake_.get(); }
    QKSprite* pistolSpriteFake() const { return pistolSpriteFake_.get(); }
    QKSprite* laserSprite() const { return laserSprite_.get(); }
    QKSprite* pistolSprite() const { return pistolSprite_.get(); }
    QKSprite* laserShot() const { return laserShot_.get(); }
    HXStretchableSprite* laserRay() const { return laserRay_.get(); }
    HXLaserParticleSystem* laserSystem() const { return laserSystem_.get(); }
    QKParticleSystem* laserFire() const { return fireLaser_.get(); }
    const std::vector<b2Body*>& allBodies() const { return allBodies_; }
    unsigned fingers() const { return fingers_; }
    nlohmann::json dumpJson() const;
    static HXMarsRover* liveRover();

private:
    b2Body* makeBody(const b2Vec2& at, const char* shape, QKSprite* sprite);
    Ptr<QKSprite> sprite(const char* frame, QKNode* parent, int z, Point at, Point anchor);
    b2RevoluteJoint* servo(b2Body* a, const b2Vec2& anchorA, b2Body* b, const b2Vec2& anchorB);
    void spring(b2Body* a, const b2Vec2& anchorA, b2Body* b, const b2Vec2& anchorB, float hz);
    void revolute(b2Body* a, const b2Vec2& anchorA, b2Body* b, const b2Vec2& anchorB);
    b2Vec2 metresOf(QKNode* node, Point p) const;
    Point layerPointOf(QKNode* node, Point p) const;
    void aimHead(QKSprite* fake, Point sight0, Point sight1, const b2Vec2& target, const float* window, float lo,
                 float hi, float rest, b2RevoluteJoint* joint);
    static void setServo(b2RevoluteJoint* joint, float angle);
    void endWork();

    int curState_ = kIdle;
    b2MouseJoint* mouseJoint_ = nullptr;
    unsigned rocketCount_ = 0, rocketsLaunched_ = 0;
    b2Vec2 lastLaunchPoint_{0, 0};
    bool isShouldPlayNewSound_ = true;
    std::string laserMovingSoundName_;
    bool hitGrumbo_ = false;
    float grumboHitTime_ = 0;
    b2Vec2 grumboHitPos_{0, 0};
    float grumboHitStrength_ = 0;
    unsigned grumboHits_ = 0;
    float s_ = 1;
    b2Body* wheelLeft_ = nullptr;
    b2Body* wheelCentr_ = nullptr;
    b2Body* wheelRight_ = nullptr;
    b2Body* suspensionBig_ = nullptr;
    b2Body* suspensionSmall_ = nullptr;
    b2Body* laserJoint1_ = nullptr;
    b2Body* laserJoint2_ = nullptr;
    b2Body* laser_ = nullptr;
    b2Body* pistolJoint_ = nullptr;
    b2Body* pistol_ = nullptr;
    std::vector<b2Body*> allBodies_;
    b2RevoluteJoint* revoluteJointLaserJointObjBody_ = nullptr;
    b2RevoluteJoint* revoluteJointCentral_ = nullptr;
    b2RevoluteJoint* laserRevoluteJoint_ = nullptr;
    b2RevoluteJoint* pistolRevoluteJoint_ = nullptr;
    Ptr<QKSprite> bodySprite_, leftWheelSprite_, centrWheelSprite_, rightWheelSprite_, suspensionBigSprite_,
        suspensionSmallSprite_, pistolJointSprite_, laserJointSprite1_, laserJointSprite2_, laserSprite_,
        laserSpriteFake_, pistolSprite_, pistolSpriteFake_;
    Ptr<HXMarsRoverPistol> pistolGun_;
    unsigned curMuzzleIndex_ = 0;
    Ptr<QKSprite> laserShot_;
    Ptr<HXStretchableSprite> laserRay_;
    Ptr<HXLaserParticleSystem> laserSystem_;
    Ptr<QKParticleSystem> fireLaser_;
    float beamLength_ = 0;
    bool laserOn_ = false;
    unsigned laserHits_ = 0, recoils_ = 0, fingers_ = 0;
    uint64_t lastFrameStep_ = UINT64_MAX;
    bool listening_ = false;
    StateDumpEntry dumpEntry_;
};
