// The jelly: a rigid core (kind 68) inside a ring of 18 border bodies (HXJellyBorder), each held
// to the core by a spring of rest length 0 and to its neighbours by hinges limited to 5 degrees,
// drawn as one fan that follows the ring (HXJellySprite). The doll's trunk reaching the core is
// welded to it, the other five parts are pulled into their places and welded too; a pull on the
// trunk weld beyond 60000 (an explosion, with nobody dragging the doll) lets him go. One jelly at
// a time: the state is shared by all jelly code. Dump section "sticky", entry "jelly".
#pragma once

#include <array>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "core/HXDecorItemProtocol.h"
#include "core/HXDragableItemProtocol.h"
#include "core/HXGameObject.h"
#include "engine/HXDestructionListenerProtocol.h"
#include "items/gadgets/HXJellyBorder.h"
#include "items/gadgets/HXJellySprite.h"

class HXJelly : public HXGameObject,
                public HXDecorItemProtocol,
                public HXDragableItemProtocol,
                public HXDestructionListenerProtocol {
public:
    enum State { kFree = 0, kCapturing = 2, kCaptured = 3, kReleasing = 4 };
    static constexpr int kKind = 68;
    static constexpr unsigned kBorders = 18, kWelds = 6;
    static constexpr float kSpringHz = 8, kStiffSpringHz = 10;
    static constexpr float kDragReach = 5, kBorderStretch = 3, kAnyStretch = 3.5f, kSlowCore = 20;
    static constexpr float kTearForce = 60000, kCaptureReach = 1.5f, kPlaceReach = 0.5f, kPullSpeed = 50;
    static constexpr float kReleaseDelay = 0.2f, kTooFastHit = 120;
    // Our stiff springs: each step a border is pulled on by four times its spring's stiffness
    // on 0.4 of the length error.
    static constexpr float kStiffFactor = 4, kStiffShare = 0.4f;
    static constexpr const char* kHitSound = "pudding_hit.wav";

    static int jellyState();
    static void setJellyStateDirect(int s);
    static const std::vector<std::string>& interactionControllers();

    ~HXJelly() override;
    bool init() override;
    bool initPhysicWithPosition(Point p);
    std::string className() const override { return "HXJelly"; }

    void update(float dt) override;
    void updateJoints();
    void updatePhisics(float dt);
    void enableContacts(bool on);
    void setGrumboDamping(float v);
    void setCurrentState(int s);

    void handleBeginContact(b2Contact* contact) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;

    bool queryTouchPoint(const b2Vec2& point) override;
    void attachToPoint(const b2Vec2& point) override;
    void moveAttachPointTo(const b2Vec2& point) override;
    void deattach() override;
    void controllerWillChangeTo(const std::string* controllerClassName) override;

    std::string getItemID() const override { return "Jelly"; }
    bool shouldRemoveOnOverload(const std::string&) override { return false; }
    bool shouldReleaseOnSwitchItem() const override { return false; }
    void objectWillRemoveFromCache() override;
    void sayGoodByeToJoint(b2Joint* joint) override;

    // ---- state for the dump and tests ---------------------------------------------------
    HXJellySprite* jellySprite() const { return jellySprite_.get(); }
    const std::vector<b2Body*>& bodies() const { return bodies_; }
    const std::vector<b2DistanceJoint*>& joints() const { return joints_; }
    const std::vector<b2RevoluteJoint*>& revolute() const { return revolute_; }
    const std::vector<Ptr<HXJellyBorder>>& boarders() const { return boarders_; }
    const std::array<b2Joint*, kWelds>& weldJoints() const { return weldJoints_; }
    unsigned weldCount() const;
    bool isNeedCreateJoint() const { return isNeedCreateJoint_; }
    b2MouseJoint* mj() const { return mj_; }
    b2Vec2 center() const { return center_; }
    float delayToContact() const { return delayToContact_; }
    float maxStretch() const { return maxStretch_; }

private:
    void applyStiffSprings();
    void destroyWelds();
    b2Joint* weldToCore(b2Body* part);

    Ptr<HXJellySprite> jellySprite_;
    std::vector<b2Body*> bodies_;
    std::vector<b2DistanceJoint*> joints_;
    std::vector<b2RevoluteJoint*> revolute_;
    std::vector<Ptr<HXJellyBorder>> boarders_;
    std::array<b2Joint*, kWelds> weldJoints_{};
    bool isNeedCreateJoint_ = false;
    b2MouseJoint* mj_ = nullptr;
    b2Vec2 center_{0, 0};
    float delayToContact_ = -1;
    float maxStretch_ = 0;
    bool listening_ = false;
};
