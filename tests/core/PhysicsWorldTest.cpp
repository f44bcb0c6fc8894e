/*
 * Runs real simulation steps against HXPhysicsWorld and checks its geometry, body bookkeeping,
 * contact hooks and destruction notices. Small owner classes stand in for game objects: the world
 * calls them through the body data or the listener list, and they write down what they hear, so
 * the tests can compare order as well as content. Changes asked for during a step are followed
 * until the step has ended and they take effect. The tests share the global HXPTMRatio and the
 * current device profile, so whatever changes these has to put them back.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "core/TzoShapeCache.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/StateDump.h"

namespace {

// An owner that writes down every hook it hears, under its name.
class Recorder : public Object, public HXCollisionHandlerDelegate {
public:
    // The log is borrowed and must outlive the recorder. Several recorders write into one log,
    // which makes the order between them visible.
    Recorder(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
    void handleBeginContact(b2Contact*) override { log_->push_back(name_ + ".begin"); }
    void handleEndContact(b2Contact*) override { log_->push_back(name_ + ".end"); }
    void handlePreSolveContactOldManifold(b2Contact*, const b2Manifold*) override { log_->push_back(name_ + ".pre"); }
    void handlePostSolveContact(b2Contact*) override { log_->push_back(name_ + ".post"); }

private:
    std::string name_;
    std::vector<std::string>* log_;
};

// Names itself as a handler without adopting the hooks.
class Bystander : public Object {};

// Keeps pointers into the world and forgets them when told.
class Holder : public Object, public HXDestructionListenerProtocol {
public:
    // Every notice is kept in the order it came, also those for things this holder has no pointer
    // to.
    std::vector<std::string> heard;
    b2Joint* joint = nullptr;
    b2Body* body = nullptr;
    void sayGoodByeToJoint(b2Joint* j) override {
        heard.push_back("joint");
        // Only the pointer held here is cleared; a notice about another joint must leave it alone.
        if (j == joint) joint = nullptr;
    }
    void sayGoodByeToFixture(b2Fixture*) override { heard.push_back("fixture"); }
    void sayGoodByeToBody(b2Body* b) override {
        heard.push_back("body");
        if (b == body) body = nullptr;
    }
};

}  // namespace

TEST(HXPhysicsWorldProfiles, RectangleGravityAndGroundOnEveryDevice) {
    // The profile and the ratio are global and would change the later tests, so both are kept here
    // and restored at the end.
    const DeviceProfile saved = DeviceProfile::current();
    const float savedRatio = HXPTMRatio;
    for (const DeviceProfile& p : DeviceProfile::all()) {
        DeviceProfile::setCurrent(p);
        // Set before the world is made, since its size in metres is the surface divided by this
        // ratio: 480 points at 15 give 32 m.
        HXPTMRatio = 15 * p.contentScale;
        Ptr<HXPhysicsWorld> w = HXPhysicsWorld::worldWithInsetsBottomLeftTopRight(1.9f, 0.1f, 0.1f, 0.1f);
        ASSERT_TRUE(w) << p.name;
        const float ws = p.surfaceSize.width / HXPTMRatio, hs = p.surfaceSize.height / HXPTMRatio;
        EXPECT_FLOAT_EQ(w->worldSize().x, ws) << p.name;
        EXPECT_FLOAT_EQ(w->worldSize().y, hs) << p.name;
        EXPECT_FLOAT_EQ(w->worldCenter().x, ws / 2) << p.name;
        const Rect r = w->worldRect();
        EXPECT_FLOAT_EQ(r.origin.x, 0.1f);
        EXPECT_FLOAT_EQ(r.origin.y, 1.9f);
        // The width loses the left and right insets, 0.1 + 0.1, and the height the bottom and top
        // ones, 1.9 + 0.1.
        EXPECT_NEAR(r.size.width, ws - 0.2f, 1e-5) << p.name;
        EXPECT_NEAR(r.size.height, hs - 2.0f, 1e-5) << p.name;
        const Rect inner = w->worldInnerRect();
        EXPECT_NEAR(inner.origin.x, 1.1f, 1e-6);
        // The inner rectangle lies 1 m in from the left, right and top but 1.5 m above the ground:
        // 1.9 + 1.5 = 3.4, and the height shrinks by 1.5 + 1 = 2.5.
        EXPECT_NEAR(inner.origin.y, 3.4f, 1e-6);
        EXPECT_NEAR(inner.size.width, r.size.width - 2, 1e-5);
        EXPECT_NEAR(inner.size.height, r.size.height - 2.5f, 1e-5);
        EXPECT_EQ(w->world()->GetGravity(), b2Vec2(0, -30));
        EXPECT_FLOAT_EQ(w->groundHeight(), 1.9f);
        EXPECT_FLOAT_EQ(HXGroundHeight(), 1.9f);
        // The globals have to follow the newest world on each pass, as the world of the pass
        // before is already gone.
        EXPECT_EQ(HXWorld, w->world());
        EXPECT_EQ(HXGroundBody, w->groundBody());
        EXPECT_FLOAT_EQ(HXWorldSize.x, ws);
        EXPECT_FLOAT_EQ(HXWorldCenter.y, hs / 2);
        // The bottom edge's top face is the ground.
        b2AABB bottom = w->groundEdge(1)->GetAABB(0);
        // The library surrounds polygons with a thin skin, so the box of the edge reaches slightly
        // past the face and the tolerance is about a centimetre.
        EXPECT_NEAR(bottom.upperBound.y, 1.9f, 0.011f) << p.name;  // polygon skin
        b2AABB right = w->groundEdge(4)->GetAABB(0);
        EXPECT_NEAR(right.lowerBound.x, 0.1f + r.size.width, 0.011f) << p.name;
    }
    EXPECT_EQ(HXWorld, nullptr);  // the last world went
    EXPECT_EQ(HXGroundBody, nullptr);
    DeviceProfile::setCurrent(saved);
    HXPTMRatio = savedRatio;
}

TEST(HXPhysicsWorldProfiles, OnlyTheInsetsMakeAWorld) {
    auto w = make<HXPhysicsWorld>();
    LogCapture log;
    // The plain init refuses and leaves no b2World behind, so world() stays null.
    EXPECT_FALSE(w->init());
    EXPECT_EQ(w->world(), nullptr);
    // A surface without any area is refused too, and a refusal leaves a line in the log.
    EXPECT_FALSE(w->initWithWindowSizeInsetsBottomLeftTopRight(Size(0, 0), 1.9f, 0.1f, 0.1f, 0.1f));
    EXPECT_FALSE(log.text().empty());
}

TEST_F(PhysicsWorldTest, EdgesAndOutsideTests) {
    const char* names[] = {"bottomEdge", "topEdge", "leftEdge", "rightEdge"};
    for (int side = 1; side <= 4; ++side) {
        // Sides are numbered from 1: bottom, top, left, right. Code that gets an edge back tells
        // them apart by this number or by the name.
        EdgeFixtureData* d = HXEdgeData(physics->groundEdge(side));
        ASSERT_NE(d, nullptr);
        EXPECT_STREQ(d->name, names[side - 1]);
        EXPECT_EQ(d->side, side);
        EXPECT_EQ(d->type, 3);
        EXPECT_FLOAT_EQ(physics->groundEdge(side)->GetFriction(), 0.2f);
    }
    // Numbers outside 1 to 4 give null. The cases below lean on this, with side 0 standing for "no
    // edge hit".
    EXPECT_EQ(physics->groundEdge(0), nullptr);
    EXPECT_EQ(physics->groundEdge(5), nullptr);
    EXPECT_EQ(HXBodyData(physics->groundBody())->type, 3);
    EXPECT_EQ(HXBodyData(physics->groundBody())->handler, nullptr);

    struct Case {
        b2Vec2 p;
        int side;  // 0: inside
    } cases[] = {{{10, 10}, 0}, {{0, 0}, 3}, {{40, 0}, 4}, {{10, 1}, 1}, {{10, 30}, 2}, {{0.05f, 30}, 3}};
    // The rectangle runs from 0.1 to 31.9 m across and from 1.9 to about 21.23 m up. A point
    // outside on two sides gets the left or right edge: (0, 0) is also below the ground but gives
    // 3, and (0.05, 30) is also above the top but gives 3.
    for (const Case& c : cases)
        EXPECT_EQ(physics->collidedFixture(c.p), physics->groundEdge(c.side)) << c.p.x << "," << c.p.y;
    // The inner rectangle starts 1.5 m above the ground.
    EXPECT_EQ(physics->collidedFixture({10, 3}), nullptr);
    // A height of 3 lies between the ground at 1.9 and the inner rectangle's bottom at 3.4, so
    // only the inner test reports an edge.
    EXPECT_EQ(physics->innerCollidedFixture({10, 3}), physics->groundEdge(1));
}

TEST_F(PhysicsWorldTest, BodiesGetIncreasingSerialNumbersThatAreNeverReused) {
    // Zero is kept for "no body", so real numbers start at 1.
    EXPECT_EQ(physics->serialNumberOfBody(nullptr), 0u);
    const uint64_t ground = physics->serialNumberOfBody(physics->groundBody());
    EXPECT_GE(ground, 1u);
    b2Body* a = box({10, 10});
    b2Body* b = box({12, 10});
    const uint64_t sa = physics->serialNumberOfBody(a), sb = physics->serialNumberOfBody(b);
    EXPECT_GT(sa, ground);
    EXPECT_EQ(sb, sa + 1);
    EXPECT_EQ(physics->serialNumberOfBody(a), sa);  // asking again changes nothing
    // A freed address that the library hands out again carries a new number.
    physics->destroyBody(a);
    std::vector<b2Body*> later;
    // Eight new bodies make it likely that the library reuses the memory of the destroyed one. A
    // number tied to the address would then come back, and the strict increase would fail.
    for (int i = 0; i < 8; ++i) later.push_back(box({5.0f + i, 12}));
    uint64_t last = sb;
    for (b2Body* l : later) {
        EXPECT_GT(physics->serialNumberOfBody(l), last);
        last = physics->serialNumberOfBody(l);
    }
    // A body the library made directly is numbered when first asked.
    b2BodyDef def;
    // This goes past createBody(), so no number is given here; the question on the next line
    // assigns the next free one.
    b2Body* direct = world()->CreateBody(&def);
    EXPECT_EQ(physics->serialNumberOfBody(direct), last + 1);
}

TEST_F(PhysicsWorldTest, ContactHooksReachHandlersInOrder) {
    std::vector<std::string> log;
    auto item = make<Recorder>("item", &log);
    auto part = make<Recorder>("part", &log);
    auto other = make<Bystander>();
    GameObjectData itemData(kGameObjectDataTypeObject), partData(kGameObjectDataTypeCharacterPart),
        otherData(kGameObjectDataTypeObject);
    itemData.setHandler(static_cast<Object*>(item.get()));  // given as its base class: the object decides
    partData.setHandler(part.get());
    otherData.setHandler(other.get());
    // The flag is settled by what the object really is: Recorder adopts the hooks and Bystander
    // does not, although both were passed to setHandler().
    EXPECT_TRUE(itemData.handlesContacts);
    EXPECT_FALSE(otherData.handlesContacts);

    // Each pair falls onto a static body; which fixture is A depends on creation
    // order, so both orders are tried.
    auto drop = [&](GameObjectData* lower, GameObjectData* upper, bool upperFirst) {
        log.clear();
        b2Body* u = nullptr;
        // The upper box starts with its lower face at 4.7 m, 0.2 m above the top of the lower one
        // at 4.5 m. The contact therefore begins during the steps, after the data has been
        // attached.
        if (upperFirst) u = box({10, 5.2f});
        b2Body* l = box({10, 4}, 0.5f, b2_staticBody);
        if (!upperFirst) u = box({10, 5.2f});
        HXSetBodyData(l, lower);
        HXSetBodyData(u, upper);
        std::string begin;
        // Stops at the first step with a begin hook, with 60 steps as the limit should no contact
        // come. All begin hooks of that step are joined in the order heard.
        for (int i = 0; i < 60 && begin.empty(); ++i) {
            steps(1);
            for (const std::string& s : log)
                if (s.find(".begin") != std::string::npos) begin += s + " ";
        }
        b2Contact* c = world()->GetContactList();
        // Read while the contact still exists, because destroying the bodies below takes it away.
        const bool partIsA = c && HXBodyData(c->GetFixtureA()->GetBody()) == &partData;
        // The data is detached first, so the end of the contact reaches no handler and no body
        // keeps a pointer to it.
        HXSetBodyData(l, nullptr);
        HXSetBodyData(u, nullptr);
        physics->destroyBody(l);
        physics->destroyBody(u);
        return std::make_pair(begin, partIsA);
    };
    // Contacts come from the real step, so both orders of fixtures A and B are
    // made by creating the bodies in both orders.
    std::set<bool> partWasA;
    for (bool first : {true, false}) {
        auto [begin, partIsA] = drop(&partData, &itemData, first);
        // The object hears before the character part whichever of them is fixture A, so handlers
        // can rely on this order.
        EXPECT_EQ(begin, "item.begin part.begin ") << "part is A: " << partIsA;
        partWasA.insert(partIsA);
    }
    // Shows that both orders really occurred; without it the loop could pass twice on the same
    // one.
    EXPECT_EQ(partWasA.size(), 2u);
    // Without user data on one side, only the other hears; a bystander never does.
    for (bool first : {true, false}) {
        auto [begin, ignored] = drop(nullptr, &itemData, first);
        EXPECT_EQ(begin, "item.begin ");
        // otherData does have a handler, but one without the hooks, so the outcome equals that of
        // a body without data.
        std::tie(begin, ignored) = drop(&otherData, &itemData, first);
        EXPECT_EQ(begin, "item.begin ");
    }
    // End contact and the solver hooks: A then B, both told.
    log.clear();
    b2Body* l = box({20, 4}, 0.5f, b2_staticBody);
    b2Body* u = box({20, 5.2f});
    HXSetBodyData(l, &partData);
    HXSetBodyData(u, &itemData);
    // Falling 0.2 m at 30 m/s² takes about 0.12 s, so 40 steps, or 0.67 s, leave plenty of time in
    // contact for the solver hooks.
    steps(40);
    EXPECT_NE(std::find(log.begin(), log.end(), "item.pre"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "part.post"), log.end());
    log.clear();
    physics->destroyBody(u);  // ending the touching contact
    // One end hook for each side: both bodies still carry their data when the contact is ended by
    // the destruction.
    EXPECT_EQ(log.size(), 2u);
    HXSetBodyData(l, nullptr);
}

TEST_F(PhysicsWorldTest, ChangesFromAHookWaitForTheEndOfTheStep) {
    // Creates a body, destroys the other party and turns itself static, all from
    // inside the step, where the library would abort.
    struct Meddler : public Object, public HXCollisionHandlerDelegate {
        HXPhysicsWorld* physics = nullptr;
        b2Body* victim = nullptr;
        b2Body* self = nullptr;
        // Filled by the callback given to createBody(), as the call itself has no body to return
        // during a step.
        b2Body* made = nullptr;
        bool lockedWhenAsked = false;
        void handleBeginContact(b2Contact*) override {
            lockedWhenAsked = physics->world()->IsLocked();
            b2BodyDef bd;
            bd.position.Set(5, 15);
            // A null result inside a step means "later", not failure: the definition is put aside
            // and the callback delivers the body once it exists.
            EXPECT_EQ(physics->createBody(bd, [this](b2Body* b) { made = b; }), nullptr);
            physics->destroyBody(victim);
            // The type change waits as well; the test reads it from the body after the step.
            physics->setBodyType(self, b2_staticBody);
            physics->destroyBody(victim);  // twice: the second is dropped
        }
    };
    auto meddler = make<Meddler>();
    meddler->physics = physics.get();
    b2Body* floor = box({10, 4}, 0.5f, b2_staticBody);
    b2Body* faller = box({10, 5.2f});
    // The floor is destroyed by the hook, so this pointer and floor must not be used after the
    // loop.
    meddler->victim = floor;
    meddler->self = faller;
    GameObjectData data(kGameObjectDataTypeObject);
    data.setHandler(meddler.get());
    HXSetBodyData(faller, &data);
    const int before = world()->GetBodyCount();
    // The made body doubles as the signal that the contact took place and the waiting changes were
    // carried out.
    for (int i = 0; i < 60 && !meddler->made; ++i) steps(1);
    EXPECT_TRUE(meddler->lockedWhenAsked);
    ASSERT_NE(meddler->made, nullptr);
    EXPECT_EQ(physics->pendingChangeCount(), 0u);
    // Ground, floor and faller make 3 before; the new body takes the place of the floor. A second
    // destruction of the floor would spoil this balance.
    EXPECT_EQ(world()->GetBodyCount(), before);  // one made, one destroyed
    EXPECT_EQ(faller->GetType(), b2_staticBody);
    HXSetBodyData(faller, nullptr);
}

TEST_F(PhysicsWorldTest, DestroyingABodyTellsItsHolders) {
    auto holder = make<Holder>();
    physics->addDestructionListener(holder.get());
    b2Body* a = box({5, 10});
    b2Body* b = box({7, 10});
    b2PolygonShape extra;
    // Gives the body a second fixture, so the notices must name each fixture and not just the
    // body.
    extra.SetAsBox(0.2f, 0.2f, {0.5f, 0}, 0);
    a->CreateFixture(&extra, 1);
    b2DistanceJointDef jd;
    jd.Initialize(a, b, a->GetPosition(), b->GetPosition());
    holder->joint = physics->createJoint(jd);
    holder->body = a;
    ASSERT_NE(holder->joint, nullptr);
    physics->destroyBody(a);
    // The parts are announced before the whole: the joint, then both fixtures, then the body. A
    // holder can therefore drop its joint while the body still exists.
    EXPECT_EQ(holder->heard, (std::vector<std::string>{"joint", "fixture", "fixture", "body"}));
    EXPECT_EQ(holder->joint, nullptr);
    EXPECT_EQ(holder->body, nullptr);
    // Destroying one end takes the joint away, although the other body lives on.
    EXPECT_EQ(world()->GetJointCount(), 0);

    // Destroying it again is refused with a log line.
    LogCapture log;
    physics->destroyBody(a);
    EXPECT_TRUE(log.contains("not in the world"));

    // A listener that went away without unregistering is skipped, not called.
    holder = nullptr;
    // With the extra fixture there is again more than one notice that could go to the vanished
    // listener.
    b->CreateFixture(&extra, 1);
    physics->destroyBody(b);
    EXPECT_EQ(world()->GetBodyCount(), 1);  // the ground
}

TEST_F(PhysicsWorldTest, ListenerRegisteredTwiceIsRemovedOnce) {
    auto holder = make<Holder>();
    physics->addDestructionListener(holder.get());
    physics->addDestructionListener(holder.get());
    physics->removeDestructionListener(holder.get());
    // Two registrations leave one entry, so a single removal would have been enough to lose all
    // notices if both had been merged; here one remains.
    EXPECT_EQ(physics->destructionListenerCount(), 1u);
    physics->destroyBody(box({5, 10}));
    EXPECT_EQ(holder->heard, (std::vector<std::string>{"fixture", "body"}));
}

TEST_F(PhysicsWorldTest, ContinuousPhysicsLocksNest) {
    EXPECT_TRUE(world()->GetContinuousPhysics());
    physics->lockContinuousPhysics();
    physics->lockContinuousPhysics();
    // Two locks and one unlock leave a lock standing, so continuous physics stays off until the
    // second unlock.
    physics->unlockContinuousPhysics();
    EXPECT_FALSE(world()->GetContinuousPhysics());
    physics->unlockContinuousPhysics();
    EXPECT_TRUE(world()->GetContinuousPhysics());
    // One unlock too many must not push the count below zero. At -1 the next lock would only bring
    // it back to 0 and switch nothing off, which the last two lines check.
    physics->unlockContinuousPhysics();
    EXPECT_TRUE(world()->GetContinuousPhysics());
    EXPECT_EQ(physics->continuousPhysicsLockCount(), 0);
    physics->lockContinuousPhysics();
    EXPECT_FALSE(world()->GetContinuousPhysics());
}

TEST_F(PhysicsWorldTest, BodyFromTheShapeFileRestsOnTheGround) {
    auto cache = make<TzoShapeCache>();
    ASSERT_TRUE(cache->addShapesWithFile(GRUMBO_TEST_DATA "/TestShapes.plist"));
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position.Set(12, 12);
    bd.angle = 0.3f;
    b2Body* crate = physics->createBody(bd);
    // The shape's fixtures are added to a body that already has its position and tilt, under the
    // name the file gives the shape.
    cache->addFixturesToBodyForShapeName(crate, "crate");
    ASSERT_NE(crate->GetFixtureList(), nullptr);
    // Ten seconds at 60 steps per second, enough for the tilted crate to fall, settle and go to
    // sleep.
    steps(600);
    EXPECT_FALSE(crate->IsAwake());  // came to rest
    b2AABB box = crate->GetFixtureList()->GetAABB(0);
    EXPECT_NEAR(box.lowerBound.y, 1.9f, 0.03f);  // the 2 m crate sits on the ground
    // A height of 2 m means it lies flat on a side; at a tilt its bounding box would be taller.
    EXPECT_NEAR(box.upperBound.y - box.lowerBound.y, 2.0f, 0.03f);
}

TEST_F(PhysicsWorldTest, StateDumpShowsTheBodiesAndWhetherTheyRest) {
    box(b2Vec2(10, 12));
    // Four seconds: the fall of about 9.6 m takes some 0.8 s, and the rest lets the box settle and
    // sleep.
    steps(240);
    nlohmann::json dump = StateDump::collect()["physics"];
    ASSERT_TRUE(dump.is_object());
    EXPECT_EQ(dump["bodyCount"], 2);  // the ground and the box
    EXPECT_FLOAT_EQ(dump["gravity"][1].get<float>(), -30.0f);
    int dynamic = 0;
    for (const auto& b : dump["bodies"]) {
        if (b["type"] != "dynamic") continue;
        ++dynamic;
        // The dump gives the centre of the body, which rests half a box above the ground: 1.9 +
        // 0.5 = 2.4.
        EXPECT_NEAR(b["position"][1].get<float>(), 1.9f + 0.5f, 0.05f) << "rests on the ground";
        EXPECT_FALSE(b["awake"].get<bool>());
    }
    EXPECT_EQ(dynamic, 1);
    // Releasing the world must also take it out of the dump, or a later collect() would read a
    // world that is gone.
    physics = nullptr;
    EXPECT_TRUE(StateDump::collect()["physics"].is_null()) << "no world, no bodies";
}
