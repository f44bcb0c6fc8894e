// The game's physics world: a Box2D world sized to the screen in metres, a static
// ground body with four edge boxes around the play field, the contact and
// destruction listeners, and the published globals (HXWorldGlobals.h).
//
// Changes of the world go through it: a change asked for while the world cannot
// take it (inside the step, a contact hook, a destruction notice, or another
// change in progress) waits in a queue and runs right after, in order. Destroying
// a body tells the destruction listeners of its joints, its fixtures and then the
// body itself, so that no holder keeps a dangling pointer.
#pragma once

#include <box2d/box2d.h>

#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/GameObjectData.h"
#include "core/HXContactListener.h"
#include "core/HXDestructionListener.h"
#include "engine/HXWorldGlobals.h"
#include "core/b2SoftRopeJoint.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

class HXDebugDraw;

class HXPhysicsWorld : public Object {
public:
    // The world of the game scene: insets 1.9 m at the bottom, 0.1 m elsewhere.
    static Ptr<HXPhysicsWorld> worldWithInsetsBottomLeftTopRight(float bottom, float left, float top, float right);

    HXPhysicsWorld();
    ~HXPhysicsWorld() override;

    // Refused: only the insets make a world (answers false).
    bool init();
    // Sized to the director's window (the device's surface before a director exists).
    bool initWithInsetsBottomLeftTopRight(float bottom, float left, float top, float right);
    // Sized to a window of the given size in points.
    bool initWithWindowSizeInsetsBottomLeftTopRight(Size windowSize, float bottom, float left, float top, float right);

    b2World* world() const { return world_.get(); }
    b2Body* groundBody() const { return groundBody_; }
    // 1 bottom, 2 top, 3 left, 4 right; null for any other number.
    b2Fixture* groundEdge(int side) const;
    // The top of the bottom edge (origin y of the world rectangle).
    float groundHeight() const { return worldRect_.origin.y; }
    // The edge on the side where the point lies outside the rectangle, tested left,
    // right, bottom, top; null inside.
    b2Fixture* collidedFixture(const b2Vec2& p) const { return collidedWith(worldRect_, p); }
    b2Fixture* innerCollidedFixture(const b2Vec2& p) const { return collidedWith(worldInnerRect_, p); }

    void addDestructionListener(HXDestructionListenerProtocol* listener) { destructionListener_.addListener(listener); }
    void removeDestructionListener(HXDestructionListenerProtocol* listener) {
        destructionListener_.removeListener(listener);
    }
    uint32_t destructionListenerCount() const { return destructionListener_.listenerCount(); }

    // An object that finishes by itself on this world after the field let go of it (a
    // cannon rolling off the stage) is held here until it lets go of itself, or until the
    // stage ends: `releaseHeldObjects` lets every one go while their bodies still exist.
    void holdObject(Ptr<Object> object);
    void releaseObject(const Object* object);
    void releaseHeldObjects();
    bool holdsObject(const Object* object) const;

    // Metres: the play field inside the insets, and that field moved in by 1 m left,
    // 1.5 m bottom, 1 m right and 1 m top.
    const Rect& worldRect() const { return worldRect_; }
    const Rect& worldInnerRect() const { return worldInnerRect_; }
    const b2Vec2& worldSize() const { return worldSize_; }
    const b2Vec2& worldCenter() const { return worldCenter_; }
    HXDebugDraw* debugDraw() const { return debugDraw_.get(); }

    // ---- the step ----------------------------------------------------------
    // One step; soft ropes are tuned first, waiting changes run right after.
    void step(float dt, int32 velocityIterations, int32 positionIterations);
    // Steps taken so far: an object with several bodies does its frame's work once a step.
    uint64_t stepCount() const { return stepCount_; }

    // ---- changes -------------------------------------------------------------
    // True while a change would have to wait.
    bool changesMustWait() const;
    // Runs the change now, or queues it. A queued change that names a body or joint
    // is dropped when that body or joint is destroyed before its turn.
    void performChange(std::function<void()> change, b2Body* body = nullptr, b2Body* otherBody = nullptr,
                       b2Joint* joint = nullptr);
    // Runs the waiting changes when the world can take them (the step does it).
    void flushPendingChanges();
    size_t pendingChangeCount() const { return pending_.size(); }

    // The new body, or null when the creation has to wait (then gets it later).
    b2Body* createBody(const b2BodyDef& def, std::function<void(b2Body*)> then = {});
    void destroyBody(b2Body* body);
    // Every body made here gets a serial number, counting up from 1, that no later body
    // of this world shares (addresses are reused, serial numbers are not). A body the
    // library made directly is numbered when first asked; 0 for null.
    uint64_t serialNumberOfBody(const b2Body* body);
    template <class Def>
    b2Joint* createJoint(const Def& def, std::function<void(b2Joint*)> then = {});
    void destroyJoint(b2Joint* joint);
    b2Fixture* createFixture(b2Body* body, const b2FixtureDef& def, std::function<void(b2Fixture*)> then = {});
    void destroyFixture(b2Body* body, b2Fixture* fixture);
    void setBodyType(b2Body* body, b2BodyType type);
    void setBodyTransform(b2Body* body, const b2Vec2& position, float angle);
    void setBodyEnabled(b2Body* body, bool enabled);

    b2SoftRopeJoint* createSoftRopeJoint(const b2SoftRopeJointDef& def, std::function<void(b2SoftRopeJoint*)> then = {});
    // The soft rope a library joint carries, or null.
    b2SoftRopeJoint* softRopeForJoint(const b2Joint* joint) const;

    // ---- queries and switches ------------------------------------------------
    b2Fixture* fixtureAtPoint(const b2Vec2& p) const { return b2WorldGetFixtureAtPoint(world_.get(), p); }
    // Continuous collision is off while any lock is held; locks nest.
    void lockContinuousPhysics();
    void unlockContinuousPhysics();
    int32 continuousPhysicsLockCount() const { return continuousLocks_; }

    // The physics world that owns a library world, or null.
    static HXPhysicsWorld* owning(const b2World* world);

    // Marks a listener callback of the world (changes asked for meanwhile wait).
    void enterCallback() { ++callbackDepth_; }
    void leaveCallback() { --callbackDepth_; }
    struct CallbackScope {
        explicit CallbackScope(HXPhysicsWorld* w) : world(w) {
            if (world) world->enterCallback();
        }
        ~CallbackScope() {
            if (world) world->leaveCallback();
        }
        HXPhysicsWorld* world;
    };
    // Book-keeping before a joint goes (soft ropes, waiting changes).
    void jointWillBeDestroyed(b2Joint* joint);

private:
    struct Pending {
        std::function<void()> change;
        b2Body* body = nullptr;
        b2Body* otherBody = nullptr;
        b2Joint* joint = nullptr;
    };
    struct OpScope {
        explicit OpScope(HXPhysicsWorld* w) : world(w) { ++world->opDepth_; }
        ~OpScope() { --world->opDepth_; }
        HXPhysicsWorld* world;
    };

    b2Fixture* collidedWith(const Rect& r, const b2Vec2& p) const;
    void publishStateDump();
    b2Fixture* addEdge(const b2Vec2& lower, const b2Vec2& upper, const char* name, int32 side);
    bool hasBody(const b2Body* body) const;
    bool hasJoint(const b2Joint* joint) const;
    void cancelPendingFor(const b2Body* body, const b2Joint* joint);
    void pruneSoftRopes();
    b2Body* doCreateBody(const b2BodyDef& def);
    void doDestroyBody(b2Body* body);
    b2Joint* doCreateJoint(const b2JointDef& def);
    void doDestroyJoint(b2Joint* joint);
    // Makes something now and answers it, or after the step (answering null now);
    // `then` gets it either way.
    template <class T, class Make>
    T* createNowOrLater(Make make, std::function<void(T*)> then, b2Body* body, b2Body* otherBody);
    // Runs a change now (inside an operation, then the waiting ones) or queues it;
    // true when it ran.
    template <class F>
    bool run(F&& change, b2Body* body = nullptr, b2Body* otherBody = nullptr, b2Joint* joint = nullptr);

    std::unique_ptr<b2World> world_;
    b2Body* groundBody_ = nullptr;
    HXContactListener contactListener_;
    HXDestructionListener destructionListener_;
    std::unique_ptr<HXDebugDraw> debugDraw_;
    b2Vec2 worldCenter_{0.0f, 0.0f};
    b2Vec2 worldSize_{0.0f, 0.0f};
    Rect worldRect_;
    Rect worldInnerRect_;
    b2Fixture* groundFixtureBottom_ = nullptr;
    b2Fixture* groundFixtureTop_ = nullptr;
    b2Fixture* groundFixtureLeft_ = nullptr;
    b2Fixture* groundFixtureRight_ = nullptr;

    int32 continuousLocks_ = 0;
    int opDepth_ = 0;
    int callbackDepth_ = 0;
    bool draining_ = false;
    std::deque<Pending> pending_;
    std::unordered_map<const b2Joint*, std::unique_ptr<b2SoftRopeJoint>> softRopes_;
    std::unordered_map<const b2Body*, uint64_t> serialNumbers_;
    std::vector<Ptr<Object>> heldObjects_;
    uint64_t lastSerialNumber_ = 0;
    uint64_t stepCount_ = 0;
};

template <class F>
bool HXPhysicsWorld::run(F&& change, b2Body* body, b2Body* otherBody, b2Joint* joint) {
    if (changesMustWait()) {
        pending_.push_back(Pending{std::function<void()>(std::forward<F>(change)), body, otherBody, joint});
        return false;
    }
    {
        OpScope op(this);
        change();
    }
    flushPendingChanges();
    return true;
}

template <class T, class Make>
T* HXPhysicsWorld::createNowOrLater(Make make, std::function<void(T*)> then, b2Body* body, b2Body* otherBody) {
    if (!world_) return nullptr;
    if (changesMustWait()) {
        run([make = std::move(make), then = std::move(then)]() mutable {
            T* made = make();
            if (then) then(made);
        }, body, otherBody);
        return nullptr;
    }
    T* made = nullptr;
    run([&]() {
        made = make();
        if (then) then(made);
    });
    return made;
}

template <class Def>
b2Joint* HXPhysicsWorld::createJoint(const Def& def, std::function<void(b2Joint*)> then) {
    static_assert(std::is_base_of_v<b2JointDef, Def>, "a joint definition");
    return createNowOrLater<b2Joint>([this, def]() { return doCreateJoint(def); }, std::move(then), def.bodyA,
                                     def.bodyB);
}
