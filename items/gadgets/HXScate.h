// The skateboard: a deck on two wheels welded under it (kind 57 on all three bodies, so the
// scene's body walk runs its frame three times a frame and every countdown counts down
// three times). A finger drags it by the body under it (or the deck within 3 m), and a fast
// swing whooshes. When both of the doll's legs touch the board while his trunk is at or above
// the deck, his legs are set upright and welded to the deck: he rides, and every 20 s of
// countdown with both wheels down the board jumps with him (0.1 s later). He falls off when
// his trunk sinks below the deck. A board without a rider pushes itself towards the middle
// of the screen. Hard ground landings and hard hits on the doll pay 1.2 bucks, at most once
// per 0.4 s; a hit on the doll also bruises the part. A leg weld is forgotten when its leg
// goes (the destruction listener). Dump section "vehicles", entry "board".
#pragma once

#include <string>

#include <box2d/box2d.h>

#include "core/HXDecorItemProtocol.h"
#include "core/HXDragableItemProtocol.h"
#include "core/HXGameObject.h"
#include "engine/HXDestructionListenerProtocol.h"
#include "engine/QKSprite.h"
#include "items/gadgets/HXRideSupport.h"
#include "platform/StateDump.h"

class NewGrumbo;

class HXScate : public HXGameObject,
                public HXDecorItemProtocol,
                public HXDragableItemProtocol,
                public HXDestructionListenerProtocol {
public:
    static constexpr int kKind = 57;
    static constexpr float kMoney = 1.2f;
    static constexpr float kActionTime = 20.0f;
    static constexpr float kHitCooldown = 0.4f;
    static constexpr float kPushImpulse = 100000.0f;
    static constexpr float kTouchReach = 3.0f;
    static constexpr const char* kRideSound = "skateboard_ride.wav";

    HXScate();
    ~HXScate() override;
    std::string className() const override { return "HXScate"; }

    bool initAtPosition(const b2Vec2& position);
    bool initPhysic();
    void update(float dt) override;
    bool grumboOntoScate() const { return lLegContactScate_ && rLegContactScate_; }
    bool allowConnectLegs() const;
    bool checkForDrop() const;
    void startAction(float dt = 0);

    void handleBeginContact(b2Contact* contact) override;
    void handleEndContact(b2Contact* contact) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;

    bool queryTouchPoint(const b2Vec2& point) override;
    void attachToPoint(const b2Vec2& point) override;
    void moveAttachPointTo(const b2Vec2& point) override;
    void deattach() override;

    std::string getItemID() const override { return "Scate"; }
    bool shouldReleaseOnSwitchItem() const override { return true; }
    bool shouldRemoveOnOverload(const std::string&) override { return true; }
    void objectWillRemoveFromCache() override;
    void sayGoodByeToJoint(b2Joint* joint) override;

    // ---- state for the dump and tests ----------------------------------------------------
    b2Body* scateBody() const { return objBody_; }
    b2Body* wheelBody1() const { return wheelBody1_; }
    b2Body* wheelBody2() const { return wheelBody2_; }
    b2Body* touchBody() const { return touchBody_; }
    b2MouseJoint* mouseJoint() const { return mouseJoint_; }
    b2WeldJoint* lLegJoint() const { return lLegJoint_; }
    b2WeldJoint* rLegJoint() const { return rLegJoint_; }
    bool catchGrumbo() const { return catchGrumbo_; }
    bool wheel1OnGround() const { return wheel1OnGround_; }
    bool wheel2OnGround() const { return wheel2OnGround_; }
    bool scateHitGround() const { return scateHitGround_; }
    bool lLegContactScate() const { return lLegContactScate_; }
    bool rLegContactScate() const { return rLegContactScate_; }
    float actionTime() const { return actionTime_; }
    float soundTime() const { return soundTime_; }
    int actionType() const { return actionType_; }
    unsigned jumps() const { return jumps_; }
    unsigned pushes() const { return pushes_; }
    unsigned paidHits() const { return paidHits_; }
    unsigned whooshes() const { return whooshes_; }
    unsigned catches() const { return catches_; }
    unsigned drops() const { return drops_; }
    const HXWhoosh& lastWhoosh() const { return lastWhoosh_; }
    nlohmann::json dumpJson() const;
    static HXScate* liveScate();

    void setActionTime(float t) { actionTime_ = t; }
    void setActionType(int t) { actionType_ = t; }

private:
    void payHit();
    b2Body* makeBody(const b2Vec2& at, QKSprite* sprite);
    void forgetWelds();

    b2Body* wheelBody1_ = nullptr;
    b2Body* wheelBody2_ = nullptr;
    b2Body* touchBody_ = nullptr;
    b2MouseJoint* mouseJoint_ = nullptr;
    b2WeldJoint* lLegJoint_ = nullptr;
    b2WeldJoint* rLegJoint_ = nullptr;
    Ptr<QKSprite> scateSprite_, wheelSprite1_, wheelSprite2_;
    b2Vec2 startPosition_{0, 0};
    float money_ = kMoney;
    float actionTime_ = kActionTime;
    float soundTime_ = 0;
    bool wheel1OnGround_ = false, wheel2OnGround_ = false, scateHitGround_ = false;
    bool lLegContactScate_ = false, rLegContactScate_ = false;
    bool catchGrumbo_ = false, needToDropGrumbo_ = false;
    int actionType_ = 1;
    unsigned jumps_ = 0, pushes_ = 0, paidHits_ = 0, whooshes_ = 0, catches_ = 0, drops_ = 0;
    HXWhoosh lastWhoosh_;
    bool listening_ = false;
    StateDumpEntry dumpEntry_;
};
