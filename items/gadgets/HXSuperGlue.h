// A blob of super glue on the backdrop: it swells where the finger touches, hardens into a
// static box when the finger lifts, and welds the first part of the doll that touches it
// (a soft weld, 10 Hz, 1.2) in the next update. When the doll loses that part's joints, or the
// weld dies with a body, the blob lets go and can catch again. The registry keeps it; only a
// newer blob of its item pops it, and selecting the freezer clears every blob off the field.
// Dump section "sticky".
#pragma once

#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "core/HXDecorItemProtocol.h"
#include "core/HXDragableItemProtocol.h"
#include "core/HXGameObject.h"
#include "core/HXGameObjectProtocolDefault.h"
#include "engine/HXDestructionListenerProtocol.h"
#include "engine/QKSprite.h"
#include "items/gadgets/HXJointDelegate.h"

struct JointUserData;

class HXSuperGlue : public HXGameObject,
                    public HXDecorItemProtocol,
                    public HXDragableItemProtocol,
                    public HXGameObjectProtocolDefault,
                    public HXJointDelegate,
                    public HXDestructionListenerProtocol {
public:
    static constexpr float kSwellTime = 0.5f, kHardenTime = 0.1f;
    static constexpr float kWeldHz = 10.0f, kWeldDamping = 1.2f;
    static constexpr const char* kSolidSound = "glue_solid.wav";

    ~HXSuperGlue() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void initPhysics();
    void update(float dt) override;
    void handleBeginContact(b2Contact* contact) override;
    void handlePreSolveContactOldManifold(b2Contact* contact, const b2Manifold* oldManifold) override;
    void jontWillBeDestroyed(b2Joint* joint) override;
    void sayGoodByeToJoint(b2Joint* joint) override;

    // Dragging: a blob cannot be picked up; the finger's lift hardens it.
    bool queryTouchPoint(const b2Vec2&) override { return false; }
    void attachToPoint(const b2Vec2&) override {}
    void moveAttachPointTo(const b2Vec2&) override {}
    void deattach() override;
    void resetMouseForce() {}

    std::string getItemID() const override { return itemID_; }
    bool shouldReleaseOnSwitchItem() const override { return false; }
    bool shouldRemoveOnOverload(const std::string& itemID) override { return itemID == itemID_; }
    bool physicsPosition(b2Vec2& out) const override;

    bool isUsed() const { return isUsed_; }
    bool isHard() const { return objBody_ != nullptr; }
    float radius() const { return radius_; }
    b2Vec2 glueAnchor() const { return glueAnchor_; }
    b2Vec2 bodyAnchor() const { return bodyAnchor_; }
    b2Joint* weld() const { return weld_; }
    QKSprite* sprite() const { return sprite_.get(); }
    std::string className() const override { return "HXSuperGlue"; }

private:
    void forgetWeld();
    std::string itemID_;
    std::vector<std::string> appearSounds_, spriteFrames_;
    float scaleFactor_ = 1;
    Ptr<QKSprite> sprite_;
    float radius_ = 0;
    bool needToCreateJoint_ = false;
    b2Body* bodyToCreateJoint_ = nullptr;
    b2Vec2 glueAnchor_{0, 0}, bodyAnchor_{0, 0};
    bool isUsed_ = false;
    b2Joint* weld_ = nullptr;
    JointUserData* weldRecord_ = nullptr;  // owned; freed with its weld
    bool listening_ = false;
};
