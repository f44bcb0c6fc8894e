// The player's droid: a large robot of part sprites on three bodies (the main body and the
// two weapon arms on revolute joints whose angles the droid sets itself). It comes down from
// above the stage (made 8 m over the world's top, inside the thick top edge, which pushes it
// down), falls under a force of half the world's gravity (its gravity scale is 0) and lands
// with dust and a shake. The first touch switches it off, a touch within 3 m of its body on;
// 2.3 s later it obeys: while a finger is down the place it first touched decides what it
// does. The launcher rectangle over its chest and head fires one homing rocket per touch;
// left of the left shoulder the minigun arm follows the finger and its gun fires by itself;
// right of the right shoulder the laser arm follows the finger and its beam burns the doll,
// melts its snow and ice and lights gasoline, while the doll runs; between the shoulders it
// takes off and flies after the finger, its jets setting the doll on fire below its feet.
// Left alone it fidgets, puffs steam and talks.
//
// Made by the object factory from its definition ("itemID", "LeftArmGun": the gun definition
// of the minigun, which the droid owns) through the object-creating controller. Lengths of
// the rig are in points at scale 2 times s (half the content scale factor).
#pragma once

#include <array>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "core/HXDecorItemProtocol.h"
#include "core/HXDragableItemProtocol.h"
#include "core/HXGameObject.h"
#include "core/HXGameObjectProtocolDefault.h"
#include "engine/HXStretchableSprite.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKSprite.h"

class HXDroidFlyParticleSystem;
class HXLaserParticleSystem;
class HXGrumboActionRunning;
class Pistol;
struct GameObjectData;

class HXDroid : public HXGameObject,
                public HXDecorItemProtocol,
                public HXDragableItemProtocol,
                public HXGameObjectProtocolDefault {
public:
    enum State { kArriving = 0, kOff = 1, kOn = 2, kMinigun = 3, kLaser = 4, kFlying = 6 };

    static constexpr int kKind = 103;
    static constexpr int kRootZ = 600, kDustZ = 500, kLaserFireZ = 600;
    static constexpr int kGroup = -7;
    static constexpr float kStartHeight = 8.0f;       // above the world's top
    static constexpr float kSwitchOnReach = 3.0f;
    static constexpr float kEnableDelay = 2.3f;
    static constexpr float kLandedFootY = 1.93f;      // the feet's line on the floor
    static constexpr float kTakeOffFootY = 2.5f;
    static constexpr float kTakeOffTime = 0.5f;
    static constexpr float kArmAngle = 0.6283185f;    // pi / 5
    static constexpr float kFoldedArmAngle = 1.0995574f;
    static constexpr float kAimLimit = 0.7853982f;    // pi / 4
    static constexpr float kHalfGravity = 15.0f;
    static constexpr float kIdleTime = 5.0f;
    static constexpr float kLaserReach = 30.0f, kLaserStart = 3.5f, kBeamFade = 0.7f;
    static constexpr float kLaserMoney = 32.0f, kLaserDamage = 250.0f;
    static constexpr float kReloadDelay = 3.0f;
    static constexpr unsigned kRockets = 8;
    static constexpr const char* kFlySound = "tomahawk_fly.wav";
    static constexpr const char* kJetsSound = "robot_jets2.wav";
    static constexpr const char* kLaserSound = "robot_laser2.wav";
    static constexpr const char* kRocketDefinition = "DroidRocket";

    HXDroid();
    ~HXDroid() override;

    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    bool initInPos(const b2Vec2& p);
    std::string className() const override { return "HXDroid"; }
    // The upgrade grade of its definition pays the laser's burns.
    void setObjectDefinitionName(const std::string& name) override;

    // ---- touches -------------------------------------------------------------------------
    bool queryTouchPoint(const b2Vec2& point) override { return !isObjectTaken(); }
    void attachToPoint(const b2Vec2& point) override;
    void moveAttachPointTo(const b2Vec2& point) override;
    void deattach() override;

    // ---- frames ----------------------------------------------------------------------------
    void update(float dt) override;
    void updateInner(float dt);
    void updateInactivity(float dt);

    // ---- states and moves ------------------------------------------------------------------
    void enableDroid();
    void enableComplete(float dt);
    void startFly();
    void stopFly();
    void dust();
    void dustUpdatePosition();
    void steam(float dt);
    void enableAnimation();
    void disableAnimation();
    void groundAnimation();
    void flyAnimation();
    void resetAnimation();
    void resetAnimationOnce(float dt);
    void setState(int) {}
    // One of the eleven idle moves (0 to 10), after a random delay of up to 0.2 s.
    void runFidget(int move);

    // ---- weapons ---------------------------------------------------------------------------
    void initLaser();
    void stopLaser();
    void fireLaser(float dt);
    void caclulateLaserTarget(float dt);
    void initLeftGun();
    void stopLeftGun();
    void fireMissile();
    void reloadRockets(float dt);

    // ---- contacts and the registry ---------------------------------------------------------
    void handleBeginContact(b2Contact* contact) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    std::string getItemID() const override { return itemID_; }
    bool shouldReleaseOnSwitchItem() const override { return false; }
    void controllerWillChangeTo(const std::string* controllerClassName) override;
    void objectWillRemoveFromCache() override;
    void setGradeLevel(unsigned level) { gradeLevel_ = level; }

    // ---- rules -----------------------------------------------------------------------------
    // What a touch at the point l (in the main body's frame) chooses while the droid is on:
    // the launcher (state 2 stays), the minigun, the laser or the flight.
    static bool inLauncher(const b2Vec2& local);
    // One step of an arm towards a target angle from a (the hands' easing, 5 % a step).
    static float easeArm(float a, float target) { return a + (target - a) * 0.05f; }
    // One step of the laser arm's aim at the offset d from its shoulder, and of the minigun's.
    static float aimLaser(float a, const b2Vec2& d);
    static float aimMinigun(float a, const b2Vec2& d);
    // The flight's new velocity for the velocity v, the offset d to the goal, the step and the
    // world's gravity.
    static b2Vec2 flightVelocity(const b2Vec2& v, const b2Vec2& d, float dt, const b2Vec2& gravity);
    // The six vertices of a beam of length A (points) and height H.
    static std::array<Point, 6> beamVertices(float A, float H);

    // ---- state for the dump and tests -------------------------------------------------------
    static const std::vector<HXDroid*>& liveDroids();
    int cState() const { return cState_; }
    bool droidEnabled() const { return droidEnabled_; }
    bool onAir() const { return onAir_; }
    bool startFlyFlag() const { return startFly_; }
    float flyTime() const { return flyTime_; }
    b2Vec2 leftTarget() const { return leftTarget_; }
    b2Vec2 rightTarget() const { return rightTarget_; }
    b2Vec2 flyTarget() const { return flyTarget_; }
    float leftArmTargetAngle() const { return leftArmTargetAngle_; }
    float rightArmTargetAngle() const { return rightArmTargetAngle_; }
    bool enableHandsAnimation() const { return enableHandsAnimation_; }
    float enableHandsAnimationDelay() const { return enableHandsAnimationDelay_; }
    float handsTremorAngle() const { return handsTremorAngle_; }
    float inactivityTime() const { return inactivityTime_; }
    float soundDelay() const { return soundDelay_; }
    b2Body* lHand() const { return lHand_; }
    b2Body* rHand() const { return rHand_; }
    b2RevoluteJoint* leftArmJoint() const { return leftArmJoint_; }
    b2RevoluteJoint* rightArmJoint() const { return rightArmJoint_; }
    QKNode* root() const { return root_.get(); }
    QKSprite* lHandSprite() const { return lHandSprite_.get(); }
    QKSprite* rHandSprite() const { return rHandSprite_.get(); }
    QKSprite* head() const { return sHead_.get(); }
    QKSprite* rocketSprite(unsigned i) const { return i < rockets_.size() ? rockets_[i].get() : nullptr; }
    QKNode* rocketNode() const { return rocketNode_.get(); }
    QKNode* node(const std::string& name) const;
    unsigned rocketsLoaded() const;
    HXDroidFlyParticleSystem* flySystem(unsigned i) const { return i < 4 ? fly_[i].get() : nullptr; }
    QKParticleSystem* dustSystem(unsigned i) const { return i < 4 ? dust_[i].get() : nullptr; }
    QKParticleSystem* steamSystem(unsigned i) const { return i < 2 ? steam_[i].get() : nullptr; }
    Pistol* leftArmGun() const;
    const std::string& leftArmGunName() const { return leftArmGunName_; }
    bool didFireGun() const { return didFireGun_; }
    HXStretchableSprite* beam() const { return rightArmLaser_.get(); }
    QKSprite* muzzle() const { return rightArmShot_.get(); }
    HXLaserParticleSystem* laserSystem() const { return laserSystem_.get(); }
    QKParticleSystem* laserFire() const { return fireLaser_.get(); }
    int lastMuzzleIndex() const { return lastMuzzleIndex_; }
    float beamLength() const { return beamLength_; }
    HXGrumboActionRunning* runningAction() const { return runningAction_.get(); }
    unsigned rocketsFired() const { return rocketsFired_; }
    unsigned fidgets() const { return fidgets_; }
    unsigned landings() const { return landings_; }
    unsigned steamPuffs() const { return steamPuffs_; }
    float lastShake() const { return lastShake_; }
    unsigned jetBurns() const { return jetBurns_; }
    unsigned laserHits() const { return laserHits_; }
    float scale() const { return s_; }

private:
    b2Body* makeArm(const b2Vec2& at, float angle, const char* shape);
    b2RevoluteJoint* joinArm(b2Body* arm);
    GameObjectData* recordFor(b2Body* body, QKNode* sprite);
    Ptr<QKSprite> partSprite(const char* frame, QKNode* parent, int z, Point at);
    Ptr<QKNode> groupNode(QKNode* parent, int z);
    Ptr<QKParticleSystem> systemOrNull(const char* file);
    void handsEasing(float delay);
    void setArmTargets(float left, float right);
    void stopDust();
    void playMoveSound();
    void setArmAngle(b2Body* arm, float angle);
    b2Vec2 worldPoint(const b2Vec2& local) const;
    void placeRocketsAtRest();
    void raiseRocket(QKSprite* rocket, float delay);
    void dropRunningAction();

    std::string itemID_, leftArmGunName_;
    unsigned gradeLevel_ = 0;
    float s_ = 1;
    int cState_ = kArriving;
    bool droidEnabled_ = false, onAir_ = false, startFly_ = false;
    float flyTime_ = 0;
    b2Vec2 leftTarget_{0, 0}, rightTarget_{0, 0}, flyTarget_{0, 0};
    float leftArmTargetAngle_ = kArmAngle, rightArmTargetAngle_ = -kArmAngle;
    bool enableHandsAnimation_ = false;
    float enableHandsAnimationTime_ = 0, enableHandsAnimationDelay_ = 0.5f;
    float handsTremorAngle_ = 0;
    float inactivityTime_ = 0, soundDelay_ = 3;
    b2Body* lHand_ = nullptr;
    b2Body* rHand_ = nullptr;
    b2RevoluteJoint* leftArmJoint_ = nullptr;
    b2RevoluteJoint* rightArmJoint_ = nullptr;
    Ptr<QKNode> root_, footNode_, legNode_, legNodeUp_, chestNode_, armNode_, headNode_, rocketNode_;
    Ptr<QKSprite> leftFoot_, rightFoot_, leftLeg_, rightLeg_, pelvis_, sBody_, bodyButton_, sHead_, leftEye_,
        rightEye_, leftPlecho_, rightPlecho_, lHandSprite_, rHandSprite_, rocketPart1_, rocketPart2_, rocketPart3_;
    std::vector<Ptr<QKSprite>> rockets_;
    std::array<Ptr<HXDroidFlyParticleSystem>, 4> fly_;
    std::array<Ptr<QKParticleSystem>, 2> steam_;
    std::array<Ptr<QKParticleSystem>, 4> dust_;
    // Weapons.
    Ptr<Object> leftArmGun_;
    bool didFireGun_ = false;
    int lastMuzzleIndex_ = 0;
    Ptr<QKSprite> rightArmShot_;
    Ptr<HXStretchableSprite> rightArmLaser_;
    Ptr<QKParticleSystem> fireLaser_;
    Ptr<HXLaserParticleSystem> laserSystem_;
    Ptr<HXGrumboActionRunning> runningAction_;
    float beamLength_ = 0;
    // Records of the three bodies.
    uint64_t lastFrameStep_ = UINT64_MAX;
    unsigned rocketsFired_ = 0, fidgets_ = 0, landings_ = 0, steamPuffs_ = 0, jetBurns_ = 0, laserHits_ = 0;
    float lastShake_ = 0;
};
