// The pogo stick: a simple object built from its definition. When it touches the doll, his
// four limbs are welded to it and he rides: each time the spring foot is on the ground the
// stick bounces him up (bucks per jump), tilting the device steers it, and leaning past 60
// degrees throws him off toward the middle of the stage. Attaching and throwing off are
// locked for 1.5 s after each.
//
// Definition keys besides those of the simple object: "SpringSpriteFrameName" (the spring's
// picture) and "JumpSounds" (file names, one at random a bounce). The body's shape must hold
// exactly one sensor fixture, the foot; it is made solid. Without one the stick never
// bounces (logged).
#pragma once

#include <string>
#include <vector>

#include "engine/HXDestructionListenerProtocol.h"
#include "items/framework/HXSimpleObject.h"
#include "platform/StateDump.h"

class HXPogoStick : public HXSimpleObject, public HXDestructionListenerProtocol {
public:
    static constexpr float kAttachLock = 1.5f;        // s
    static constexpr float kFirstJump = 0.3f;         // s after an attach
    static constexpr float kJumpPeriod = 0.6f;        // s between bounces
    static constexpr float kMaxJumpHeight = 8.0f;     // m: no bounce above
    static constexpr float kMinRideHeight = 6.0f;     // m: the stick is placed no lower
    static constexpr float kJumpImpulse = 37500.0f;
    static constexpr float kThrowImpulseX = 25000.0f, kThrowImpulseY = 15000.0f;
    static constexpr float kSteerFactor = 225.0f;
    static constexpr float kRidingDamping = 1.0f;

    ~HXPogoStick() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void setDefaults();
    bool isGrumboAttached() const { return !attachJoints_.empty(); }
    void attachGrumbo();
    void deattachGrumbo();
    void anableAttachAction() { attachActionEnable_ = true; }
    void animate();
    void update(float dt) override;
    void groundWasHit() override;
    void grumboWasHit() override;
    void handleBeginContact(b2Contact* contact) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    void handleEndContact(b2Contact* contact) override;
    void objectWillRemoveFromCache() override;
    void sayGoodByeToJoint(b2Joint* joint) override;
    std::string className() const override { return "HXPogoStick"; }

    b2Fixture* springFixture() const { return springFixture_; }
    bool groundContact() const { return groundContact_; }
    bool attachActionEnable() const { return attachActionEnable_; }
    bool needToAttachGrumbo() const { return needToAttachGrumbo_; }
    unsigned jumpCount() const { return jumpCount_; }
    unsigned jumps() const { return jumps_; }
    float jumpTime() const { return jumpTime_; }
    const std::vector<b2WeldJoint*>& attachJoints() const { return attachJoints_; }

private:
    bool isGrumboPart(b2Body* body) const;
    nlohmann::json dumpJson() const;

    std::vector<b2WeldJoint*> attachJoints_;
    std::vector<std::string> jumpSounds_;
    b2Fixture* springFixture_ = nullptr;
    Ptr<QKSprite> springSprite_;
    float jumpTime_ = kFirstJump;
    bool attachActionEnable_ = false;
    bool needToAttachGrumbo_ = false;
    bool needToDeAttachGrumbo_ = false;
    bool groundContact_ = false;
    unsigned jumpCount_ = 0;
    unsigned jumps_ = 0;
    bool listening_ = false;
    StateDumpEntry dumpEntry_;
};
