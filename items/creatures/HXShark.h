// The shark the player drags about the stage by a mouse joint. Near the doll (its trunk
// within 10 m of the mouth point M) it opens its jaws and sucks the trunk in; a part
// that touches the mouth slowly is bitten: pulled to the swallow point P (at least
// 20 m/s), welded there ("eatingJoint"), shrunk away; 0.8 s later the shark takes the
// nearest part it has not eaten, until none is left within 20 m of the suction point Q.
// Four seconds after the sixth part the doll comes back whole and wakes up; it also
// does whenever the shark goes. The head pays 12 bucks and knocks the doll out for 15 s.
//
// With the shark's angle a and origin O: M = O + 3.5 (cos(a+pi), sin(a+pi)),
// Q = O + (3.3 cos(a+pi), 2 sin(a+pi)), P = O + (2.13 cos(a+pi+0.25), 3.1 sin(a+pi+0.25)).
#pragma once

#include <array>
#include <memory>
#include <string>

#include <box2d/box2d.h>

#include "core/HXDecorItemProtocol.h"
#include "core/HXGameObject.h"
#include "engine/QKParticleSystem.h"
#include "engine/QKSprite.h"
#include "items/framework/FixtureData.h"

class NewGrumbo;

// The label of a joint an item makes on the doll: its user data, found again by the name.
struct HXJointLabelRecord {
    const char* name = "";
    int32_t zero = 0;
};

class HXShark : public HXGameObject, public HXDecorItemProtocol {
public:
    static constexpr int kKind = 64;
    static constexpr int kSpriteZ = 500, kSpitZ = 400, kJawsZ = 10;
    static constexpr float kMouthReach = 3.5f;
    static constexpr float kJawsDistance = 10.0f;
    static constexpr float kSuctionImpulse = 25000.0f;
    static constexpr float kTrunkLimit = 0.75f, kPartLimit = 0.5f;
    static constexpr float kPullSpeed = 20.0f, kPullSpeedDivisor = 7.0f;
    static constexpr float kBiteSpeedLimit = 10.0f;
    static constexpr float kNextPartReach = 20.0f;
    static constexpr float kHeadMoney = 12.0f, kHeadKnockOut = 15.0f, kPartDamage = 1.0f;
    static constexpr float kFlapInterval = 3.0f, kFlapImpulse = 1000.0f;
    static constexpr float kBreathInterval = 0.4f;
    static constexpr float kRightingTorque = 100000.0f;
    static constexpr float kForceOnParts = 500000.0f, kForcesInterval = 0.2f;
    static constexpr float kJawTime = 0.3f, kJawAngle = 30.0f;
    static constexpr float kNextPartDelay = 0.8f, kSipDelay = 0.7f, kReanimateDelay = 4.0f;
    static constexpr int kShrinkTag = 639;
    static constexpr int kBannedIdleAction = 7;
    static constexpr const char* kMouthName = "sharkMouth";
    static constexpr const char* kHeadName = "sharkHead";
    static constexpr const char* kEatingJointName = "eatingJoint";
    static constexpr const char* kDamageCategory = "FishBite";

    HXShark();
    ~HXShark() override;
    bool initWithPos(const b2Vec2& origin);

    void update(float dt) override;
    void handleBeginContact(b2Contact* contact) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;

    void openJaws();
    void closeJaws();
    void randomClawsRotate();
    void applyForcesToGrumbo(float dt);
    void eatNextPart();
    void sip();
    void claws();
    void reanimateGrumbo();
    void destroyEatingJointForPart(b2Body* part);
    void meltGrumboPartWithGrumbo(b2Body* part, NewGrumbo* grumbo);

    void objectWillRemoveFromCache() override;
    bool shouldRemoveOnOverload(const std::string&) override { return true; }
    bool shouldReleaseOnSwitchItem() const override { return true; }
    std::string getItemID() const override { return "Shark"; }
    std::string className() const override { return "HXShark"; }

    b2MouseJoint* sharkJoint() const { return sharkJoint_; }
    void setSharkJoint(b2MouseJoint* joint) { sharkJoint_ = joint; }

    // The three points for an origin and angle.
    static b2Vec2 mouthPoint(const b2Vec2& o, float a);
    static b2Vec2 suctionPoint(const b2Vec2& o, float a);
    static b2Vec2 swallowPoint(const b2Vec2& o, float a);
    // The pull speed on a part for the fastest trunk speed seen.
    static float pullSpeedFor(float fastestTrunkSpeed);
    // The claws' wobble in degrees for a random integer (6 to 16).
    static float clawsWobbleFor(uint32_t random) { return static_cast<float>(random % 11 + 6); }

    // ---- state for the dump and tests ---------------------------------------------
    bool jawIsOpened() const { return jawIsOpened_; }
    bool isEatingGrumbo() const { return isEatingGrumbo_; }
    bool isEatenGrumbo() const { return isEatenGrumbo_; }
    bool isBodySwallowed() const { return isBodySwallowed_; }
    int eatenCount() const { return eatenCount_; }
    const std::array<bool, 6>& eatenParts() const { return eatenParts_; }
    b2Body* eatingBody() const { return eatingBody_; }
    b2Joint* eatingJoint() const { return eatingJoint_; }
    b2Vec2 attractVel() const { return attractVel_; }
    float lastPullSpeed() const { return lastPullSpeed_; }
    unsigned flaps() const { return flaps_; }
    unsigned reanimations() const { return reanimations_; }
    bool needResetTouches() const { return needResetTouches_; }
    QKSprite* bodySprite() const { return bodySprite_.get(); }
    QKSprite* lowerJawSprite() const { return lowerJawSprite_.get(); }
    QKSprite* upperJawSprite() const { return upperJawSprite_.get(); }
    QKParticleSystem* spit() const { return sharkAttackSystem_.get(); }
    b2Body* kinematicBody(int which) const { return which == 0 ? upJawBody_ : which == 1 ? lowJawBody_ : sharkBody_; }
    // The joints on the doll's parts that carry the eating label.
    int eatingJointsOnGrumbo() const;

private:
    static bool isEatingJoint(const b2Joint* joint);
    void weldEatenPart(NewGrumbo* grumbo);
    b2Body* makeKinematicBody(const char* shape, const b2Vec2& scale);
    int partIndexOf(const b2Body* body) const;

    Ptr<QKSprite> eyeSprite_, upperJawSprite_, bodySprite_, tailSprite_, lowerJawSprite_;
    bool jawIsOpened_ = false;
    float timeForScale_ = 0;
    bool isTimeForScale_ = false;
    bool isEatingGrumbo_ = false;
    bool isEatenGrumbo_ = false;
    bool needResetTouches_ = false;
    b2Body* eatingBody_ = nullptr;
    b2Body* upJawBody_ = nullptr;
    b2Body* lowJawBody_ = nullptr;
    b2Body* sharkBody_ = nullptr;
    b2Joint* eatingJoint_ = nullptr;
    std::array<bool, 6> eatenParts_{};
    bool isBodySwallowed_ = false;
    float flapDelay_ = 0;
    b2MouseJoint* sharkJoint_ = nullptr;
    int eatenCount_ = 0;
    b2Vec2 tailOffset_{2.5f, 0.1f};
    b2Vec2 attractVel_{0, 0};
    Ptr<QKParticleSystem> sharkAttackSystem_;
    Ptr<QKNode> clawsNode_;
    float lastPullSpeed_ = 0;
    unsigned flaps_ = 0, reanimations_ = 0;
    FixtureData mouthRecord_, headRecord_;
    HXJointLabelRecord eatingLabel_{kEatingJointName, 0};
    bool reanimated_ = false;
};
