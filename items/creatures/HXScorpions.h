// The giant scorpion: a bone-animated figure on three blended layers (legs, tail, claws)
// with a kinematic body that follows its front body part and shoves what it meets. It walks
// in from the edge away from the doll, then walks where the finger asks (in steps of 20
// points, 0.225 s each) and attacks on taps on its body. With the doll within the claws'
// reach it raises the claws, catches the doll ("CatchGrumbo"), stings it ("ScorpionHitGrumbo")
// and lets it go ("LeaveGrumbo"): the stung doll trembles, is poisoned, swells, vomits after
// 2.5 s, flies up on a fart at 9.5 s, bursts at 10 s (150 bucks) and comes back whole 5 s
// later beside the edge away from the scorpion. Out of reach a tap only thrusts the tail.
//
// update runs twice a frame (the body's object and its own schedule): the poison, fear and
// hold amounts are per call. Legs: 0 idle, 1 walking left, 2 walking right, 3 blending;
// tail: 0 idle, 1 sting, 2 thrust; claws: 0 idle, 1 raised, 2 lowering. Dump "scorpion".
#pragma once

#include <string>

#include <box2d/box2d.h>

#include "core/HXDecorItemProtocol.h"
#include "core/HXGameObject.h"
#include "core/HXGameObjectProtocolDefault.h"
#include "engine/QKAnimatedNode.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKSprite.h"
#include "items/creatures/HXFearShake.h"

class JQSource;
class NewGrumbo;

class HXScorpions : public HXGameObject, public HXGameObjectProtocolDefault, public HXDecorItemProtocol, public QKAnimatedNodeDelegate {
public:
    static constexpr int kKind = 129;
    static constexpr int kFigureZ = 800, kSplashZ = 700;
    static constexpr int kTagWalkLeft = 20, kTagWalkRight = 21, kTagSteps = 30, kTagLegBlend = 31;
    static constexpr float kStep = 20, kStepTime = 0.225f, kEdge = 90, kStartOff = 150, kStartY = 130;
    static constexpr float kAttackDuration = 1.15f;
    static constexpr float kPoisonPerCall = 10;
    static constexpr float kFearImpulse = 8000.0f;
    static constexpr float kHoldForcePerMass = 10000.0f, kHoldFrequency = 30.0f, kHoldDamping = 0.1f;
    static constexpr float kVomitAt = 2.5f, kFlyAt = 9.5f, kBurstAt = 10.0f, kResetAfter = 5.0f;
    static constexpr float kFlyImpulse = 30000.0f, kBurstImpulse = 900.0f, kBurstMoney = 150.0f, kKnockOut = 7.0f;
    static constexpr int kBannedIdleAction = 7;
    static constexpr const char* kSplashFile = "FX_Scorpion_GRUMBOSPLASH_0.plist";
    static constexpr const char* kIdleSound = "Spider_gnaw.wav";

    HXScorpions();
    ~HXScorpions() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    std::string className() const override { return "HXScorpions"; }

    void update(float dt) override;
    bool startAttackByLocation(Point p);
    void startMovingInPositionX(float x) { startScorpionDoingTo(x); }
    float scorpionCenterPositionX() const { return bodyPoint(0.5f, 0).x; }
    void setNeedStopMoving(bool stop) { needStopMoving_ = curLegState_ == 0 ? false : stop; }
    bool needStopMoving() const { return needStopMoving_; }
    bool control() const { return control_; }
    int curLegState() const { return curLegState_; }
    int curTailState() const { return curTailState_; }
    int curClawsState() const { return curClawsState_; }
    float attackDuration() const { return attackDuration_; }
    void setAttackDuration(float d) { attackDuration_ = d; }
    void animatedNodeDidSendMessage(QKAnimatedNode* node, const std::string& message) override;

    std::string getItemID() const override { return itemID_; }
    bool shouldReleaseOnSwitchItem() const override { return true; }
    void objectWillRemoveFromCache() override;

    // The sting's length for the taps of one 0.4 s window.
    static float attackDurationForTaps(unsigned taps);
    // The whole steps of a walk from b to the target t (points, c the content scale), or 0.
    static int stepsForWalk(float b, float t, float c);
    // The clamped walk target for x.
    static float walkTarget(float x, float w, float c);
    // The body's touch area: from the front body part's bottom-left corner o, 65 points (times c)
    // ahead and 50 below, 225 long backwards and 182 high.
    static bool touchAreaContains(Point o, bool facesLeft, float c, Point p);
    // The claws reach a trunk at t (points) from the grip point g: within 35 points across and
    // from 35 below to 70 above (times c).
    static bool clawsReach(Point g, Point t, float c);

    // ---- internal operations ---------------------------------------------------------
    void setLegState(int s);
    void setTailState(int s) { curTailState_ = s; }
    void setClawsState(int s) { curClawsState_ = s; }
    void startScorpionDoingTo(float x);
    void scorpionMoveByWithStepCountStep(int n, Point v);
    void stopMoving();
    void stopDoing();
    bool isScorpionContainWorldPoint(Point p) const;
    bool isClawCanCaptureGrumbo() const;
    void startAttackAnimation();
    void tailAttackAnimationWithDurationCheckLastAttack(float d, bool check);
    void checkLastAttack();
    void startReturnAnimation();
    void scorpionCatchGrumbo();
    void scorpionHitGrumbo();
    void scorpionLeaveGrumbo();
    void grumboStartVomit();
    void grumboFly();
    void grumboHasExplode();
    void resetGrumbo();
    void restoreGrumboExplodedParts();
    void updateGrumboFear(float dt);
    void setRandomVolumeForIdleSound(float dt);
    void removeScorpions();

    // ---- state for the dump and tests --------------------------------------------------
    bool shouldMoveToLeft() const { return shouldMoveToLeft_; }
    bool isGrumboInClaws() const { return isGrumboInClaws_; }
    bool isGrumboBitten() const { return isGrumboBitten_; }
    b2MouseJoint* mouseJoint() const { return mouseJoint_; }
    QKAnimatedNode* figure() const { return bigScorpionAnimation_.get(); }
    b2Body* scorpionBody() const { return objBody_; }
    Point clawPoint() const;
    unsigned stings() const { return stings_; }
    unsigned thrusts() const { return thrusts_; }
    unsigned catches() const { return catches_; }
    unsigned bursts() const { return bursts_; }
    unsigned resets() const { return resets_; }
    unsigned updateCalls() const { return updateCalls_; }
    float lastStingDuration() const { return lastStingDuration_; }
    static HXScorpions* liveScorpion();

private:
    Point bodyPoint(float fx, float fy) const;  // a point of the front body part in its unit box, world points
    void createScorpionBody();
    void createMouseJoint();
    void destroyMouseJoint();
    bool mouseJointAlive() const;
    void runOnSelf(std::initializer_list<Ptr<QKFiniteTimeAction>> steps, int tag = -1);
    Ptr<QKFiniteTimeAction> blend(float d, const char* from, const char* to, int tag = -1);
    Ptr<QKFiniteTimeAction> call(void (HXScorpions::*f)());
    Ptr<QKFiniteTimeAction> setState(int which, int value);

    std::string itemID_;
    bool shouldMoveToLeft_ = false;
    bool isNeedFaceModVerySad_ = false;
    bool isGrumboBitten_ = false;
    bool isGrumboInClaws_ = false;
    HXFearShake fear_{kFearImpulse};
    Ptr<QKAnimatedNode> bigScorpionAnimation_;
    Ptr<QKSprite> scorpionClaw_, scorpionBody_;
    Ptr<QKSprite> grumboBodySprite_, grumboHeadSprite_;
    float grumboHeadCurScale_ = 1;
    WeakPtr<NewGrumbo> grumbo_;
    Ptr<QKParticleSystem> explodeParticleBody_, explodeParticleHead_;
    int curLegState_ = 0;
    int curTailState_ = 0;
    int curClawsState_ = 0;
    b2MouseJoint* mouseJoint_ = nullptr;
    Ptr<JQSource> idleLoopedScorpionSound_;
    bool control_ = false;
    bool needStopMoving_ = false;
    float attackDuration_ = kAttackDuration;
    bool groundFlag_ = false;
    unsigned stings_ = 0, thrusts_ = 0, catches_ = 0, bursts_ = 0, resets_ = 0, updateCalls_ = 0;
    float lastStingDuration_ = 0;
};
