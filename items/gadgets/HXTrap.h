// A bear trap. Made without a body while its finger aims (its throw preview shows), given a
// body where the finger lifts and thrown along the drag. The first world edge it touches it
// snaps flat against (floor, walls, ceiling) and, when nothing has sprung it yet, it goes
// static there with a clip: armed. The first object or part of the doll that touches it
// springs it: the jaws slam shut, the trap turns to face what it bit (a short ray along its
// flight), and in its next update the body is welded in its jaws. A bitten doll loses 20
// health and pays 2 bucks; an explosive is set off, not held; some kinds are never held.
// A sprung static trap is knocked loose by a hit faster than 60 m/s and torn away when its
// weld pulls harder than 180000 N. One trap holds a body at a time: a new one takes it over.
//
// Kind 27. Dump section "bearTraps".
#pragma once

#include <array>
#include <string>

#include <box2d/box2d.h>

#include "core/HXDecorItemProtocol.h"
#include "core/HXGameObject.h"
#include "engine/HXDestructionListenerProtocol.h"
#include "items/creatures/HXShark.h"
#include "items/framework/HXTrajectoryDrawer.h"
#include "items/gadgets/HXTrapSprite.h"
#include "items/weapons/MyRayCastCallback.h"

// The ray cast of the spring: the closest hit wins.
using TrapQueryCallback = MyRayCastCallback;

class HXTrap : public HXGameObject, public HXDecorItemProtocol, public HXDestructionListenerProtocol {
public:
    static constexpr int kKind = 27;
    static constexpr int kUmbrellaKind = 14;  // the rain's finger shield never springs a trap
    static constexpr float kOpenHalfWidth = 1.3f, kOpenHalfHeight = 0.25f;
    static constexpr float kClosedHalfWidth = 0.3f, kClosedHalfHeight = 1.4f;
    static constexpr float kDensity = 10.5f, kOpenFriction = 0.6f, kClosedFriction = 1000000.0f;
    static constexpr float kFloorY = 2.0f;     // the trap's height on the floor (m)
    static constexpr float kEdgeInset = 0.35f;  // its distance from a wall or the ceiling (m)
    static constexpr float kKnockLooseSpeed = 60.0f;
    static constexpr float kTearForce = 180000.0f;
    static constexpr float kBiteDamage = 20.0f, kBiteMoney = 2.0f;
    static constexpr float kClipSoundWindow = 0.15f;
    static constexpr int kSpriteZ = 200;
    static constexpr const char* kItemID = "Trap";
    static constexpr const char* kJointName = "TrapJoint";
    static constexpr const char* kBiteSound = "trap_01.wav";
    static constexpr const char* kEmptySound = "trap_empty.wav";
    static constexpr const char* kClipSound = "trap_clip.wav";
    // The edges' codes (fixedTrapAngle): the integer parts of their snap angles in radians.
    enum : int { kEdgeNone = -1, kEdgeFloor = 0, kEdgeRight = 1, kEdgeCeiling = 3, kEdgeLeft = 4 };
    // The kinds a trap never holds: the doll's own helpers, creatures that hold on by
    // themselves, machines and the like. A catch of one leaves the trap empty and loose.
    static constexpr std::array kRefusedKinds{
        4,  6,  11, 12, 15, 16, 17, 21, 23, 25, 27, 28, 29, 30, 31, 32, 34, 35, 36,
        37, 38, 40, 41, 44, 45, 46, 48, 49, 50, 61, 62, 63, 65, 67, 69, 70, 72, 73,
        75, 77, 78, 80, 82, 83, 85, 86, 91, 92, 94, 97, 99, 101, 102, 118};
    static bool isRefusedKind(int kind);
    // The snap of an edge code: where the trap goes (one coordinate, the other kept) and its angle.
    struct Snap {
        bool setsX = false;
        float coordinate = 0;
        float angle = 0;
    };
    static bool snapForEdge(int edge, Snap& out);
    // The code of an edge fixture's name ("bottomEdge", ...); kEdgeNone for others.
    static int edgeCodeForName(const char* name);
    // The body angle whose up axis (-sin, cos) points along n.
    static float angleForUpAxis(const b2Vec2& n);

    HXTrap();
    ~HXTrap() override;
    bool init() override;
    // The body at p (points), with the graphic on the game layer.
    bool initWithTrapBodyPosition(Point p);

    void update(float dt) override;
    void handleBeginContact(b2Contact* contact) override;
    void handleEndContact(b2Contact*) override {}
    void handlePreSolveContactOldManifold(b2Contact*, const b2Manifold*) override {}
    void handlePostSolveContact(b2Contact*) override {}
    void rotateTrap();

    void objectWillRemoveFromCache() override;
    bool shouldRemoveOnOverload(const std::string&) override { return true; }
    bool shouldReleaseOnSwitchItem() const override { return false; }
    std::string getItemID() const override { return kItemID; }
    std::string className() const override { return "HXTrap"; }

    void sayGoodByeToJoint(b2Joint* joint) override;

    // Stops the preview of an aimed trap (its finger went with the controller).
    void stopAiming();

    HXTrajectoryDrawer* trajectoryDrawer() const { return trajectoryDrawer_.get(); }
    float trapMass() const { return trapMass_; }
    b2WeldJoint* trapJoint() const { return trapJoint_; }
    HXTrapSprite* trapSprite() const { return trapSprite_.get(); }
    int fixedTrapAngle() const { return fixedTrapAngle_; }
    bool trapPositionChecked() const { return trapPositionChecked_; }
    bool isTrapSpring() const { return isTrapSpring_; }
    bool needToSetStatic() const { return needToSetStatic_; }
    bool isArmed() const;
    Object* trappedObject() const { return trappedObject_.get(); }
    b2Vec2 normale() const { return normale_; }
    // What the dump and tests look at: clip sounds played, bites of the doll, refused catches.
    unsigned clips() const { return clips_; }
    unsigned bites() const { return bites_; }
    unsigned refusals() const { return refusals_; }
    const std::string& lastSound() const { return lastSound_; }
    // The weld's pull at an inverse step of 1 (0 without a weld).
    float jointPull() const;
    // "floor", "rightWall", "ceiling", "leftWall" or "none".
    static const char* edgeName(int edge);

private:
    void playSound(const char* name, float window = 0);
    void catchTrappedBody();
    void closeTrap();
    // The open jaws (flat) or the closed ones (standing along the up axis).
    void addJawsFixture(float halfWidth, float halfHeight, const b2Vec2& centre, float friction);
    void placeSpriteOnBody();
    void releaseJoint();

    Ptr<HXTrapSprite> trapSprite_;
    Ptr<HXTrajectoryDrawer> trajectoryDrawer_;
    float trapMass_ = 1.0f;
    int fixedTrapAngle_ = kEdgeNone;
    bool trapPositionChecked_ = false;
    bool needToSetStatic_ = false, needToSetDynamic_ = false;
    bool isTrapSpring_ = false;
    bool needToCloseTrap_ = false;
    b2Body* trappedBody_ = nullptr;
    WeakPtr<Object> trappedObject_;
    b2WeldJoint* trapJoint_ = nullptr;
    bool isNeedRotate_ = false;
    b2Vec2 normale_{0, 0};
    HXJointLabelRecord jointLabel_{kJointName, 0};
    WeakPtr<HXPhysicsWorld> listenedWorld_;
    unsigned clips_ = 0, bites_ = 0, refusals_ = 0;
    std::string lastSound_;
};
