// The data-driven object: its definition built into a sprite and a body, its hits on
// the character, the ground and other objects (thresholds, the cooldown, what a hit pays
// and costs, the deferred hooks), dragging and clinging.
#include <gtest/gtest.h>

#include <cmath>

#include "core/b2Additions.h"
#include "tests/items/ItemsTestSupport.h"

namespace {
// A body that stands in for a part of the character: a static box whose record says
// "character part" and names no character.
struct FakePart {
    // The tests that make a part release it themselves, first the record with HXDeleteBodyData,
    // which takes the body, then the body with destroyBody.
    b2Body* body = nullptr;
    GameObjectData* data = nullptr;
};

// The body definition keeps Box2D's default type, so the part is static and a hit does not push it
// away. The box is 1 m wide and 4 m high, which puts its left face 0.5 m left of `at`. The type
// decides which kind of hit an object sees in it: character part by default, or a plain object.
FakePart fakePart(HXPhysicsWorld* physics, b2Vec2 at, int32_t type = kGameObjectDataTypeCharacterPart) {
    b2BodyDef bd;
    bd.position = at;
    b2Body* body = physics->createBody(bd);
    b2PolygonShape box;
    box.SetAsBox(0.5f, 2.0f);
    body->CreateFixture(&box, 1.0f);
    auto* data = new GameObjectData(type);
    HXSetBodyData(body, data);
    return {body, data};
}

// Clings to whatever it touches.
class ClingingObject : public HXSimpleObject {
public:
    bool shouldClingTo(b2Body*) override { return true; }
    void objectDidClungTo(b2Body* b) override { clungTo = b; }
    // Stays null until the hook reports a weld, then names the body that was welded to.
    b2Body* clungTo = nullptr;
};

// Records the deferred hooks it runs; the test raises the hit flags itself.
class HookRecorder : public HXSimpleObject {
public:
    void grumboWasHit() override { ran += "grumbo "; }
    void groundWasHit() override { ran += "ground "; }
    void otherObjectWasHit() override { ran += "object "; }
    // Puts all three hits in the same frame, so the order in which `update` works them off can be
    // read from `ran`.
    void raiseAll() { grumboWasHit_ = groundWasHit_ = objectWasHit_ = true; }
    // Each hook appends its word, so the string shows the order of the hooks as well as how often
    // each ran.
    std::string ran;
};

struct SimpleObjectTest : ItemsTest {
    void SetUp() override {
        ItemsTest::SetUp();
        HXWorld->SetGravity(b2Vec2(0, 0));  // speeds stay as thrown
    }
    const Dictionary* brickDefinition() { return HXObjectFactory::sharedFactory()->itemDefinitionWithName("TestBrickDefinition"); }
    // Sets the object 0.6 m left of the part's face moving right at the speed, and runs
    // frames until it has touched the part (or 20 frames).
    void throwAt(HXSimpleObject* o, const FakePart& part, float speed) {
        b2Body* b = o->objBody();
        // The centres start 1.6 m apart. With half widths of 1 m for the brick and 0.5 m for the
        // part, 0.1 m is left between the faces, so contact comes almost at once. Angle and spin
        // are reset so that leftovers of an earlier throw cannot change how the box lands.
        b->SetTransform(part.body->GetPosition() - b2Vec2(1.6f, 0), 0);
        b->SetLinearVelocity(b2Vec2(speed, 0));
        b->SetAngularVelocity(0);
        for (int i = 0; i < 20; ++i) {
            physics->step(kDt, 10, 3);
            // The check stands between the step and the update because `update` clears the
            // collided body and works off the pending hits. Leaving here hands the caller the
            // state just as the step left it; the caller runs the update itself.
            if (o->collidedBody() == part.body || o->pendingObjectHit() || o->pendingGroundHit()) break;
            o->update(kDt);
        }
    }
    // The amount lives in the shared statistic, so tests read it before and after a hit and
    // compare the two.
    long money() const { return HXGlobalStatistic::sharedStatistic()->money(); }
};
}  // namespace

TEST_F(SimpleObjectTest, TheFactoryBuildsTheBrickFromItsDefinitionInOrder) {
    Ptr<HXGameObject> made = HXObjectFactory::sharedFactory()->createNewObjectInPosition("TestBrickDefinition", b2Vec2(10, 8));
    auto brick = ptr_cast<HXSimpleObject>(made);
    ASSERT_TRUE(brick) << "the class the definition names is made through the class registry";
    EXPECT_EQ(brick->getItemID(), "TestBrick");
    EXPECT_EQ(brick->objectDefinitionName(), "TestBrickDefinition");
    ASSERT_TRUE(brick->sprite());
    EXPECT_EQ(brick->spriteFrameName(), "TestBrick.png");
    // Sprites are placed in points and bodies in metres, at 15 points a metre: 10 m gives 150 and
    // 8 m gives 120.
    EXPECT_FLOAT_EQ(brick->sprite()->position().x, 150);
    EXPECT_FLOAT_EQ(brick->sprite()->position().y, 120);

    b2Body* body = brick->objBody();
    ASSERT_TRUE(body);
    EXPECT_EQ(body->GetType(), b2_dynamicBody);
    EXPECT_FALSE(body->IsSleepingAllowed()) << "item bodies never sleep";
    EXPECT_FLOAT_EQ(body->GetLinearDamping(), 0.2f);
    GameObjectData* data = HXBodyData(body);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->type, kGameObjectDataTypeObject);
    // The record leads from the Box2D body back to the object and its sprite, so both pointers
    // must be those of this very brick.
    EXPECT_EQ(data->handler, brick.get());
    EXPECT_EQ(data->sprite, brick->sprite());
    EXPECT_TRUE(data->handlesContacts);

    // One box of the sprite's size (30 x 20 points at 15 points a metre).
    b2Fixture* f = body->GetFixtureList();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->GetNext(), nullptr);
    ASSERT_EQ(f->GetType(), b2Shape::e_polygon);
    b2AABB box;
    f->GetShape()->ComputeAABB(&box, b2Transform(b2Vec2(0, 0), b2Rot(0)), 0);
    // Box2D adds its polygon skin to the bounds of a box, so it is taken off before comparing. The
    // sprite's 30 points are 2 m, half of which is 1 m; its 20 points give 0.6667 m.
    EXPECT_NEAR(box.upperBound.x - b2_polygonRadius, 1.0f, 1e-3f);
    EXPECT_NEAR(box.upperBound.y - b2_polygonRadius, 0.6667f, 1e-3f);
    EXPECT_FLOAT_EQ(f->GetDensity(), 10);
    EXPECT_FLOAT_EQ(f->GetFriction(), 0.5f);
    EXPECT_FLOAT_EQ(f->GetRestitution(), 0.1f);
    EXPECT_EQ(f->GetFilterData().categoryBits, 1);

    EXPECT_TRUE(brick->isObjectTakeable());
    EXPECT_FLOAT_EQ(brick->touchRadius(), 0.5f);
    EXPECT_FLOAT_EQ(brick->damage(), 50);
    EXPECT_EQ(brick->damageCategory(), "Objects");
    EXPECT_FLOAT_EQ(brick->money(), 3);
    EXPECT_TRUE(brick->shouldReleaseOnSwitchItem());
}

// Each case builds an object from a small definition and looks at the fixture that came out. An
// object is still made when its keys lead to no fixture at all.
TEST_F(SimpleObjectTest, FixturesFollowTheShapeKeys) {
    struct Case {
        const char* what;
        Dictionary::Map keys;
        int fixtures;
        b2Shape::Type type;
        // Not read in the cases that expect no fixture.
        float extent;  // circle radius, or the box's half width
    };
    // The mean size of the sprite is (2 + 1.3333) / 2 = 1.6667 m across, so the circle's radius is
    // half of that, 0.8333 m. Without a sprite the box is one point wide, 1/15 m, which makes its
    // half width 1/30 m.
    const Case cases[] = {
        {"box of the sprite", {{"SpriteFrameName", Value("TestBrick.png")}}, 1, b2Shape::e_polygon, 1.0f},
        {"scale 2 doubles the box", {{"SpriteFrameName", Value("TestBrick.png")}, {"Scale", Value(2.0f)}}, 1, b2Shape::e_polygon, 2.0f},
        {"circle of the sprite's mean size", {{"SpriteFrameName", Value("TestBrick.png")}, {"isCircleShape", Value(true)}},
         1, b2Shape::e_circle, (2.0f + 1.3333f) / 4},
        {"circle of the given radius", {{"SpriteFrameName", Value("TestBrick.png")}, {"isCircleShape", Value(true)},
          {"CircleRadius", Value(0.3f)}}, 1, b2Shape::e_circle, 0.3f},
        {"sensor shape: no fixture", {{"SpriteFrameName", Value("TestBrick.png")}, {"SensorShape", Value(true)}}, 0,
         b2Shape::e_polygon, 0},
        {"no key at all: a box a point wide", {}, 1, b2Shape::e_polygon, 1.0f / 30},
        {"unknown shape name: no fixture", {{"ShapeName", Value("NoSuchShape")}}, 0, b2Shape::e_polygon, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto def = definition(c.keys);
        auto o = objectWith(def.get(), b2Vec2(5, 5));
        ASSERT_TRUE(o);
        int n = 0;
        for (b2Fixture* f = o->objBody()->GetFixtureList(); f; f = f->GetNext()) ++n;
        ASSERT_EQ(n, c.fixtures);
        // Without a fixture there is no shape to read below.
        if (n == 0) continue;
        const b2Shape* s = o->objBody()->GetFixtureList()->GetShape();
        ASSERT_EQ(s->GetType(), c.type);
        if (c.type == b2Shape::e_circle) {
            // A circle has no skin added to its radius, so it is compared as it stands.
            EXPECT_NEAR(s->m_radius, c.extent, 1e-3f);
        } else {
            b2AABB box;
            s->ComputeAABB(&box, b2Transform(b2Vec2(0, 0), b2Rot(0)), 0);
            EXPECT_NEAR(box.upperBound.x - b2_polygonRadius, c.extent, 1e-3f);
        }
    }
}

// Two things are checked on the same pair of objects: one frame is picked from a list, and each
// object made with "NeedDisableBulletPhysic" holds its own lock on the world's continuous physics,
// given back when the object goes.
TEST_F(SimpleObjectTest, ListsOfFramesDrawOneAndContinuousPhysicsLocksNest) {
    auto list = make<Array>();
    for (const char* f : {"TestBrick.png", "TestBrick.png", "TestBrick.png"}) list->add(Value(f));
    auto def = definition({{"SpriteFrameName", Value(list.get())}, {"NeedDisableBulletPhysic", Value(true)}});
    auto a = objectWith(def.get(), b2Vec2(5, 5));
    auto b = objectWith(def.get(), b2Vec2(9, 5));
    ASSERT_TRUE(a && b);
    // Which of the three frames is drawn is left open; the index just has to lie within the list.
    EXPECT_LT(a->spriteIndex(), 3u);
    EXPECT_EQ(physics->continuousPhysicsLockCount(), 2);
    // Dropping this pointer destroys the object, since it was never added to the registry.
    a = nullptr;
    EXPECT_EQ(physics->continuousPhysicsLockCount(), 1) << "the second object still holds its lock";
    b = nullptr;
    EXPECT_EQ(physics->continuousPhysicsLockCount(), 0);
}

// The threshold is strict and is tried from below, on it and above it. A counted hit then starts a
// cooldown, during which a harder hit neither pays nor becomes pending, until enough updates have
// passed.
TEST_F(SimpleObjectTest, CharacterHitsCountAbove25MetresASecondOncePerTenthOfASecond) {
    auto brick = objectWith(brickDefinition(), b2Vec2(5, 10));
    ASSERT_TRUE(brick);
    FakePart part = fakePart(physics.get(), b2Vec2(12, 10));
    const long start = money();
    brick->objBody()->SetLinearDamping(0);  // it arrives at exactly the speed it is thrown at

    for (float speed : {24.0f, 25.0f}) {
        throwAt(brick.get(), part, speed);
        ASSERT_EQ(brick->collidedBody(), part.body) << "the contact is recorded whatever its speed";
        EXPECT_FALSE(brick->pendingGrumboHit()) << speed << " m/s is not a hit: it must be more than 25";
        EXPECT_FALSE(brick->hitGrumboCooling()) << speed << " m/s";
        EXPECT_EQ(money(), start);
        // Twelve frames, 0.2 s, let the recorded contact be cleared before the next throw.
        for (int i = 0; i < 12; ++i) frame({brick.get()});
    }

    throwAt(brick.get(), part, 26);
    EXPECT_TRUE(brick->pendingGrumboHit());
    EXPECT_TRUE(brick->hitGrumboCooling());
    EXPECT_NEAR(brick->grumboHitStrength(), 26, 0.5f);
    const long paid = money();
    // Read before any update has run, so the payment can come only from the contact handling. The
    // sound, in contrast, is looked at after the update.
    EXPECT_GT(paid, start) << "a counted hit pays at once, inside the step";
    brick->update(kDt);
    EXPECT_EQ(brick->lastHitSound(), "TestBrickHit.wav");
    // The volume grows linearly with the speed above the threshold: 1 / 50 = 0.02 for 26 m/s.
    EXPECT_NEAR(brick->lastHitSoundVolume(), (26 - 25) / 50.0f, 0.01f);
    EXPECT_EQ(brick->collidedBody(), nullptr) << "cleared every update";

    // Within the tenth of a second the next hit only records its strength.
    throwAt(brick.get(), part, 40);
    EXPECT_FALSE(brick->pendingGrumboHit());
    // The strength is overwritten even while cooling, so it may belong to a hit that was not
    // counted.
    EXPECT_NEAR(brick->grumboHitStrength(), 40, 0.5f);
    EXPECT_EQ(money(), paid);
    // Seven updates are 7/60 s, about 0.117 s, just past the tenth of a second. No physics step
    // runs between them, so no new contact can interfere.
    for (int i = 0; i < 7; ++i) brick->update(kDt);
    EXPECT_FALSE(brick->hitGrumboCooling());
    throwAt(brick.get(), part, 40);
    EXPECT_TRUE(brick->pendingGrumboHit());
    EXPECT_GT(money(), paid);
    HXDeleteBodyData(part.body);
    physics->destroyBody(part.body);
}

// Hits on other objects have a higher strict threshold, 30 m/s, and are also worked off by the
// next update.
TEST_F(SimpleObjectTest, GroundAndObjectHitsPlayInLaterFramesOneHookAFrame) {
    auto brick = objectWith(brickDefinition(), b2Vec2(5, 10));
    ASSERT_TRUE(brick);
    FakePart other = fakePart(physics.get(), b2Vec2(12, 10), kGameObjectDataTypeObject);
    throwAt(brick.get(), other, 30);
    EXPECT_FALSE(brick->pendingObjectHit()) << "30 m/s is not an object hit";
    throwAt(brick.get(), other, 31);
    EXPECT_TRUE(brick->pendingObjectHit());
    brick->update(kDt);
    EXPECT_FALSE(brick->pendingObjectHit());
    // A hit on another object plays the ground sound. Its volume follows a logarithm rather than a
    // line: 31 / 150 is about 0.207, and ln 1.207 is about 0.188.
    EXPECT_EQ(brick->lastHitSound(), "TestBrickGround.wav");
    EXPECT_NEAR(brick->lastHitSoundVolume(), std::log(1 + 31 / 150.0f), 0.01f);
    HXDeleteBodyData(other.body);
    physics->destroyBody(other.body);
}

// The brick would pay 5, cling to anything and arrive above both hit thresholds, so any handling
// of this contact would show up in one of the checks.
TEST_F(SimpleObjectTest, AContactWithABodyWithoutGameDataIsSkipped) {
    auto def = definition({{"SpriteFrameName", Value("TestBrick.png")}, {"Money", Value(5.0f)}});
    auto brick = objectWith<ClingingObject>(def.get(), b2Vec2(5, 10));
    ASSERT_TRUE(brick);
    FakePart bare = fakePart(physics.get(), b2Vec2(12, 10));
    // The body stays in the world and still collides; just its record is gone.
    HXDeleteBodyData(bare.body);
    const long start = money();
    b2Body* b = brick->objBody();
    b->SetLinearVelocity(b2Vec2(60, 0));
    // The faces are 7 - 1.5 = 5.5 m apart and the brick covers 1 m a frame, so it arrives at about
    // the sixth of these twelve frames.
    for (int i = 0; i < 12; ++i) frame({brick.get()});
    EXPECT_EQ(money(), start);
    EXPECT_FALSE(brick->pendingGrumboHit() || brick->pendingObjectHit() || brick->pendingGroundHit());
    EXPECT_EQ(brick->clingJoint(), nullptr);
    physics->destroyBody(bare.body);
}

// Being a counted hit, above 25 m/s, is not enough to break the crate: the speed must also reach
// the definition's "BreakVelocity", here 40.
TEST_F(SimpleObjectTest, ACrashNeedsTheBreakVelocity) {
    auto def = definition({{"SpriteFrameName", Value("TestBrick.png")},
                           {"AutoremoveOnCollision", Value(true)},
                           {"BreakVelocity", Value(40.0f)}});
    auto crate = objectWith(def.get(), b2Vec2(5, 10));
    ASSERT_TRUE(crate);
    // The crash is seen by the crate leaving the registry, so it has to be in there first. The
    // local pointer keeps the object alive afterwards.
    registry()->addNewObject(crate.get());
    FakePart part = fakePart(physics.get(), b2Vec2(12, 10));
    throwAt(crate.get(), part, 35);
    crate->update(kDt);
    tick(2);
    EXPECT_EQ(registry()->gameObjects().size(), 1u) << "35 m/s counts but does not crash";
    // Ten updates, about 0.17 s, end the cooldown begun by the first hit; otherwise the second
    // would not count.
    for (int i = 0; i < 10; ++i) crate->update(kDt);
    throwAt(crate.get(), part, 45);
    crate->update(kDt);
    tick(2);
    EXPECT_TRUE(registry()->gameObjects().empty()) << "45 m/s crashes the crate at the next action tick";
    HXDeleteBodyData(part.body);
    physics->destroyBody(part.body);
}

// Follows a weld through its life: asked for in the contact, made by the next update, and dropped
// by a later update once its load exceeds the cling strength.
TEST_F(SimpleObjectTest, ClingingWeldsAtTheNextUpdateAndADegenerateStepNeverOverloads) {
    auto def = definition({{"SpriteFrameName", Value("TestBrick.png")}});
    auto sticky = objectWith<ClingingObject>(def.get(), b2Vec2(5, 10));
    ASSERT_TRUE(sticky);
    FakePart part = fakePart(physics.get(), b2Vec2(12, 10));
    throwAt(sticky.get(), part, 10);
    EXPECT_TRUE(sticky->clingRequest()) << "slow contacts still ask to cling";
    // Box2D locks its world while it reports contacts, so a joint cannot be created there. The
    // request is kept for the update.
    EXPECT_EQ(sticky->clingJoint(), nullptr) << "no joint inside the step";
    sticky->update(kDt);
    ASSERT_TRUE(sticky->clingJoint());
    EXPECT_EQ(sticky->clungTo, part.body);
    b2WeldJointDef expected;
    expected.Initialize(part.body, sticky->objBody(), b2Vec2(0, 0));
    // Stiffness and damping are worked out from the frequency, the damping ratio and the joined
    // bodies, so the expected definition has to name the same two bodies as the real joint.
    b2SetFrequencyAndDampingRatio(expected, 15.0f, 1.1f);
    EXPECT_FLOAT_EQ(sticky->clingJoint()->GetStiffness(), expected.stiffness);
    EXPECT_FLOAT_EQ(sticky->clingJoint()->GetDamping(), expected.damping);
    // A joint's reaction force is its impulse divided by the step time, so a step of zero must be
    // answered without treating the weld as overloaded.
    EXPECT_FALSE(sticky->clingOverloads(0));
    // With no strength left, any load is too much. The pull of 50 m/s away from the static part
    // then loads the weld in the following step.
    sticky->setClingStrength(0);
    sticky->objBody()->SetLinearVelocity(b2Vec2(-50, 0));
    physics->step(kDt, 10, 3);
    // Asked before the update, which removes the overloaded joint.
    EXPECT_TRUE(sticky->clingOverloads(kDt));
    sticky->update(kDt);
    EXPECT_EQ(sticky->clingJoint(), nullptr) << "an overloaded weld lets go";
    HXDeleteBodyData(part.body);
    physics->destroyBody(part.body);
}

TEST_F(SimpleObjectTest, DraggingGrabsInsideOrNearTheAnchorAndHoldsABullet) {
    auto brick = objectWith(brickDefinition(), b2Vec2(10, 10));
    ASSERT_TRUE(brick);
    b2Body* body = brick->objBody();
    // The anchor is 1 m above the centre; the box reaches 0.67 m up.
    EXPECT_TRUE(brick->queryTouchPoint(b2Vec2(10.5f, 10)));
    // This point lies above the box, whose top is at 10.67, so it is accepted for its distance to
    // the anchor alone. The touch radius is 0.5 m.
    EXPECT_TRUE(brick->queryTouchPoint(b2Vec2(10, 11.4f))) << "0.4 m from the anchor";
    EXPECT_FALSE(brick->queryTouchPoint(b2Vec2(10, 11.6f))) << "0.6 m from the anchor";

    brick->attachToPoint(b2Vec2(10, 11.4f));
    b2MouseJoint* joint = brick->mouseJoint();
    ASSERT_TRUE(joint);
    EXPECT_TRUE(brick->isObjectTaken());
    EXPECT_TRUE(body->IsBullet());
    // A mouse joint needs a second body that does not move; the dragged one is body B.
    EXPECT_EQ(joint->GetBodyA(), HXGroundBody);
    // The limit grows with the mass, so heavy and light items follow the finger alike. The brick
    // weighs 2 x 1.3333 x 10 = 26.67 kg, which allows 8,000,000 N.
    EXPECT_FLOAT_EQ(joint->GetMaxForce(), body->GetMass() * 300000);
    EXPECT_FALSE(brick->queryTouchPoint(b2Vec2(10.5f, 10))) << "a held object is not grabbed twice";
    EXPECT_FALSE(brick->shouldRemoveOnOverload("")) << "a held object is not removed to make room";

    brick->moveAttachPointTo(b2Vec2(14, 12));
    // One second of bare physics steps; the joint pulls the body along without any update of the
    // object.
    for (int i = 0; i < 60; ++i) physics->step(kDt, 10, 3);
    EXPECT_NEAR(body->GetWorldPoint(brick->touchAnchor()).x, 14, 0.3f) << "the anchor follows the finger";
    EXPECT_NEAR(body->GetWorldPoint(brick->touchAnchor()).y, 12, 0.3f);

    brick->deattach();
    EXPECT_EQ(brick->mouseJoint(), nullptr);
    EXPECT_FALSE(brick->isObjectTaken());
    // Letting go has to undo what grabbing set, or the body would go on paying for continuous
    // collision against moving bodies.
    EXPECT_FALSE(body->IsBullet());
    EXPECT_TRUE(brick->shouldRemoveOnOverload(""));

    auto def = definition({{"SpriteFrameName", Value("TestBrick.png")}});
    auto fixed = objectWith(def.get(), b2Vec2(20, 10));
    // The point is the centre of the box, so distance cannot be the reason for the refusal.
    EXPECT_FALSE(fixed->queryTouchPoint(b2Vec2(20, 10))) << "not draggable without \"IsDragable\"";
}

// At 60 ticks a second the wait of 0.2 s takes 12 ticks and the fade of 0.5 s another 30, so the
// object goes at about tick 42. The checks fall at ticks 9, 41 and 53.
TEST_F(SimpleObjectTest, DisappearFadesThenGoesAndIsScheduledOnce) {
    auto def = definition({{"SpriteFrameName", Value("TestBrick.png")}, {"FadeDuration", Value(0.5f)}});
    auto o = objectWith(def.get(), b2Vec2(5, 5));
    registry()->addNewObject(o.get());
    o->disappearAfterTimeInterval(0.2f);
    // A shorter second request must not replace the first. Had it done so, the fade would have
    // begun at tick 6 and ended before the check at tick 41.
    o->disappearAfterTimeInterval(0.1f);
    tick(9);
    EXPECT_EQ(registry()->gameObjects().size(), 1u) << "the first request holds: 0.2 s, not 0.1 s";
    tick(32);
    EXPECT_EQ(registry()->gameObjects().size(), 1u) << "still fading";
    tick(12);
    EXPECT_TRUE(registry()->gameObjects().empty());

    auto now = definition({{"FadeDuration", Value(0.0f)}});
    auto p = objectWith(now.get(), b2Vec2(5, 5));
    registry()->addNewObject(p.get());
    p->disappear();
    // No tick runs between the call and this check.
    EXPECT_TRUE(registry()->gameObjects().empty()) << "no fade: gone in the same call";
}

// The same hit rules against the real doll instead of a static box: the brick is made with its
// velocity already set and flies level into the trunk.
TEST_F(SimpleObjectTest, AThrownBrickHittingTheDollCostsHealthAndPaysMoney) {
    addDoll();
    ASSERT_TRUE(grumbo);
    HXWorld->SetGravity(b2Vec2(0, 0));
    b2Body* trunk = grumbo->body();
    ASSERT_TRUE(trunk);
    const float health = grumbo->health();
    const long start = money();
    const b2Vec2 at = trunk->GetPosition() - b2Vec2(4, 0);
    auto brick = make<HXSimpleObject>();
    ASSERT_TRUE(brick->initWithDictionaryPositionVelocityAngleAngularVelocity(brickDefinition(), at, b2Vec2(40, 0), 0, 0));
    EXPECT_FLOAT_EQ(brick->objBody()->GetLinearVelocity().x, 40);
    bool hit = false;
    // At 40 m/s the brick covers 0.67 m a frame and needs about six frames for the 4 m; thirty is
    // just a limit in case it misses.
    for (int i = 0; i < 30 && !hit; ++i) {
        physics->step(kDt, 10, 3);
        // Read before the update, which would clear it.
        hit = brick->pendingGrumboHit();
        brick->update(kDt);
    }
    ASSERT_TRUE(hit) << "the brick should reach the doll";
    EXPECT_LT(grumbo->health(), health);
    EXPECT_GT(money(), start);
}

// The function is static and needs no world, so this runs without the fixture. The speed loses its
// fraction and its sign first.
TEST(SimpleObjectSwing, TheSwingSoundFollowsTheWholeAngularSpeedAboutTheFinger) {
    struct Case {
        float omega;
        bool heard;
        float delay, volume, pitch;
    };
    // With limits 5 and 35 the middle is 20 and the half range 15, so m = 6 gives a volume of 0.5
    // + 0.5 x (6 - 20) / 15 = 0.033. The delay is the time of one turn, held to half a second: a
    // turn at 6 rad/s takes 1.05 s and gives 0.5, while at 40 it takes 0.157 s. Above the upper
    // limit the volume stays at 1.
    const Case cases[] = {
        {5.9f, false, 0, 0, 0},                               // 5 is not above the minimum
        {6.9f, true, 0.5f, 0.5f + 0.5f * (-14.0f / 15), 0.7826f},  // m = 6
        {-6.9f, true, 0.5f, 0.5f + 0.5f * (-14.0f / 15), 0.7826f},  // either way round
        {40.0f, true, 2 * b2_pi / 40, 1.0f, 1.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.omega);
        HXSimpleObject::WhooshSound s;
        ASSERT_EQ(HXSimpleObject::whooshSoundForAngularSpeed(c.omega, 5, 35, s), c.heard);
        // The sound's values are compared only when there is one to play.
        if (!c.heard) continue;
        EXPECT_NEAR(s.delay, c.delay, 1e-3f);
        EXPECT_NEAR(s.volume, c.volume, 1e-3f);
        EXPECT_NEAR(s.pitch, c.pitch, 1e-3f);
    }
}

TEST_F(SimpleObjectTest, PendingHitsRunOneAFrameCharacterFirstAndACrashWithoutBodyDoesNothing) {
    auto def = definition({{"SpriteFrameName", Value("TestBrick.png")}});
    auto o = objectWith<HookRecorder>(def.get(), b2Vec2(5, 5));
    ASSERT_TRUE(o);
    o->raiseAll();
    o->update(kDt);
    EXPECT_EQ(o->ran, "grumbo ");
    // Two updates run the ground and object hooks; the third has nothing left and shows that no
    // hook runs twice.
    o->update(kDt);
    o->update(kDt);
    o->update(kDt);
    EXPECT_EQ(o->ran, "grumbo ground object ");

    registry()->addNewObject(o.get());
    // The object stays registered but has lost its body, so the crash must return before it
    // removes anything.
    o->destroyObjBody();
    o->crash();
    EXPECT_EQ(registry()->gameObjects().size(), 1u) << "the crash of an object without body is skipped";
}
