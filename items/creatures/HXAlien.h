// The drone that hatches from the alien egg: a rig of sprites with no body of its own. It
// roars, crouches and leaps (a fixed parabola, 0.5 s) to 4.5 m short of the doll's trunk,
// snatching the head on the way with a mouse joint when its mouth passes within 4 m;
// lands, pens the doll in a static cage (kind 119), pays 100 bucks and eats it part by part
// every 0.9 s (head, left arm, right arm, left leg, right leg, trunk), holding each eaten
// part in its mouth by a mouse joint labelled "AlienJoint". Then it roars, turns and leaps
// off the stage with the parts; 3 s later it asks to go, and going puts the doll back.
//
// The rig (all engine actions): poses over a duration, idle and eating loops, a tail that
// swings at random, and a limb correction that keeps hands and feet where they were while
// the body moves (a two-bone solve of four limbs a frame, without allocating).
#pragma once

#include <array>
#include <string>

#include <box2d/box2d.h>

#include "core/HXDecorItemProtocol.h"
#include "core/HXGameObject.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKSprite.h"
#include "items/creatures/HXShark.h"

// What the limb correction remembers of a hand or a foot.
struct kAlienArmInfo {
    Point handInitialPosition{0, 0};      // world position of its anchor (points)
    Point shoulderInitialPosition{0, 0};  // unused
    float shoulderInitialAngle = 0;       // unused
    float shoulderInitialGlobalAngle = 0; // unused
    float initialHandWorldRotation = 0;   // degrees
};

class HXAlien : public HXGameObject, public HXDecorItemProtocol {
public:
    static constexpr int kCageKind = 119;
    static constexpr int kRootZ = 500, kSpitZ = 400, kShrinkTag = 639;
    static constexpr float kStandLine = 2.0f;       // m: the root's height
    static constexpr float kLandShort = 4.5f;       // m short of the trunk
    static constexpr float kLeapTime = 0.35f, kLeapClock = 0.7f, kLeapGravity = 650.0f;
    static constexpr float kSnatchReach = 4.0f;
    static constexpr float kEatInterval = 0.9f, kEatenDelay = 0.4f, kLeaveDelay = 3.0f;
    static constexpr float kMoney = 100.0f, kKnockOut = 15.0f;
    static constexpr float kExitRight = 55.0f, kExitLeft = -25.0f;
    static constexpr float kEatForcePerMass = 3000000.0f, kEatHz = 20.0f, kEatDamping = 0.7f;
    static constexpr float kHeadForcePerMass = 3000.0f, kHeadHz = 10.0f, kHeadDamping = 0.7f;
    static constexpr const char* kJointName = "AlienJoint";
    static constexpr const char* kSpitSystem = "FX_Alien_SPLUTTER.plist";

    // Part indices in the order they are eaten.
    static const std::array<int, 6>& eatingOrder();
    static const std::array<const char*, 3>& roars();
    static const std::array<const char*, 3>& eatingSounds();
    // The root's place at leap time tau for a start and velocity (points).
    static Point leapPositionAt(Point start, Point velocity, float tau);
    // The tail's swing angles for two random numbers in [0, 1).
    static float tailSwingFor(float r) {
        const float d = 40 - 80 * r;
        return std::abs(d) < 20 ? (d < 0 ? -20.0f : 20.0f) : d;
    }
    static float tipSwingFor(float r) {
        const float e = 35 - 60 * r;
        return std::abs(e) < 15 ? (e < 0 ? -15.0f : 15.0f) : e;
    }
    // A rotation brought into [0, 360] by steps of 360.
    static float normalizedRotation(float degrees);

    HXAlien();
    ~HXAlien() override;
    void initAlienAtPosition(Point p);
    void flipAlien();

    // ---- rig and poses -------------------------------------------------------------
    void buildRig();
    void goInitialPoseForTime(float t);
    void goHauntPoseForTime(float t);
    void goHauntPoseDefault() { goHauntPoseForTime(0.6f); }
    void goPreJumpAnimationForTime(float t);
    void goFlyPoseForTime(float t);
    void correctFlyPelvisRotation();
    void goEatPoseForTime(float t);
    void goAwayPoseForTime(float t);
    void runIdleAnimation();
    void runJawidleAnimation();
    void runEatIdleAnimation();
    void stopIdleAnimation();
    void startTailAnimation();
    void runEatPartAnimation();
    void runEatBodyAnimation();
    void normalizeRotationForNode(QKNode* node);
    float getGlobalRotationForNode(QKNode* node);
    void calculateEatInitialAnglesAndPositions();
    void correctArmsAnimation(float dt = 0);
    void correctAnimationForTopPartMiddlePartBottomPartAndInfo(QKNode* top, QKNode* middle, QKNode* bottom,
                                                               kAlienArmInfo& info);

    // ---- life ------------------------------------------------------------------------
    void preJumpAnimation();
    void jumpAnimation();
    void updateJumping(float dt);
    void startEatGrumbo();
    void eatNextPart();
    void updateEating(float dt);
    void biteGrumbo(float dt);
    void initGrumboBounds();
    void changePositionBounds(float dt);
    void removeGrumboBounds();
    void grumboEatenAnimation();
    void stopEatPartAnimation();
    void updateSpitSystemPosition(float dt);
    void restoreGrumbo();
    void destroyEatJoints();
    void leave();

    void objectWillRemoveFromCache() override;
    bool shouldRemoveOnOverload(const std::string&) override { return false; }
    bool shouldReleaseOnSwitchItem() const override { return true; }
    std::string getItemID() const override { return "Alien"; }
    std::string className() const override { return "HXAlien"; }

    // The mouth point in world space (points).
    Point mouthPoint();

    // ---- state for the dump and tests ------------------------------------------------
    bool isAlienFlipped() const { return isAlienFlipped_; }
    bool isGrumboEaten() const { return isGrumboEaten_; }
    bool isJumping() const { return jumping_; }
    int leaps() const { return leaps_; }
    const std::array<bool, 6>& eatedGrumboParts() const { return eatedGrumboParts_; }
    const std::array<b2MouseJoint*, 6>& eatJoints() const { return eatJoints_; }
    b2MouseJoint* grumboHeadJoint() const { return grumboHeadJoint_; }
    bool headSnatched() const { return headSnatched_; }
    b2Body* bodyBounds() const { return bodyBounds_; }
    Point startJumpPosition() const { return startJumpPosition_; }
    Point targetJumpPosition() const { return targetJumpPosition_; }
    Point jumpVelocity() const { return jumpVelocity_; }
    float jumpTime() const { return jumpTime_; }
    const std::string& eatingSound() const { return eatingSound_; }
    std::array<int, 6> eatenOrderSoFar() const { return eatenOrder_; }
    int eatenCount() const { return eatenCount_; }
    bool paid() const { return paid_; }
    bool isCorrectingLimbs() const { return correcting_; }
    bool leaving() const { return leaving_; }
    // "emerging", "leaping", "eating", "eaten", "leaving".
    std::string stageName() const;
    QKNode* alienNode() const { return alienNode_.get(); }
    QKParticleSystem* spitSystem() const { return alienSpitSystem_.get(); }
    QKSprite* part(const char* name) const;
    const kAlienArmInfo& limbInfo(int i) const { return i == 0 ? frontArmInfo_ : i == 1 ? backArmInfo_ : i == 2 ? frontLegInfo_ : backLegInfo_; }
    kAlienArmInfo& limbInfo(int i) { return i == 0 ? frontArmInfo_ : i == 1 ? backArmInfo_ : i == 2 ? frontLegInfo_ : backLegInfo_; }
    // The rig's parts by field name, for tests of the poses.
    Ptr<QKSprite> alienPelvis, alienBody, tail0, tail1, frontThigh, frontShank, frontFoot, backThigh, backShank, backFoot,
        frontShoulder, frontForearm, frontHand, backShoulder, backForearm, backHand, alienNeck, alienHead, alienPupil, alienJaw;
    static Point pupilRest();

private:
    bool jointAlive(const b2Joint* joint) const;
    void destroyJoint(b2Joint* joint);
    void roar();
    void spitOn(bool on);

    Ptr<QKNode> alienNode_;
    Ptr<QKParticleSystem> alienSpitSystem_;
    bool isAlienFlipped_ = false;
    Point startJumpPosition_{0, 0}, targetJumpPosition_{0, 0}, jumpVelocity_{0, 0};
    float jumpTime_ = 0;
    bool jumping_ = false;
    int leaps_ = 0;
    std::array<bool, 6> eatedGrumboParts_{};
    std::array<b2MouseJoint*, 6> eatJoints_{};
    std::array<int, 6> eatenOrder_{{-1, -1, -1, -1, -1, -1}};
    int eatenCount_ = 0;
    b2MouseJoint* grumboHeadJoint_ = nullptr;
    bool headSnatched_ = false;
    bool isGrumboEaten_ = false;
    bool paid_ = false;
    bool correcting_ = false;
    bool leaving_ = false;
    bool restored_ = false;
    b2Body* bodyBounds_ = nullptr;
    std::string eatingSound_;
    kAlienArmInfo frontArmInfo_, backArmInfo_, frontLegInfo_, backLegInfo_;
    HXJointLabelRecord jointLabel_{kJointName, 0};
};
