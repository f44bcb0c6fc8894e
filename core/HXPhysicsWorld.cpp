/*
 * Builds a Box2D world from a window size and insets, then passes steps and changes through one
 * gate. The create, destroy and set methods hand a closure to run, which either executes it inside
 * an OpScope or, when changesMustWait says so, appends it to pending_. Both step and a change that
 * ran at once end in flushPendingChanges, which drains that queue front to back. Because a closure
 * may run long after it was asked for, it looks its body or joint up in the library's lists again
 * before touching it. Soft ropes live in a side table keyed by their library joint and must leave
 * it before the joint is used again.
 */
#include "core/HXPhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <unordered_set>
#include <vector>

#include "core/HXDebugDraw.h"
#include "core/TzoShapeCache.h"
#include "engine/QKDirector.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/StateDump.h"

namespace {

// Never destroyed: a world held until the process ends still finds it.
std::vector<HXPhysicsWorld*>& liveWorlds() {
    static auto* worlds = new std::vector<HXPhysicsWorld*>();
    return *worlds;
}

bool finite(float v) { return std::isfinite(v); }
bool finite(const b2Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The library asserts on these; the game logs them and goes on with zeros.
void sanitize(b2BodyDef& def) {
    // The tests are written so that NaN fails them: !(x >= 0) is true for NaN as well as for a
    // negative damping, and the finite test then catches infinity. gravityScale is the one field
    // that falls back to 1 instead of 0, so the body still falls normally. The flag gives one log
    // line however many fields were replaced.
    bool fixed = false;
    if (!finite(def.position)) def.position.SetZero(), fixed = true;
    if (!finite(def.angle)) def.angle = 0.0f, fixed = true;
    if (!finite(def.linearVelocity)) def.linearVelocity.SetZero(), fixed = true;
    if (!finite(def.angularVelocity)) def.angularVelocity = 0.0f, fixed = true;
    if (!(def.linearDamping >= 0.0f) || !finite(def.linearDamping)) def.linearDamping = 0.0f, fixed = true;
    if (!(def.angularDamping >= 0.0f) || !finite(def.angularDamping)) def.angularDamping = 0.0f, fixed = true;
    if (!finite(def.gravityScale)) def.gravityScale = 1.0f, fixed = true;
    if (fixed) QKLog("physics: body definition with values out of range, set to defaults");
}

// A copy of a shape that lives on its own (a fixture made after the step).
std::shared_ptr<b2Shape> copyShape(const b2Shape* shape) {
    if (!shape) return nullptr;
    switch (shape->GetType()) {
        case b2Shape::e_circle: return std::make_shared<b2CircleShape>(*static_cast<const b2CircleShape*>(shape));
        case b2Shape::e_edge: return std::make_shared<b2EdgeShape>(*static_cast<const b2EdgeShape*>(shape));
        case b2Shape::e_polygon: return std::make_shared<b2PolygonShape>(*static_cast<const b2PolygonShape*>(shape));
        case b2Shape::e_chain: {
            const auto* src = static_cast<const b2ChainShape*>(shape);
            // A chain shape owns a heap array of vertices. A plain copy would share that array and
            // both shapes would free it, so CreateChain is used to give the copy its own.
            auto chain = std::make_shared<b2ChainShape>();
            if (src->m_count >= 2) chain->CreateChain(src->m_vertices, src->m_count, src->m_prevVertex, src->m_nextVertex);
            return chain;
        }
        default: return nullptr;
    }
}

// A change queue that keeps re-queuing itself is cut off here.
constexpr size_t kMaxChangesPerFlush = 100000;

}  // namespace

// ---- creation and teardown -----------------------------------------------------

Ptr<HXPhysicsWorld> HXPhysicsWorld::worldWithInsetsBottomLeftTopRight(float bottom, float left, float top,
                                                                      float right) {
    auto w = make<HXPhysicsWorld>();
    if (!w->initWithInsetsBottomLeftTopRight(bottom, left, top, right)) return nullptr;
    return w;
}

HXPhysicsWorld::HXPhysicsWorld() {
    contactListener_.owner_ = this;
    destructionListener_.owner_ = this;
    // Shapes put on a body of a game world during its step go on after the step.
    TzoShapeCache::setFixtureDeferral([](b2World* world, b2Body* body, std::function<void()> addFixtures) {
        // The closure captures nothing and finds the owner by library world, so it does not matter
        // which HXPhysicsWorld installed it last. It answers false for a world that no live
        // HXPhysicsWorld owns. Naming the body in performChange means that waiting shapes are
        // dropped if the body is destroyed first.
        HXPhysicsWorld* owner = HXPhysicsWorld::owning(world);
        if (!owner) return false;
        owner->performChange(std::move(addFixtures), body);
        return true;
    });
}

bool HXPhysicsWorld::init() {
    QKLog("HXPhysicsWorld: a world is made only with its insets");
    return false;
}

bool HXPhysicsWorld::initWithInsetsBottomLeftTopRight(float bottom, float left, float top, float right) {
    Size win;
    if (QKDirector::hasDirector()) win = QKDirector::sharedDirector()->winSize();
    // The device's surface also steps in when a director exists but its window still has a zero
    // side. If that has no size either, the next method refuses to make the world.
    if (!(win.width > 0 && win.height > 0)) win = DeviceProfile::current().surfaceSize;
    return initWithWindowSizeInsetsBottomLeftTopRight(win, bottom, left, top, right);
}

bool HXPhysicsWorld::initWithWindowSizeInsetsBottomLeftTopRight(Size win, float b, float l, float t, float r) {
    if (world_) {
        QKLog("HXPhysicsWorld: already made");
        return false;
    }
    // Writing the size test as !(a > 0 && b > 0) refuses NaN along with zero and negative sizes.
    // Nothing has been changed at this point, so a refused call may be repeated with good values.
    if (!(win.width > 0 && win.height > 0) || !finite(b) || !finite(l) || !finite(t) || !finite(r)) {
        QKLog("HXPhysicsWorld: no window size (%g x %g) or bad insets", win.width, win.height);
        return false;
    }
    float ratio = HXPTMRatio;
    if (!(ratio > 0) || !finite(ratio)) {
        ratio = 15.0f * DeviceProfile::current().contentScale;
        QKLog("HXPhysicsWorld: points per metre not set, using %g", ratio);
        // The fallback is written back to the global so that other code converting with it agrees
        // with this world. A contentScale of 2 gives 30.
        HXPTMRatio = ratio;
    }

    // 1-3: sizes and rectangles in metres.
    worldSize_.Set(win.width / ratio, win.height / ratio);
    worldCenter_ = 0.5f * worldSize_;
    // Example: a 480 x 320 window at ratio 16 is 30 x 20 m. With insets of 1.9 at the bottom and
    // 0.1 elsewhere, the origin is (0.1, 1.9) and the size 29.8 x 18, so the right edge is at 29.9
    // and the top at 19.9.
    worldRect_ = Rect(l, b, worldSize_.x - r - l, worldSize_.y - t - b);
    // The size loses the margins of both sides: 1 + 1 in width, 1.5 + 1 in height. In the same
    // example the origin is (1.1, 3.4) and the size 27.8 x 15.5, which ends at 28.9 and 18.9, 1 m
    // inside the outer rectangle.
    worldInnerRect_ = Rect(l + 1.0f, b + 1.5f, worldRect_.size.width - 2.0f, worldRect_.size.height - 2.5f);
    const float minX = l, minY = b;
    const float maxX = l + worldRect_.size.width, maxY = b + worldRect_.size.height;

    // 4-5: the world, its debug renderer and listeners.
    world_ = std::make_unique<b2World>(b2Vec2(0.0f, -30.0f));
    debugDraw_ = std::make_unique<HXDebugDraw>(ratio);
    // The library keeps plain pointers to the renderer and the listeners and owns none of them, so
    // they have to outlive world_ or be detached before it goes.
    world_->SetDebugDraw(debugDraw_.get());
    world_->SetContactListener(&contactListener_);
    world_->SetDestructionListener(&destructionListener_);
    debugDraw_->SetFlags(b2Draw::e_shapeBit | b2Draw::e_jointBit);

    // 6: the ground body, static at the origin.
    b2BodyDef groundDef;
    groundBody_ = world_->CreateBody(&groundDef);
    // The ground body takes number 1, so numbers for other bodies start at 2.
    serialNumbers_[groundBody_] = ++lastSerialNumber_;
    HXSetBodyData(groundBody_, new GameObjectData(kGameObjectDataTypeGround));

    // 7: four 30 m thick boxes outside the play field.
    groundFixtureBottom_ = addEdge({minX - 30, minY - 30}, {maxX + 30, minY}, "bottomEdge", kEdgeSideBottom);
    // The bottom and top boxes reach 30 m past the sides, and the side boxes 30 m past the bottom
    // and top, so they overlap at the corners and leave no gap there. With the example above, the
    // top box runs from (-29.9, 19.9) to (59.9, 49.9).
    groundFixtureTop_ = addEdge({minX - 30, maxY}, {maxX + 30, maxY + 30}, "topEdge", kEdgeSideTop);
    groundFixtureLeft_ = addEdge({minX - 30, minY - 30}, {minX, maxY + 30}, "leftEdge", kEdgeSideLeft);
    groundFixtureRight_ = addEdge({maxX, minY - 30}, {maxX + 30, maxY + 30}, "rightEdge", kEdgeSideRight);

    // 8: publish.
    HXWorld = world_.get();
    HXGroundBody = groundBody_;
    HXWorldCenter = Point(worldCenter_.x, worldCenter_.y);
    HXWorldSize = Point(worldSize_.x, worldSize_.y);
    HXWorldGroundLevel = groundHeight();
    // From here on owning can find this world. A failed init returns earlier and never enters the
    // list.
    liveWorlds().push_back(this);
    publishStateDump();
    return true;
}

// The world's bodies in the state dump of scripted runs: what a tester needs to see
// where things are and whether they have come to rest.
void HXPhysicsWorld::publishStateDump() {
    StateDump::addSection("physics", [] {
        // The world is looked up each time the section is built instead of being captured, so the
        // section may outlive the world that added it. Without a current world it yields a null
        // value.
        HXPhysicsWorld* w = HXWorld ? HXPhysicsWorld::owning(HXWorld) : nullptr;
        if (!w) return nlohmann::json();
        nlohmann::json bodies = nlohmann::json::array();
        for (b2Body* b = w->world()->GetBodyList(); b; b = b->GetNext()) {
            const b2Vec2& p = b->GetPosition();
            const b2Vec2& v = b->GetLinearVelocity();
            nlohmann::json j{{"position", {p.x, p.y}},
                             {"angle", b->GetAngle()},
                             {"velocity", {v.x, v.y}},
                             {"type", b->GetType() == b2_staticBody      ? "static"
                                      : b->GetType() == b2_kinematicBody ? "kinematic"
                                                                         : "dynamic"},
                             {"awake", b->IsAwake()}};
            if (const GameObjectData* d = HXBodyData(b)) {
                j["dataType"] = d->type;
                j["kind"] = d->kind;
                if (d->handler) j["handler"] = d->handler->className();
            }
            bodies.push_back(std::move(j));
        }
        Point g(w->world()->GetGravity().x, w->world()->GetGravity().y);
        return nlohmann::json{{"gravity", {g.x, g.y}},
                              {"worldSize", {HXWorldSize.x, HXWorldSize.y}},
                              {"groundHeight", HXGroundHeight()},
                              {"bodyCount", w->world()->GetBodyCount()},
                              {"bodies", bodies}};
    });
}

b2Fixture* HXPhysicsWorld::addEdge(const b2Vec2& lower, const b2Vec2& upper, const char* name, int32 side) {
    b2PolygonShape box;
    b2PolygonShapeSetAsBoxWithCorners(box, lower, upper);
    b2FixtureDef def;
    def.shape = &box;
    def.density = 0.0f;
    // The memory comes from b2Alloc and the object is built in place, so the destructor of this
    // class has to end it in two steps, an explicit destructor call and b2Free. A plain delete
    // would not match.
    auto* data = static_cast<EdgeFixtureData*>(b2Alloc(sizeof(EdgeFixtureData)));
    new (data) EdgeFixtureData();
    data->name = name;
    data->side = side;
    b2SetUserData(def, data);
    return groundBody_->CreateFixture(&def);
}

HXPhysicsWorld::~HXPhysicsWorld() {
    if (!heldObjects_.empty()) QKLog("HXPhysicsWorld: %zu held objects go with the world", heldObjects_.size());
    // Held objects go first, while the world, its bodies and the entry in liveWorlds still exist,
    // because their own teardown may still reach for them.
    heldObjects_.clear();
    auto& live = liveWorlds();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (!world_) return;
    if (!pending_.empty()) QKLog("HXPhysicsWorld: %zu waiting changes dropped with the world", pending_.size());
    pending_.clear();

    for (b2Fixture* f : {groundFixtureBottom_, groundFixtureTop_, groundFixtureLeft_, groundFixtureRight_}) {
        if (!f) continue;
        if (auto* data = b2GetUserData<EdgeFixtureData>(f)) {
            data->~EdgeFixtureData();
            b2Free(data);
        }
        b2SetUserData(f, nullptr);
    }
    HXDeleteBodyData(groundBody_);
    // The ropes were built on library joints, so they are destroyed while those joints still
    // exist.
    softRopes_.clear();
    // Whatever remains goes with the world, without notices.
    world_->SetDestructionListener(nullptr);
    world_->SetContactListener(nullptr);
    // Only the address is kept, for the comparison below. If another world has been published
    // since, the globals belong to that one and stay as they are.
    b2World* dying = world_.get();
    world_.reset();
    debugDraw_.reset();
    if (HXWorld == dying) {
        HXWorld = nullptr;
        HXGroundBody = nullptr;
    }
}

void HXPhysicsWorld::holdObject(Ptr<Object> object) {
    // Null and an object already held are ignored, so a single releaseObject is enough however
    // often the object was handed in.
    if (object && !holdsObject(object.get())) heldObjects_.push_back(std::move(object));
}

void HXPhysicsWorld::releaseObject(const Object* object) {
    auto it = std::find_if(heldObjects_.begin(), heldObjects_.end(), [&](const Ptr<Object>& o) { return o.get() == object; });
    if (it == heldObjects_.end()) return;
    Ptr<Object> last = std::move(*it);  // it may go now: after the list is whole again
    heldObjects_.erase(it);
}

void HXPhysicsWorld::releaseHeldObjects() {
    // The list is emptied before the first object is let go. An object that calls releaseObject on
    // itself while it is being destroyed then finds nothing, instead of changing a list that is
    // being cleared.
    std::vector<Ptr<Object>> held = std::move(heldObjects_);
    heldObjects_.clear();
    held.clear();
}

bool HXPhysicsWorld::holdsObject(const Object* object) const {
    return std::any_of(heldObjects_.begin(), heldObjects_.end(), [&](const Ptr<Object>& o) { return o.get() == object; });
}

// ---- geometry ------------------------------------------------------------------

b2Fixture* HXPhysicsWorld::groundEdge(int side) const {
    switch (side) {
        case kEdgeSideBottom: return groundFixtureBottom_;
        case kEdgeSideTop: return groundFixtureTop_;
        case kEdgeSideLeft: return groundFixtureLeft_;
        case kEdgeSideRight: return groundFixtureRight_;
        default: return nullptr;
    }
}

b2Fixture* HXPhysicsWorld::collidedWith(const Rect& r, const b2Vec2& p) const {
    // Left and right win at the corners: with the rectangle's origin at (0.1, 1.9), the point (0,
    // 1) is outside on two sides and answers the left edge. The comparisons are strict, so a point
    // exactly on the border counts as inside.
    if (p.x < r.minX()) return groundFixtureLeft_;
    if (p.x > r.maxX()) return groundFixtureRight_;
    if (p.y < r.minY()) return groundFixtureBottom_;
    if (p.y > r.maxY()) return groundFixtureTop_;
    return nullptr;
}

// ---- the step ------------------------------------------------------------------

void HXPhysicsWorld::step(float dt, int32 velocityIterations, int32 positionIterations) {
    if (!world_) return;
    if (changesMustWait()) {
        QKLog("HXPhysicsWorld: step asked for inside the step or a callback, skipped");
        return;
    }
    // A negative, NaN or infinite time becomes a step of zero length; the step still runs, is
    // counted and lets the waiting changes through.
    if (!(dt >= 0.0f) || !finite(dt)) dt = 0.0f;
    {
        // The scope makes changes asked for by callbacks during the step wait. It has to close
        // before flushPendingChanges, which returns at once while opDepth_ is above zero.
        OpScope op(this);
        pruneSoftRopes();
        for (auto& rope : softRopes_) rope.second->Prepare(dt);
        world_->Step(dt, velocityIterations, positionIterations);
        ++stepCount_;
    }
    flushPendingChanges();
}

// ---- changes -------------------------------------------------------------------

bool HXPhysicsWorld::changesMustWait() const {
    // IsLocked covers a step started directly on the library world, opDepth_ covers our own step
    // and a change in progress, and callbackDepth_ covers listener notices. The two depths are
    // counters because the scopes nest.
    return !world_ || world_->IsLocked() || opDepth_ > 0 || callbackDepth_ > 0;
}

void HXPhysicsWorld::performChange(std::function<void()> change, b2Body* body, b2Body* otherBody, b2Joint* joint) {
    if (!change || !world_) return;
    run(std::move(change), body, otherBody, joint);
}

void HXPhysicsWorld::flushPendingChanges() {
    // The scope in the loop ends before p does, so objects captured by a change are destroyed with
    // opDepth_ already lowered. If one of them asks for a change then, it runs at once and calls
    // back in here; draining_ stops it from starting a second drain inside the first.
    if (draining_ || !world_ || world_->IsLocked() || opDepth_ > 0 || callbackDepth_ > 0) return;
    draining_ = true;
    size_t done = 0;
    while (!pending_.empty()) {
        // Exactly 100000 entries are taken in one flush, cancelled ones included; at the next one
        // everything still waiting is dropped.
        if (++done > kMaxChangesPerFlush) {
            QKLog("HXPhysicsWorld: changes keep asking for more changes; %zu dropped", pending_.size());
            pending_.clear();
            break;
        }
        // The entry is moved out and popped before it runs, because the change may append to
        // pending_ or cancel entries in it.
        Pending p = std::move(pending_.front());
        pending_.pop_front();
        if (!p.change) continue;  // its body or joint went first
        OpScope op(this);
        p.change();
    }
    draining_ = false;
}

void HXPhysicsWorld::cancelPendingFor(const b2Body* body, const b2Joint* joint) {
    for (Pending& p : pending_) {
        // The entry is emptied but stays in the queue, so the order of the others holds and
        // pendingChangeCount still includes it until its turn. A creation cancelled this way never
        // calls its `then`.
        if ((body && (p.body == body || p.otherBody == body)) || (joint && p.joint == joint)) p.change = nullptr;
    }
}

bool HXPhysicsWorld::hasBody(const b2Body* body) const {
    // The pointer is only compared, never followed, so it may belong to a body that has already
    // been freed. The walk is linear in the number of bodies.
    for (const b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        if (b == body) return true;
    return false;
}

bool HXPhysicsWorld::hasJoint(const b2Joint* joint) const {
    for (const b2Joint* j = world_->GetJointList(); j; j = j->GetNext())
        if (j == joint) return true;
    return false;
}

// A rope whose joint went through the library's own DestroyJoint (which tells no
// listener) leaves the table here, before anything uses its joint.
void HXPhysicsWorld::pruneSoftRopes() {
    if (softRopes_.empty()) return;
    std::unordered_set<const b2Joint*> live;
    for (const b2Joint* j = world_->GetJointList(); j; j = j->GetNext()) live.insert(j);
    for (auto it = softRopes_.begin(); it != softRopes_.end();) {
        // The lookup must come first: only a joint found in the live list may be asked for its
        // type. The type test drops a rope whose address has since been reused by another kind of
        // joint.
        const bool ok = live.count(it->first) && it->first->GetType() == e_distanceJoint;
        it = ok ? std::next(it) : softRopes_.erase(it);
    }
}

void HXPhysicsWorld::jointWillBeDestroyed(b2Joint* joint) {
    softRopes_.erase(joint);
    cancelPendingFor(nullptr, joint);
}

// Bodies.

b2Body* HXPhysicsWorld::createBody(const b2BodyDef& def, std::function<void(b2Body*)> then) {
    // No body is named for cancelling, since none exists yet. The definition is captured by value,
    // so the caller's may go before a waiting creation runs.
    return createNowOrLater<b2Body>([this, def]() { return doCreateBody(def); }, std::move(then), nullptr, nullptr);
}

b2Body* HXPhysicsWorld::doCreateBody(const b2BodyDef& def) {
    b2BodyDef d = def;
    sanitize(d);
    b2Body* body = world_->CreateBody(&d);
    if (body) serialNumbers_[body] = ++lastSerialNumber_;
    return body;
}

uint64_t HXPhysicsWorld::serialNumberOfBody(const b2Body* body) {
    if (!body) return 0;
    auto it = serialNumbers_.find(body);
    if (it != serialNumbers_.end()) return it->second;
    return serialNumbers_[body] = ++lastSerialNumber_;
}

void HXPhysicsWorld::destroyBody(b2Body* body) {
    if (!body || !world_) return;
    run([this, body]() { doDestroyBody(body); }, body);
}

void HXPhysicsWorld::doDestroyBody(b2Body* body) {
    if (!hasBody(body)) {
        QKLog("HXPhysicsWorld: destroyBody for a body that is not in the world, ignored");
        return;
    }
    if (body == groundBody_) {
        QKLog("HXPhysicsWorld: the ground body goes only with the world");
        return;
    }
    // Changes already waiting for this body are voided before the listeners hear anything.
    cancelPendingFor(body, nullptr);
    {
        CallbackScope scope(this);
        // Joints, then fixtures, then the body itself.
        for (b2JointEdge* je = body->GetJointList(); je;) {
            b2Joint* joint = je->joint;
            // The next edge is read before the notice, so the walk does not depend on this joint's
            // edge afterwards.
            je = je->next;
            jointWillBeDestroyed(joint);
            destructionListener_.tellListenersJoint(joint);
        }
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) destructionListener_.tellListenersFixture(f);
        destructionListener_.SayGoodbyeToBody(body);
    }
    // Whatever the listeners asked for meanwhile about this body or its joints is void.
    cancelPendingFor(body, nullptr);
    // The joints need their own pass: destroyJoint queues a change that names only the joint,
    // which the cancelling by body above does not match.
    for (b2JointEdge* je = body->GetJointList(); je; je = je->next) jointWillBeDestroyed(je->joint);
    // The notices are given: the library must not give them again.
    world_->SetDestructionListener(nullptr);
    // The library may hand the same address to a later body. Without this, serialNumberOfBody
    // could answer the old number for a new body made directly by the library.
    serialNumbers_.erase(body);
    world_->DestroyBody(body);
    // The listener goes back on for bodies that are later destroyed directly through the library,
    // where its own notices are the only ones.
    world_->SetDestructionListener(&destructionListener_);
}

void HXPhysicsWorld::setBodyType(b2Body* body, b2BodyType type) {
    if (!body || !world_) return;
    run([this, body, type]() {
        // destroyBody already cancels waiting changes for its body; this test covers a body that
        // was destroyed directly through the library in the meantime.
        if (hasBody(body)) body->SetType(type);
    }, body);
}

void HXPhysicsWorld::setBodyTransform(b2Body* body, const b2Vec2& position, float angle) {
    if (!body || !world_) return;
    if (!finite(position) || !finite(angle)) {
        QKLog("HXPhysicsWorld: body moved to a position that is not finite, ignored");
        return;
    }
    run([this, body, position, angle]() {
        if (hasBody(body)) body->SetTransform(position, angle);
    }, body);
}

void HXPhysicsWorld::setBodyEnabled(b2Body* body, bool enabled) {
    if (!body || !world_) return;
    run([this, body, enabled]() {
        if (hasBody(body)) body->SetEnabled(enabled);
    }, body);
}

// Fixtures.

b2Fixture* HXPhysicsWorld::createFixture(b2Body* body, const b2FixtureDef& def, std::function<void(b2Fixture*)> then) {
    if (!body || !world_ || !def.shape) return nullptr;
    // A fixture made later needs a shape of its own: the caller's may be gone by then.
    std::shared_ptr<b2Shape> shape;
    // The copy is made only when the creation has to wait. Otherwise shape stays null and the
    // caller's own shape is used, which the library clones inside CreateFixture. A kind of shape
    // that copyShape does not know gives null here, and `then` is not called.
    if (changesMustWait() && !(shape = copyShape(def.shape))) return nullptr;
    return createNowOrLater<b2Fixture>(
        [this, body, def, shape]() -> b2Fixture* {
            if (!hasBody(body)) return nullptr;
            b2FixtureDef d = def;
            if (shape) d.shape = shape.get();
            if (!(d.density >= 0.0f)) {
                QKLog("HXPhysicsWorld: fixture with a negative density, made with 0");
                d.density = 0.0f;
            }
            return body->CreateFixture(&d);
        },
        std::move(then), body, nullptr);
}

void HXPhysicsWorld::destroyFixture(b2Body* body, b2Fixture* fixture) {
    if (!body || !fixture || !world_) return;
    run([this, body, fixture]() {
        if (!hasBody(body)) return;
        // The fixture is searched for by address in the body's list before it is destroyed, so a
        // second request for the same fixture finds nothing and does no harm.
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            if (f == fixture) {
                body->DestroyFixture(fixture);
                return;
            }
        }
    }, body);
}

// Joints.

b2Joint* HXPhysicsWorld::doCreateJoint(const b2JointDef& def) {
    // The null tests come before the list lookups. Both bodies are checked when the joint is
    // really made, as a waiting creation may find one of them gone; `then` receives null in that
    // case.
    if (!def.bodyA || !def.bodyB || def.bodyA == def.bodyB || !hasBody(def.bodyA) || !hasBody(def.bodyB)) {
        QKLog("HXPhysicsWorld: a joint needs two different bodies of the world");
        return nullptr;
    }
    b2Joint* joint = world_->CreateJoint(&def);
    // A rope left by a joint destroyed behind the world's back must not claim this one.
    if (joint) softRopes_.erase(joint);
    return joint;
}

void HXPhysicsWorld::destroyJoint(b2Joint* joint) {
    if (!joint || !world_) return;
    run([this, joint]() { doDestroyJoint(joint); }, nullptr, nullptr, joint);
}

void HXPhysicsWorld::doDestroyJoint(b2Joint* joint) {
    if (!hasJoint(joint)) return;  // gone with its body already
    jointWillBeDestroyed(joint);
    world_->DestroyJoint(joint);
}

b2SoftRopeJoint* HXPhysicsWorld::createSoftRopeJoint(const b2SoftRopeJointDef& def,
                                                      std::function<void(b2SoftRopeJoint*)> then) {
    b2DistanceJointDef dj;
    dj.userData = def.userData;
    dj.bodyA = def.bodyA;
    dj.bodyB = def.bodyB;
    dj.collideConnected = def.collideConnected;
    dj.localAnchorA = def.localAnchorA;
    dj.localAnchorB = def.localAnchorB;
    // With minLength 0 and maxLength equal to length, the joint lets the anchors come together but
    // not move farther apart than the rope's length. A maxLength of 0 is raised to b2_linearSlop,
    // so the length is never zero.
    dj.length = b2Max(def.maxLength, b2_linearSlop);
    dj.minLength = 0.0f;
    dj.maxLength = dj.length;
    const bool now = !changesMustWait();
    // The result sits in shared storage because the closure may run after this method has
    // returned; a local variable would be gone by then.
    auto made = std::make_shared<b2SoftRopeJoint*>(nullptr);
    createJoint(dj, [this, def, made, then = std::move(then)](b2Joint* j) {
        b2SoftRopeJoint* rope = nullptr;
        if (j) {
            // The cast holds because dj is a distance joint definition. The table owns the rope,
            // so the pointer handed out is good only until the joint is destroyed or
            // pruneSoftRopes drops the entry.
            auto owned = std::make_unique<b2SoftRopeJoint>(static_cast<b2DistanceJoint*>(j), def);
            rope = owned.get();
            softRopes_[j] = std::move(owned);
        }
        *made = rope;
        if (then) then(rope);
    });
    return now ? *made : nullptr;
}

b2SoftRopeJoint* HXPhysicsWorld::softRopeForJoint(const b2Joint* joint) const {
    auto it = softRopes_.find(joint);
    // An entry may outlast its joint until the next step prunes it, so the joint is checked
    // against the library's list as well.
    if (it == softRopes_.end() || !world_ || !hasJoint(joint)) return nullptr;
    return it->second.get();
}

// ---- continuous collision ------------------------------------------------------

void HXPhysicsWorld::lockContinuousPhysics() {
    if (!world_) return;
    ++continuousLocks_;
    world_->SetContinuousPhysics(false);
}

void HXPhysicsWorld::unlockContinuousPhysics() {
    if (!world_ || continuousLocks_ <= 0) return;
    // Two locks and one unlock leave the count at 1 and continuous collision off; the second
    // unlock reaches 0 and turns it on. A surplus unlock is ignored above, so the count never goes
    // below zero and the next lock still works.
    if (--continuousLocks_ == 0) world_->SetContinuousPhysics(true);
}

HXPhysicsWorld* HXPhysicsWorld::owning(const b2World* world) {
    if (!world) return nullptr;
    // The list holds worlds from the end of a successful init until their destructor starts, so a
    // world still being built or already being torn down is not found.
    for (HXPhysicsWorld* w : liveWorlds())
        if (w->world_.get() == world) return w;
    return nullptr;
}
