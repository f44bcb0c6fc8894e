// The bike: a frame on two wheels (revolute axles), a saddle welded on top and a crank arm
// with its pedal (kinds 59 and 60; six bodies, so its frame runs six times a frame and its
// countdowns count down six times). Its controller makes it under the first touch and drags
// it by the frame; the game layer does not. When the doll's trunk lands on the saddle from
// above it is set upright and welded there: he rides; the crank turns twice as far as the
// rear wheel (it stands still while that wheel is in the air); a slow ridden bike pushes
// itself towards the middle of the screen every 20 s of countdown. He falls off when his
// trunk sinks below the saddle. Hard hits on the doll pay 0.12 bucks, do 0.5 damage and
// bruise the part, at most once per 0.6 s. The pedal and crank pass through the bike and
// the doll. The rider's weld is forgotten when the trunk goes. Dump section "vehicles",
// entry "bike".
#pragma once

#include <string>

#include <box2d/box2d.h>

#include "core/HXDecorItemProtocol.h"
#include "core/HXGameObject.h"
#include "engine/HXDestructionListenerProtocol.h"
#include "engine/QKSprite.h"
#include "items/gadgets/HXRideSupport.h"
#include "platform/StateDump.h"

struct GameObjectData;

class HXBike : public HXGameObject, public HXDecorItemProtocol, public HXDestructionListenerProtocol {
public:
    static constexpr int kKind = 59, kPedalKind = 60;
    static constexpr float kDamage = 0.5f, kMoney = 0.12f;
    static constexpr float kActionTime = 20.0f;
    static constexpr float kHitCooldown = 0.6f;
    static constexpr float kPushImpulse = 900000.0f;
    static constexpr float kGrabReach = 3.0f;
    static constexpr const char* kRideSound = "bike_ride.wav";

    HXBike();
    ~HXBike() override;
    std::string className() const override { return "HXBike"; }

    bool initAtPosition(const b2Vec2& position);
    void initGraphic();
    void initPhysic();
    void update(float dt) override;
    bool allowConnectBody() const;
    bool checkForDrop() const;
    void startAction(float dt = 0);

    void handleBeginContact(b2Contact* contact) override;
    void handleEndContact(b2Contact* contact) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;

    b2MouseJoint* bikeJoint() const { return bikeJoint_; }
    void setBikeJoint(b2MouseJoint* j) { bikeJoint_ = j; }
    b2Body* mainBody() const { return mainBody_; }
    void setMainBody(b2Body* b) { mainBody_ = b; }

    std::string getItemID() const override { return "Bike"; }
    bool shouldReleaseOnSwitchItem() const override { return true; }
    bool shouldRemoveOnOverload(const std::string&) override { return true; }
    bool physicsPosition(b2Vec2& out) const override;
    void objectWillRemoveFromCache() override;
    void sayGoodByeToJoint(b2Joint* joint) override;
    void sayGoodByeToBody(b2Body* body) override;

    // ---- state for the dump and tests ----------------------------------------------------
    b2Body* seatBody() const { return seatBody_; }
    b2Body* wheelLeft() const { return wheelLeft_; }
    b2Body* wheelRight() const { return wheelRight_; }
    b2Body* pedalLeg() const { return pedalLeg_; }
    b2Body* pedal() const { return pedal_; }
    b2WeldJoint* grumboBikeJoint() const { return grumboBikeJoint_; }
    bool catchGrumbo() const { return catchGrumbo_; }
    bool assCatch() const { return assCatch_; }
    bool leftWheelOnGround() const { return leftWheelOnGround_; }
    bool rightWheelOnGround() const { return rightWheelOnGround_; }
    bool hitGround() const { return hitGround_; }
    float actionTime() const { return actionTime_; }
    float soundTime() const { return soundTime_; }
    float lastAnglePedal() const { return lastAnglePedal_; }
    unsigned pushes() const { return pushes_; }
    unsigned paidHits() const { return paidHits_; }
    unsigned whooshes() const { return whooshes_; }
    unsigned catches() const { return catches_; }
    unsigned drops() const { return drops_; }
    unsigned filtered() const { return filtered_; }
    const HXWhoosh& lastWhoosh() const { return lastWhoosh_; }
    nlohmann::json dumpJson() const;
    static HXBike* liveBike();
    void setActionTime(float t) { actionTime_ = t; }
    // Whether a contact between records of these kinds is passed through: the crank and
    // pedal against the bike or the doll.
    static bool passesThrough(const GameObjectData* a, const GameObjectData* b);

private:
    b2Body* makeBody(const b2Vec2& at, int kind, QKSprite* sprite);
    void destroyBodies();

    b2Vec2 startPosition_{0, 0};
    b2Body* mainBody_ = nullptr;
    b2Body* seatBody_ = nullptr;
    b2Body* wheelLeft_ = nullptr;
    b2Body* wheelRight_ = nullptr;
    b2Body* pedalLeg_ = nullptr;
    b2Body* pedal_ = nullptr;
    b2WeldJoint* grumboBikeJoint_ = nullptr;
    b2MouseJoint* bikeJoint_ = nullptr;
    Ptr<QKSprite> bikeSprite_, pedalSprite_, pedalLegSprite_, wheelSpriteLeft_, wheelSpriteRight_;
    bool leftWheelOnGround_ = false, rightWheelOnGround_ = false, hitGround_ = false;
    bool assCatch_ = false, catchGrumbo_ = false, needToDrop_ = false;
    float actionTime_ = kActionTime, soundTime_ = 0;
    float lastAngle_ = 0, newAngle_ = 0, lastAnglePedal_ = 0;
    unsigned pushes_ = 0, paidHits_ = 0, whooshes_ = 0, catches_ = 0, drops_ = 0, filtered_ = 0;
    HXWhoosh lastWhoosh_;
    bool listening_ = false;
    StateDumpEntry dumpEntry_;
};
