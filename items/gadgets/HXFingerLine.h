// What the lines held by a finger share (the snake, the fishing rod, the harpoon and the
// taser): an invisible holder body dragged by the finger's mouse joint, a second body on a
// rope joint that is flung at the doll (or hangs), the line drawn between them, and the
// labelled weld that ties the second body into a part of the doll. The weld is made and
// broken in update (never inside the step); its pull is the reaction at inverse step 1.
//
// HXFingerLineHolds is the controllers' side: one record per finger (the mouse joint and
// the line, held weakly). A line the registry removed early (overload, item change, reset)
// leaves its record with a dead handle; the record is then dropped without touching the
// line or its joint, which went with the holder's body.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include <nlohmann/json.hpp>

#include "core/HXDecorItemProtocol.h"
#include "core/HXGameObject.h"
#include "engine/QKTouch.h"
#include "items/creatures/HXShark.h"
#include "items/framework/HXVerletNode.h"

class NewGrumbo;
class HXPhysicsWorld;

class HXFingerLine : public HXGameObject, public HXDecorItemProtocol {
public:
    ~HXFingerLine() override;

    // The aim at the doll from the finger, (dx, dy) = trunk − finger: the angle (radians) that
    // turns a body's +y axis towards the trunk. A finger right on the trunk aims straight down.
    static float aimAngle(float dx, float dy);
    // From a finger at t (GL points): the nearest doll's trunk − t, in points ((0, 0) without a doll).
    static b2Vec2 trunkOffsetFrom(Point t);

    b2Body* holderBody() const { return objBody_; }
    b2Body* flungBody() const { return flung_; }
    b2WeldJoint* weld() const { return weld_; }
    b2Body* weldedPart() const { return weldIsLive() ? weld_->GetBodyB() : nullptr; }
    // The weld's pull (the reaction's length at inverse step 1); 0 without a weld.
    float weldPull() const;
    bool weldIsLive() const;
    const char* weldLabel() const { return label_.name; }
    HXVerletNode* line() const { return line_.get(); }
    // Lines still to be drawn: every Verlet line the object owns.
    const std::vector<Ptr<HXVerletNode>>& lines() const { return lines_; }
    bool shouldReleaseOnSwitchItem() const override { return true; }
    bool shouldRemoveOnOverload(const std::string&) override { return true; }

    // Removes the line from the registry (no puff), when it is still registered.
    void removeFromRegistry(bool animated = false);

    // A pull band is exclusive at both ends: (low, high).
    static bool inBand(float pull, float low, float high) { return pull > low && pull < high; }
    // The character whose part the body is, from the part's record; else null.
    static NewGrumbo* grumboOfPart(b2Body* part);
    static bool isCharacterPart(b2Body* body);
    // The platform clock's seconds (0 when it cannot tell).
    static double clockNow();
    // The line's own entries of the "lines" dump.
    virtual void dumpInto(nlohmann::json& j) const;

protected:
    explicit HXFingerLine(const char* label) { label_.name = label; }

    struct BodyRecipe {
        b2Vec2 at;
        float angle = 0;
        b2Vec2 half;
        b2Vec2 centre{0, 0};
        float density = 30, friction = 10;
        float linearDamping = 0, angularDamping = 0;
        bool allowSleep = true;
        uint16_t mask = 0xFFFF;
        int16_t group = 0;
        int32_t kind = 0;
        QKNode* sprite = nullptr;
        bool handler = true;
    };
    // A dynamic box body with one fixture and a GameObjectData record (type object).
    b2Body* makeBody(const BodyRecipe& recipe);
    b2Fixture* addBox(b2Body* body, b2Vec2 half, b2Vec2 centre, float density, uint16_t mask, int16_t group);
    // The rope joint from the holder's origin to the flung body's anchor, as long as the
    // distance between the anchors now.
    void tieRope(b2Vec2 anchorB);
    // A Verlet line from the holder to the flung body on the game layer.
    Ptr<HXVerletNode> addLine(unsigned points, unsigned segments, float length, const std::string& texture, int z);
    // The flung body moved so that its origin lies on the part's centre of mass, its angle kept.
    void moveFlungOntoPart(b2Body* part);
    // The labelled weld of the flung body (A) into the part (B) at A's centre of mass.
    b2WeldJoint* weldToPart(b2Body* part);
    // Destroys the weld (when there is one); answers whether it did.
    bool breakWeld();
    static HXPhysicsWorld* physics();
    static void destroyJointNow(b2Joint* joint);

    b2Body* flung_ = nullptr;
    b2WeldJoint* weld_ = nullptr;
    Ptr<HXVerletNode> line_;
    std::vector<Ptr<HXVerletNode>> lines_;
    HXJointLabelRecord label_;
};

// The records of the fingers holding lines, in the order the fingers came down.
class HXFingerLineHolds {
public:
    struct Hold {
        Ptr<QKTouch> touch;
        b2MouseJoint* joint = nullptr;
        WeakPtr<HXFingerLine> line;
    };
    ~HXFingerLineHolds();

    // The mouse joint of the ground body on the line's holder to the point (metres).
    Hold* hold(QKTouch* touch, HXFingerLine* line, const b2Vec2& target, float maxForce);
    Hold* find(QKTouch* touch);
    // Moves every held line's joint to its finger.
    void moveTo(const QKTouchSet& touches);
    // Lets one finger go: the joint destroyed when its line still lives; the line (null when
    // it is gone) handed to `then` before the record is dropped. False without a record.
    bool release(QKTouch* touch, const std::function<void(HXFingerLine*)>& then);
    // A stage reset: the joints go with the bodies, so the records forget them.
    void forgetJoints();
    void clear() { holds_.clear(); }
    size_t count() const { return holds_.size(); }
    const std::vector<Hold>& holds() const { return holds_; }

private:
    std::vector<Hold> holds_;
};

// The held mark of the main character by a count of clinging lines: marked at 1, cleared at 0.
struct HXHeldMarkCount {
    unsigned count = 0;
    void cling();
    void decling();
};
