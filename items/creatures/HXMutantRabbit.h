// A mutant rabbit: a skeletal-animated creature thrown along a preview. Hitting a part of the
// doll it welds itself on (seated and turned by the part), bites it every 0.3 s (1 buck and
// 17.5 damage a tick) and two to four seconds later gives birth to a baby rabbit of its own
// definition, which flies off and bites on its own after 1.5 s. Flung faster than 70 m/s it
// lets go and may not bite for a second. Landing on the floor it rolls upright, puts its body
// aside and lives there on its animations (washing, stamping, scratching, jumping about)
// until it wanders 50 points off the stage or a finger picks it up to throw it again.
//
// Built from its definition (its name must be its "itemID": births look it up by the id),
// body of the shape "Rabbit_BODY"; kind 128; its pictures come from seven animation files.
#pragma once

#include <string>

#include <box2d/box2d.h>

#include "core/HXDecorItemProtocol.h"
#include "core/HXDragableItemProtocol.h"
#include "core/HXGameObject.h"
#include "core/HXGameObjectProtocolDefault.h"
#include "engine/QKAnimatedNode.h"
#include "items/creatures/HXMutantRabbitDelegate.h"

class HXMutantRabbit : public HXGameObject,
                       public HXDecorItemProtocol,
                       public HXDragableItemProtocol,
                       public HXGameObjectProtocolDefault,
                       public QKAnimatedNodeDelegate {
public:
    static constexpr int kKind = 128;
    static constexpr int kNodeZ = 600;
    static constexpr float kBiteTick = 0.3f;
    static constexpr float kTickMoney = 1.0f, kTickDamage = 17.5f;
    static constexpr float kTearSpeed = 70.0f;
    static constexpr float kNewbornBiteDelay = 1.5f, kLetGoBiteDelay = 1.0f;
    static constexpr float kIdleStart = 0.3f, kCheckInterval = 0.3f, kStageMargin = 50.0f;
    static constexpr float kRimLength = 245.04422698f;  // points at content scale 2
    static constexpr float kFloorY = 47.5f;              // points times the content scale
    static constexpr float kMouseForcePerMass = 300000.0f, kMouseFrequency = 30.0f, kMouseDampingRatio = 0.7f;
    static constexpr const char* kShapeName = "Rabbit_BODY";
    static constexpr const char* kFly = "Rabbit_Fly_Attack";
    static constexpr const char* kClinging = "Rabbit_Fuck";
    static constexpr const char* kJump = "Rabbit_Idle_jump";
    static constexpr const char* kStay = "Rabbit_Idle_stay";

    static const std::vector<std::string>& animationFiles();
    static void publishDumpSection();

    HXMutantRabbit();
    ~HXMutantRabbit() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    bool initWithDictionaryPositionUserData(const Dictionary* dict, const b2Vec2& position, Object* userData) override;

    void update(float dt) override;
    void handleBeginContact(b2Contact* contact) override;
    void handleEndContact(b2Contact*) override {}
    void handlePreSolveContactOldManifold(b2Contact*, const b2Manifold*) override {}
    void handlePostSolveContact(b2Contact*) override {}

    void createBiteJoint();
    void destroyBiteJoint();
    void bornNewRabbit();
    void runFuckAnimation();
    void startIdleAnim();
    void runIdleAnimation();
    void generateAnimations();
    void checkPosition(float dt);
    void detachBodyFromSprite();
    void attachBodyToSprite();
    void setAnimation(const std::string& name);
    void stopAllSpriteAnimations();

    // The seat's angle and the rabbit's anchor (rabbit frame, metres) on a part by its
    // index, for the part's angle p, the rabbit's flip, whether it is right of the part's
    // centre and the head's coin (true: straight on).
    struct Seat {
        float angle;
        b2Vec2 anchor;
    };
    static Seat seatFor(int partIndex, float p, bool flipped, bool rightOfPart, bool straight);
    // The roll that sets a landed picture upright: rotation (degrees) and the way along the
    // floor (points), for the node's rotation, the body's horizontal speed and the content scale.
    struct Roll {
        float rotation, distance;
    };
    static Roll rollFor(float rotation, float vx, float contentScale);

    // ---- registry and dragging ----------------------------------------------------
    bool shouldReleaseOnSwitchItem() const override { return true; }
    std::string getItemID() const override { return itemID_; }
    bool shouldRemoveOnOverload(const std::string&) override { return false; }
    void objectWillRemoveFromCache() override;
    bool queryTouchPoint(const b2Vec2& point) override;
    void attachToPoint(const b2Vec2& point) override;
    void moveAttachPointTo(const b2Vec2& point) override;
    void deattach() override;
    void animatedNodeDidSendMessage(QKAnimatedNode* node, const std::string& message) override;

    HXMutantRabbitDelegate* delegate() const { return dynamic_cast<HXMutantRabbitDelegate*>(delegate_.get()); }
    void setDelegate(HXMutantRabbitDelegate* d) { delegate_ = dynamic_cast<Object*>(d); }

    // ---- state for the dump and tests ---------------------------------------------
    QKAnimatedNode* bodyNode() const { return bodyNode_.get(); }
    const std::string& currentAnimation() const { return currentAnimation_; }
    bool isFlip() const { return isFlip_; }
    bool isNewborn() const { return initWithScale_; }
    float biteDelay() const { return biteDelay_; }
    bool needToBite() const { return needToBite_; }
    bool isBiting() const { return biteJoint_ != nullptr; }
    b2Body* bodyToBite() const { return bodyToBite_; }
    b2WeldJoint* biteJoint() const { return biteJoint_; }
    b2MouseJoint* mouseJoint() const { return mouseJoint_; }
    bool onGround() const { return onGround_; }
    bool isIdleAnimation() const { return isIdleAnimation_; }
    bool isBodyDetached() const { return isBodyDetached_; }
    bool isBirthPending();
    unsigned ticks() const { return ticks_; }
    unsigned births() const { return births_; }
    const std::string& lastMessage() const { return lastMessage_; }
    std::string className() const override { return "HXMutantRabbit"; }

private:
    bool loadGraphics();
    void crossFadeTo(const std::string& name, float seconds);
    void cancelPending();
    float contentScale() const;

    std::string itemID_;
    Ptr<QKAnimatedNode> bodyNode_;
    std::string currentAnimation_;
    bool isFlip_ = true;
    bool initWithScale_ = false;
    float biteDelay_ = 0;
    float soundJawsTime_ = 0;
    bool needToBite_ = false;
    b2Body* bodyToBite_ = nullptr;
    b2WeldJoint* biteJoint_ = nullptr;
    b2MouseJoint* mouseJoint_ = nullptr;
    bool onGround_ = false;
    bool isIdleAnimation_ = false;
    bool isBodyDetached_ = false;
    bool checking_ = false;
    std::string bitedPartName_;
    WeakPtr<Object> delegate_;
    unsigned ticks_ = 0, births_ = 0;
    std::string lastMessage_;
};
