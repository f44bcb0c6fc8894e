// The character in the flooded stage. Every frame each part gets buoyancy and water drag in
// proportion to the share of its circle under the surface; an awake character rocks back
// towards upright and, deep enough, swims with all four limbs pulled round ellipses by mouse
// joints (its limbs hung loosely meanwhile); a knocked-out one turns to lie flat on the water.
// Parts falling in fast splash, a splash follows the body at the surface, small splashes rise
// beside a swimmer's arms; the lapping water and the gulls are heard.
//
// Made and owned by the naval mine's controller, which feeds it the water height; it runs on
// the world's scheduler and is not in the object registry. stopSwimming undoes all of it.
#pragma once

#include <array>
#include <string>

#include <box2d/box2d.h>

#include "core/HXGameObject.h"
#include "engine/QKParticleSystem.h"

class NewGrumbo;
class JQSource;

class HXNavalMineGrumboController : public HXGameObject {
public:
    enum Regime { kOutOfWater = 0, kFloating = 1, kSwimming = 2 };
    static constexpr int kLimbs = 4;
    static constexpr int kParts = 6;
    // The parts in this controller's order: head, body, left arm, right arm, left leg, right leg.
    static constexpr int kHead = 0, kBody = 1;
    static constexpr float kSwimDepth = 115;        // × s: the water must be this high to swim
    static constexpr float kSwimShare = 0.8f;       // of the body part under water
    static constexpr float kActiveBuoyancy = -1.55f, kPassiveBuoyancy = -1.2f;
    static constexpr float kFullDamping = 5;
    static constexpr float kFallInSpeed = -10;      // m/s

    HXNavalMineGrumboController();
    ~HXNavalMineGrumboController() override;
    bool init() override;

    void setWaterHeight(float h);
    float waterHeight() const { return waterHeight_; }
    void update(float dt) override;

    bool isGrumboActive() const;
    bool isCanGrumboToSwim() const;
    bool isShouldGrumboToSwim() const;
    Regime regime() const;
    static const char* regimeName(Regime r);

    void createMouseJoint();
    void setJointLengthForLegsAndArms();
    void removeAllMouseJoints();
    void runGrumboPartsAnimation();
    void runGrumboAnimation(int limb);
    void playIdleSound();
    void playRandomDelaySeagulls();
    void resetNavalLeftMiniSplash();
    void resetNavalRightMiniSplash();
    // Lets go of everything it holds and sets on the character (also when destroyed).
    void stopSwimming();

    float percentBodyInWater() const { return percentBodyInWater_; }
    float angleOfSlope() const { return angleOfSlope_; }
    bool isUseSplash() const { return isUseSplash_; }
    bool isUseDipSplash(int part) const { return part >= 0 && part < kParts && isUseDipSplash_[part]; }
    // The splash a part throws up as it dips into the water (null for no such part).
    QKParticleSystem* dipSplash(int part) const { return part >= 0 && part < kParts ? dipSplash_[part].get() : nullptr; }
    int stepRotation(int limb) const { return stepRotation_[limb]; }
    int maxRotation(int limb) const { return maxRotation_[limb]; }
    b2Vec2 ellipseParametrs(int limb) const { return ellipseParametrs_[limb]; }
    b2MouseJoint* mouseJoint(int limb) const { return mouseJoints_[limb]; }
    int mouseJointsCount() const;
    b2Body* grumboPart(int i) const;
    float defaultDamping(int i) const { return grumboPartsDefaultDamping_[i]; }
    float partRadius(int i) const { return grumboPartsShapeRadius_[i]; }
    unsigned fallInSplashes() const { return fallInSplashes_; }
    bool holdsReturnTorqueFlag() const;
    static float idleSoundPitch();

    std::string className() const override { return "HXNavalMineGrumboController"; }

private:
    NewGrumbo* grumbo() const;
    bool jointAlive(const b2Joint* j) const;
    void startIdleSound();
    void releaseIdleSound();
    void miniSplashBeside(b2Body* arm);
    void setPartsTable();

    float waterHeight_ = 0;
    float angularDamping_ = kFullDamping;
    float linearDaamping_ = kFullDamping;
    float percentBodyInWater_ = 0;
    float angleOfSlope_ = 0.20943952f;
    std::array<float, kParts> grumboPartsShapeRadius_{};
    std::array<float, kParts> grumboPartsShapeArea_{};
    std::array<float, kParts> grumboPartsDefaultDamping_{{1.7f, 2.4f, 1.7f, 1.7f, 1.7f, 1.7f}};
    std::array<bool, kParts> isUseDipSplash_{};
    bool isUseSplash_ = false;
    std::array<Ptr<QKParticleSystem>, kParts> dipSplash_;
    std::array<int, kLimbs> stepRotation_{};
    std::array<int, kLimbs> maxRotation_{{48, 48, 48, 48}};
    std::array<b2Vec2, kLimbs> ellipseParametrs_{};
    std::array<b2MouseJoint*, kLimbs> mouseJoints_{};
    Ptr<QKParticleSystem> splash_;
    WeakPtr<NewGrumbo> grumbo_;
    Ptr<JQSource> idleLoopedSound_;
    unsigned fallInSplashes_ = 0;
    bool stopped_ = false;
};
