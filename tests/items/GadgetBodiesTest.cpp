// The gadgets' bodies and what rides on them, as the player meets them: the amounts of the bodies
// the gadgets make beside their own (damping, fixtures, filters, joints), and the pictures,
// trails and water that follow a body at its offsets, read where they are drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/CEntityManager.h"
#include "core/HXGameLayer.h"
#include "core/b2Additions.h"
#include "items/framework/HXObjectCreateController.h"
#include "engine/HXWorldGlobals.h"
#include "items/framework/HXItemTail.h"
#include "items/framework/b2VerletSolver.h"
#include "items/gadgets/HX5GalBottle.h"
#include "items/gadgets/HXBaseball.h"
#include "items/gadgets/HXBaseballController.h"
#include "items/gadgets/HXBasketballBall.h"
#include "items/gadgets/HXBasketballController.h"
#include "items/gadgets/HXBasketballHoop.h"
#include "items/gadgets/HXBike.h"
#include "items/gadgets/HXBikeController.h"
#include "items/gadgets/HXDiscoBall.h"
#include "items/gadgets/HXDiscoBallController.h"
#include "items/gadgets/HXDiscoBeam.h"
#include "items/gadgets/HXGrandPiano.h"
#include "items/gadgets/HXGrandPianoController.h"
#include "items/gadgets/HXHarpoon.h"
#include "items/gadgets/HXHarpoonController.h"
#include "items/gadgets/HXJelly.h"
#include "items/gadgets/HXJellyController.h"
#include "items/gadgets/HXKeyboard.h"
#include "items/gadgets/HXMarsRover.h"
#include "items/gadgets/HXScate.h"
#include "items/gadgets/HXScateController.h"
#include "items/gadgets/HXSodaWater.h"
#include "items/gadgets/HXSuperGlue.h"
#include "items/gadgets/HXTaser.h"
#include "items/gadgets/HXTaserController.h"
#include "engine/QKSpriteBatchNode.h"
#include "tests/items/ItemsTestSupport.h"
#include "tests/support/ShowRecorder.h"

namespace {

// One fixture's amounts.
struct GadgetBodiesFixture {
    float density, friction, restitution;
    bool sensor;
    uint16_t category = 1, mask = 0xFFFF;
    int16_t group = 0;
};

void gadgetBodiesExpectFixture(const b2Fixture* f, const GadgetBodiesFixture& want) {
    ASSERT_TRUE(f);
    EXPECT_FLOAT_EQ(f->GetDensity(), want.density);
    EXPECT_FLOAT_EQ(f->GetFriction(), want.friction);
    EXPECT_FLOAT_EQ(f->GetRestitution(), want.restitution);
    EXPECT_EQ(f->IsSensor(), want.sensor);
    EXPECT_EQ(f->GetFilterData().categoryBits, want.category);
    EXPECT_EQ(f->GetFilterData().maskBits, want.mask);
    EXPECT_EQ(f->GetFilterData().groupIndex, want.group);
}

// A point of a body on the stage, in points.
Point gadgetBodiesPointOn(const b2Body* b, b2Vec2 local) {
    const b2Vec2 w = b->GetWorldPoint(local);
    return Point(w.x * HXPTMRatio, w.y * HXPTMRatio);
}

// A box or circle fixture of a body, told by where its shape lies on the body.
struct GadgetBodiesShape {
    b2Vec2 centre;
    float halfX, halfY;  // a circle: its radius twice
    GadgetBodiesFixture amounts;
};

// The body's fixture whose shape is centred at the point (a circle's centre, a box's middle).
const b2Fixture* gadgetBodiesFixtureAt(const b2Body* b, b2Vec2 centre) {
    for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        b2AABB box;
        b2Transform identity;
        identity.SetIdentity();
        f->GetShape()->ComputeAABB(&box, identity, 0);
        if ((box.GetCenter() - centre).Length() < 1e-3f) return f;
    }
    return nullptr;
}

void gadgetBodiesExpectShapes(const b2Body* b, const std::vector<GadgetBodiesShape>& shapes) {
    ASSERT_TRUE(b);
    size_t count = 0;
    for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++count;
    EXPECT_EQ(count, shapes.size());
    for (const GadgetBodiesShape& s : shapes) {
        SCOPED_TRACE(testing::Message() << "the shape at (" << s.centre.x << ", " << s.centre.y << ")");
        const b2Fixture* f = gadgetBodiesFixtureAt(b, s.centre);
        ASSERT_TRUE(f);
        b2AABB box;
        b2Transform identity;
        identity.SetIdentity();
        f->GetShape()->ComputeAABB(&box, identity, 0);
        const float skin = f->GetType() == b2Shape::e_polygon ? f->GetShape()->m_radius : 0;
        EXPECT_NEAR(box.GetExtents().x - skin, s.halfX, 0.02f);
        EXPECT_NEAR(box.GetExtents().y - skin, s.halfY, 0.02f);
        gadgetBodiesExpectFixture(f, s.amounts);
    }
}

// A joint between two bodies: its kind, its anchors on each, a weld's spring (0: rigid) and
// whether a revolute joint is locked by its limits.
struct GadgetBodiesJoint {
    b2JointType type;
    const char* a;
    b2Body* bodyA;
    b2Vec2 anchorA;
    const char* b;
    b2Body* bodyB;
    b2Vec2 anchorB;
    float hz = 0, ratio = 0;
    bool locked = false;
    bool collide = false;  // the two bodies still meet
};

void gadgetBodiesExpectJoints(std::initializer_list<GadgetBodiesJoint> joints) {
    for (const GadgetBodiesJoint& j : joints) {
        SCOPED_TRACE(std::string(j.a) + " - " + j.b);
        b2Body* a = j.bodyA;
        b2Body* b = j.bodyB;
        ASSERT_TRUE(a && b);
        // The joint between the two bodies anchored at A's point on A.
        b2Joint* found = nullptr;
        for (b2JointEdge* e = a->GetJointList(); e; e = e->next)
            if (e->other == b && e->joint->GetType() == j.type && e->joint->GetBodyA() == a &&
                (a->GetLocalPoint(e->joint->GetAnchorA()) - j.anchorA).Length() < 1e-3f)
                found = e->joint;
        ASSERT_TRUE(found);
        EXPECT_NEAR((b->GetLocalPoint(found->GetAnchorB()) - j.anchorB).Length(), 0, 1e-3f);
        EXPECT_EQ(found->GetCollideConnected(), j.collide);
        if (j.type == e_weldJoint) {
            auto* weld = static_cast<b2WeldJoint*>(found);
            b2WeldJointDef def;
            def.bodyA = a;
            def.bodyB = b;
            if (j.hz > 0) b2SetFrequencyAndDampingRatio(def, j.hz, j.ratio);
            EXPECT_NEAR(weld->GetStiffness(), def.stiffness, 1e-3f * def.stiffness + 1e-6f);
            EXPECT_NEAR(weld->GetDamping(), def.damping, 1e-3f * def.damping + 1e-6f);
        } else if (j.type == e_revoluteJoint) {
            auto* rev = static_cast<b2RevoluteJoint*>(found);
            EXPECT_EQ(rev->IsLimitEnabled(), j.locked);
            EXPECT_FALSE(rev->IsMotorEnabled());
            if (j.locked) {
                EXPECT_FLOAT_EQ(rev->GetLowerLimit(), 0);
                EXPECT_FLOAT_EQ(rev->GetUpperLimit(), 0);
            }
        }
    }
}

// A vehicle's body where it is made, from the point the finger put it down: dynamic, sleeping or
// not, with its record's kind and the picture the scene keeps on it (none: no picture; z 0: any).
struct GadgetBodiesPart {
    const char* what;
    b2Body* body;
    b2Vec2 offset;
    int kind;
    bool sleeps;
    const char* picture;
    Point anchor;
    int z;
};

void gadgetBodiesExpectParts(ShowRecorder& rec, b2Vec2 start, const std::vector<GadgetBodiesPart>& parts) {
    for (const GadgetBodiesPart& b : parts) {
        SCOPED_TRACE(b.what);
        ASSERT_TRUE(b.body);
        EXPECT_EQ(b.body->GetType(), b2_dynamicBody);
        EXPECT_NEAR(b.body->GetPosition().x, start.x + b.offset.x, 1e-3f);
        EXPECT_NEAR(b.body->GetPosition().y, start.y + b.offset.y, 1e-3f);
        EXPECT_EQ(b.body->IsSleepingAllowed(), b.sleeps);
        const GameObjectData* d = HXBodyData(b.body);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->type, kGameObjectDataTypeObject);
        EXPECT_EQ(d->kind, b.kind);
        auto* sprite = dynamic_cast<QKSprite*>(d->sprite);
        if (!b.picture) {
            EXPECT_FALSE(d->sprite);
            continue;
        }
        ASSERT_TRUE(sprite);
        EXPECT_EQ(rec.pictureOf(sprite), b.picture);
        EXPECT_NEAR(sprite->anchorPoint().x, b.anchor.x, 1e-3f);
        EXPECT_NEAR(sprite->anchorPoint().y, b.anchor.y, 1e-3f);
        if (b.z) {
            EXPECT_EQ(sprite->zOrder(), b.z);
        }
    }
}

struct GadgetBodiesTest : QuietCatalogueItemsTest {
    CEntityManager* entities = nullptr;  // while a test runs the binders that keep things on bodies
    // A frame of the game scene: the binders, then the step and the objects.
    void frame() {
        if (entities) entities->updateAll();
        runScene(kDt);
        clock->advance(kDt);
    }
};

// The game scene's manager of binders for as long as it lives; what it keeps on bodies must go
// before it does.
struct GadgetBodiesBinders {
    CEntityManager manager{16};
    CEntityManager*& slot;
    explicit GadgetBodiesBinders(CEntityManager*& s) : slot(s) {
        CGameEntity::setGlobalManager(&manager);
        slot = &manager;
    }
    ~GadgetBodiesBinders() {
        CGameEntity::setGlobalManager(nullptr);
        slot = nullptr;
    }
    GadgetBodiesBinders(const GadgetBodiesBinders&) = delete;
    GadgetBodiesBinders& operator=(const GadgetBodiesBinders&) = delete;
};

// ---- the soda bottle --------------------------------------------------------------------------

// The cola inside is drawn on the bottle 1 m below its middle, the cap 1.4 m above it, turned
// with the bottle; the fizz waits over the bottle's middle; the bottle turns heavily.
TEST_F(GadgetBodiesTest, TheSodasColaAndCapRideOnTheBottleAtTheirOffsets) {
    openQuietStage("HXShapes", "SodaWater");
    GadgetBodiesBinders binders(entities);
    auto soda = made<HXSodaWater>("SodaWater", b2Vec2(10, 12));
    ASSERT_TRUE(soda && soda->objBody() && soda->sprite());
    b2Body* b = soda->objBody();
    EXPECT_FLOAT_EQ(b->GetAngularDamping(), 10);
    b->SetGravityScale(0);
    b->SetTransform(b2Vec2(10, 12), 0.6f);
    frame();
    ShowRecorder rec(layer.get());
    rec.sample();
    QKSprite* cola = nullptr;
    QKSprite* cap = nullptr;
    for (const ShowTrack& t : rec.all()) {
        auto* s = dynamic_cast<QKSprite*>(t.node.get());
        if (!s || s == soda->sprite()) continue;
        if (t.kind == "HXMaskedSprite") cola = s;
        if (t.name == "Game_Soda_water2.png") cap = s;
    }
    ASSERT_TRUE(cola && cap);
    EXPECT_EQ(cola->zOrder(), 500);
    EXPECT_EQ(cola->color().r, 111);
    EXPECT_EQ(cola->color().g, 44);
    EXPECT_EQ(cola->color().b, 27);
    struct Rider {
        const char* what;
        QKSprite* sprite;
        b2Vec2 offset;
    };
    for (const Rider& r : {Rider{"cola", cola, b2Vec2(0, -1)}, Rider{"cap", cap, b2Vec2(0, 1.4f)}}) {
        SCOPED_TRACE(r.what);
        const Point want = gadgetBodiesPointOn(b, r.offset);
        const Point at = rec.trackOf(r.sprite)->last().at;
        EXPECT_NEAR(at.x, want.x, 1.0f);
        EXPECT_NEAR(at.y, want.y, 1.0f);
        EXPECT_NEAR(rec.trackOf(r.sprite)->last().rotation, -0.6f * 180 / b2_pi, 0.5f) << "turned with the bottle";
    }
    registry()->removeAllObjects();  // the bottle and its binders go before the binders' manager
    soda = nullptr;
    AutoreleasePool::drain();
}

// ---- the water bottle -------------------------------------------------------------------------

// The pendulum that keeps the water level: heavy, touching nothing, hanging from a pivot 3.5 m
// below the bottle's middle; the surface's free points are held within half a metre of the level
// line, above and below.
TEST_F(GadgetBodiesTest, TheWaterBottlesPendulumHangsFromItsPivotAndHoldsTheSurfaceInItsBand) {
    openQuietStage("HXShapes", "WaterBottle");
    const b2Vec2 at(8, 12);
    auto bottle = made<HX5GalBottle>("5GalBottle", at);
    ASSERT_TRUE(bottle && bottle->secondBody() && bottle->waterNode());
    b2Body* p = bottle->secondBody();
    EXPECT_NEAR(p->GetPosition().x, at.x, 1e-4f);
    EXPECT_NEAR(p->GetPosition().y, at.y - 8.5f, 1e-4f);
    EXPECT_EQ(p->GetType(), b2_dynamicBody);
    EXPECT_FLOAT_EQ(p->GetAngularDamping(), 1.0f);
    EXPECT_FLOAT_EQ(p->GetLinearDamping(), 0);
    EXPECT_FLOAT_EQ(p->GetGravityScale(), 1);
    EXPECT_TRUE(p->IsSleepingAllowed());
    b2Fixture* f = p->GetFixtureList();
    ASSERT_TRUE(f && !f->GetNext());
    ASSERT_EQ(f->GetType(), b2Shape::e_circle);
    EXPECT_FLOAT_EQ(f->GetShape()->m_radius, 0.5f);
    gadgetBodiesExpectFixture(f, {1500, 0.2f, 0, true});
    b2JointEdge* e = p->GetJointList();
    ASSERT_TRUE(e && e->joint->GetType() == e_revoluteJoint && e->other == bottle->objBody());
    EXPECT_NEAR(e->joint->GetAnchorA().x, at.x, 1e-3f);
    EXPECT_NEAR(e->joint->GetAnchorA().y, at.y - 3.5f, 1e-3f);
    auto* pivot = static_cast<b2RevoluteJoint*>(e->joint);
    EXPECT_FALSE(pivot->IsLimitEnabled() || pivot->IsMotorEnabled());
    EXPECT_EQ(bottle->waterNode()->parent(), layer.get());
    EXPECT_EQ(bottle->waterNode()->zOrder(), 500);
    ASSERT_EQ(bottle->points().count, 11u);
    for (int j = -5; j <= 5; ++j) {
        const b2VerletPoint* v = bottle->points().arr[j + 5];
        EXPECT_NEAR(v->position.x, at.x + j, 1e-3f) << j;
        EXPECT_FLOAT_EQ(v->damping, 0.1f) << j;
    }
    // A ripple thrown far above or below the level comes back within its band at the next frame.
    bottle->objBody()->SetType(b2_staticBody);
    for (float kick : {3.0f, -3.0f}) {
        SCOPED_TRACE(kick);
        const float level = bottle->objBody()->GetWorldPoint(b2Vec2(0, -3.5f)).y;
        b2VerletPoint* mid = bottle->points().arr[5];
        mid->position.y = mid->previousPosition.y = level + kick;
        frame();
        EXPECT_LE(std::fabs(mid->position.y - level), 0.5f + 0.02f);
    }
}

// ---- the keyboard -----------------------------------------------------------------------------

// Thrown fast, three pale trails follow the keyboard from its points 4, 3.27 and 1.97 m below
// its middle, of their own heights and alphas, behind the doll.
TEST_F(GadgetBodiesTest, TheKeyboardsThreeTrailsFollowItFromTheirPoints) {
    openQuietStage("HXShapes", "HomeAndFood");
    auto kb = made<HXKeyboard>("Keyboard", b2Vec2(6, 12));
    ASSERT_TRUE(kb && kb->objBody());
    ASSERT_EQ(kb->tails().size(), 3u);
    struct Trail {
        b2Vec2 offset;
        float halfHeight, alpha;
    };
    const Trail trails[3] = {{b2Vec2(0, -4.0f), 0.2f, 1.0f}, {b2Vec2(0, -3.2667f), 0.43333f, 0.9f}, {b2Vec2(0, -1.9667f), 0.47f, 0.85f}};
    b2Body* b = kb->objBody();
    b->SetGravityScale(0);
    b->SetTransform(b2Vec2(6, 12), 0.4f);
    b->SetLinearVelocity(b2Vec2(40, 0));
    b->SetAngularVelocity(0);
    for (int i = 0; i < 6; ++i) frame();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto* t = dynamic_cast<HXItemTail*>(kb->tails()[i].get());
        ASSERT_TRUE(t);
        EXPECT_EQ(t->parent(), layer.get());
        EXPECT_EQ(t->zOrder(), 200);
        EXPECT_NEAR(t->tailHalfHeight(), trails[i].halfHeight * HXPTMRatio, 0.01f);
        EXPECT_FLOAT_EQ(t->startAlpha(), trails[i].alpha);
        EXPECT_FLOAT_EQ(t->minTailSpeed(), 10);
        EXPECT_FLOAT_EQ(t->tailLengthFactor(), 0.3f);
        EXPECT_FALSE(t->isTailHeightChangable());
        EXPECT_EQ(t->color().r, 203);
        EXPECT_EQ(t->color().g, 206);
        EXPECT_EQ(t->color().b, 207);
        // Its newest point is where its point of the keyboard is.
        ASSERT_GT(t->pointsCount(), 0u);
        const Point want = gadgetBodiesPointOn(b, trails[i].offset);
        const b2Vec2 last = t->getLastTailPoint();
        EXPECT_NEAR(last.x * HXPTMRatio, want.x, 2.0f);
        EXPECT_NEAR(last.y * HXPTMRatio, want.y, 2.0f);
    }
}

// ---- the jelly --------------------------------------------------------------------------------

// The jelly a tap puts down: a heavy trapezoid core that only feels, ringed by 18 round border
// bodies laid on the picture's outline, each sprung to the core at 8 Hz and hinged to the next
// within 5 degrees; drawn over the doll.
TEST_F(GadgetBodiesTest, TheJellysCoreAndRingAreBuiltOnItsOutline) {
    openQuietStage("HXShapes", "Jelly");
    Ptr<HXGameItemController> held;
    auto* c = putControllerOnLayer<HXJellyController>(layer.get(), held, Dictionary::create({}).get());
    ASSERT_TRUE(c);
    up(down(1, b2Vec2(16, 12)));
    HXJelly* jelly = c->currentJelly();
    ASSERT_TRUE(jelly && jelly->objBody() && jelly->jellySprite());
    const float s = qkContentScaleFactor(), P = HXPTMRatio;
    b2Body* core = jelly->objBody();
    EXPECT_NEAR(core->GetPosition().x, 16, 1e-3f);
    EXPECT_NEAR(core->GetPosition().y, 12, 1e-3f);
    EXPECT_FLOAT_EQ(core->GetLinearDamping(), 0);
    EXPECT_FLOAT_EQ(core->GetAngularDamping(), 0.2f);
    EXPECT_FALSE(core->IsSleepingAllowed());
    EXPECT_EQ(HXBodyData(core)->kind, 68);
    gadgetBodiesExpectShapes(core, {{{0, 0.2f}, 4.8f, 3.0f, {25 * s, 0.7f, 0, false}}});
    const auto* trapezoid = static_cast<const b2PolygonShape*>(core->GetFixtureList()->GetShape());
    ASSERT_EQ(trapezoid->m_count, 4);
    float topWidth = 0;
    for (int i = 0; i < 4; ++i)
        if (trapezoid->m_vertices[i].y > 0) topWidth += std::fabs(trapezoid->m_vertices[i].x);
    EXPECT_NEAR(topWidth, 7.6f, 1e-3f) << "narrower at the top";
    EXPECT_EQ(jelly->jellySprite()->parent(), layer.get());
    EXPECT_EQ(jelly->jellySprite()->zOrder(), 750);

    const Point outline[18] = {{-0.5f, 52.0f},      {9.1f, 99.2f},      {24.478f, 145.075f}, {51.0f, 201.5f},    {73.6f, 235.7f},
                               {114.0f, 236.0f},    {161.475f, 236.801f}, {215.475f, 236.801f}, {251.993f, 237.0f}, {278.0f, 203.0f},
                               {302.687f, 151.642f}, {321.202f, 99.179f}, {330.993f, 46.612f}, {321.687f, 18.216f}, {250.418f, 1.933f},
                               {160.388f, 0.201f},  {70.739f, 2.925f},  {8.0f, 16.0f}};
    const Size size = jelly->jellySprite()->contentSize();
    ASSERT_EQ(jelly->bodies().size(), 18u);
    ASSERT_EQ(jelly->joints().size(), 18u);
    ASSERT_EQ(jelly->revolute().size(), 18u);
    for (int i = 0; i < 18; ++i) {
        SCOPED_TRACE(i);
        b2Body* b = jelly->bodies()[i];
        EXPECT_NEAR(b->GetPosition().x, (16 * P + outline[i].x * s / 2 - size.width / 2) / P, 1e-3f);
        EXPECT_NEAR(b->GetPosition().y, (12 * P + outline[i].y * s / 2 - size.height / 2) / P, 1e-3f);
        EXPECT_FLOAT_EQ(b->GetLinearDamping(), 0.5f);
        EXPECT_FLOAT_EQ(b->GetAngularDamping(), 0.5f);
        EXPECT_FALSE(b->IsSleepingAllowed());
        const float radius = i == 15 ? 1.5f : (i == 14 || i == 16) ? 1.3f : 1.2f;
        gadgetBodiesExpectShapes(b, {{{0, 0}, radius, radius, {250 * s, 0.7f, 0, false}}});
        // Its spring: from the core to its own middle, no length, 8 Hz undamped.
        b2DistanceJoint* spring = jelly->joints()[i];
        ASSERT_TRUE(spring);
        EXPECT_EQ(spring->GetBodyA(), core);
        EXPECT_EQ(spring->GetBodyB(), b);
        EXPECT_NEAR(spring->GetLength(), 0, 0.01f);  // the engine's shortest
        EXPECT_FALSE(spring->GetCollideConnected());
        b2DistanceJointDef def;
        def.bodyA = core;
        def.bodyB = b;
        b2SetFrequencyAndDampingRatio(def, 8, 0);
        EXPECT_NEAR(spring->GetStiffness(), def.stiffness, 1e-3f * def.stiffness);
        EXPECT_NEAR(spring->GetDamping(), 0, 1e-3f);
        // Its hinge to the next, closing the ring, at its own middle.
        b2RevoluteJoint* hinge = jelly->revolute()[i];
        ASSERT_TRUE(hinge);
        EXPECT_EQ(hinge->GetBodyA(), b);
        EXPECT_EQ(hinge->GetBodyB(), jelly->bodies()[(i + 1) % 18]);
        EXPECT_NEAR((hinge->GetAnchorA() - b->GetWorldCenter()).Length(), 0, 1e-3f);
        EXPECT_TRUE(hinge->IsLimitEnabled());
        EXPECT_NEAR(hinge->GetLowerLimit(), hinge->GetReferenceAngle() - 0.0872665f, 1e-5f);
        EXPECT_NEAR(hinge->GetUpperLimit(), hinge->GetReferenceAngle() + 0.0872665f, 1e-5f);
        EXPECT_FALSE(hinge->IsMotorEnabled());
    }
    takeControllerOffLayer(layer.get(), held);
}

// ---- the disco ball ---------------------------------------------------------------------------

// A touch high up hangs the ball from the top edge on nine links: a heavy top, light links that
// hang one under the other on pins and rigid rods, the ball on the last one and roped to the top;
// eighteen beams fan out from it in the palette's colours, under the ball, the glow over it.
TEST_F(GadgetBodiesTest, TheDiscoBallHangsOnItsChainWithItsBeamsFannedOut) {
    openQuietStage("HXShapes", "DiscoBallGadget");
    Ptr<HXGameItemController> held;
    auto* c = putControllerOnLayer<HXDiscoBallController>(layer.get(), held, nullptr);
    ASSERT_TRUE(c);
    up(down(1, b2Vec2(12, 15)));
    HXDiscoBall* ball = c->ball();
    ASSERT_TRUE(ball && ball->firstCircle() && ball->objBody());
    ASSERT_EQ(ball->links().size(), 9u);
    const b2Vec2 p(12, HXWorldSize.y);
    ShowRecorder rec(layer.get());
    struct Circle {
        const char* what;
        b2Body* body;
        b2Vec2 at;
        float radius, density, restitution;
        const char* picture;
    };
    std::vector<Circle> chain = {{"top", ball->firstCircle(), p, 0.2f, 2000, 0, "DiscoBall3.png"}};
    for (int g = 1; g <= 9; ++g)
        chain.push_back({"link", ball->links()[g - 1]->objBody(), g == 1 ? p - b2Vec2(0.4f, 0) : p - b2Vec2(0, 0.4f * g), 0.2f, 50, 0,
                         g % 2 ? "DiscoBall2.png" : "DiscoBall3.png"});
    for (size_t i = 0; i < chain.size(); ++i) {
        const Circle& k = chain[i];
        SCOPED_TRACE(testing::Message() << k.what << " " << i);
        ASSERT_TRUE(k.body);
        EXPECT_NEAR(k.body->GetPosition().x, k.at.x, 1e-3f);
        EXPECT_NEAR(k.body->GetPosition().y, k.at.y, 1e-3f);
        EXPECT_FALSE(k.body->IsSleepingAllowed());
        EXPECT_EQ(HXBodyData(k.body)->kind, 38);
        gadgetBodiesExpectShapes(k.body, {{{0, 0}, k.radius, k.radius, {k.density, 0.2f, k.restitution, false}}});
        auto* sprite = dynamic_cast<QKSprite*>(HXBodyData(k.body)->sprite);
        ASSERT_TRUE(sprite);
        EXPECT_EQ(rec.pictureOf(sprite), k.picture);
        if (i == 0) continue;
        // Pinned under the one above and held at 0.4 m from it.
        b2Body* upper = chain[i - 1].body;
        gadgetBodiesExpectJoints({{e_revoluteJoint, "upper", upper, {0, -0.2f}, "lower", k.body, {0, 0.2f}, 0, 0, false, true}});
        bool rod = false;
        for (b2JointEdge* e = upper->GetJointList(); e; e = e->next)
            if (e->other == k.body && e->joint->GetType() == e_distanceJoint) {
                auto* d = static_cast<b2DistanceJoint*>(e->joint);
                rod = std::fabs(d->GetLength() - 0.4f) < 1e-3f && std::fabs(d->GetMaxLength() - 0.4f) < 1e-3f &&
                      d->GetStiffness() == 0 && d->GetCollideConnected();
            }
        EXPECT_TRUE(rod) << "a rigid 0.4 m rod";
    }
    b2Body* last = chain.back().body;
    b2Body* b = ball->objBody();
    EXPECT_NEAR(b->GetPosition().x, last->GetPosition().x, 1e-3f);
    EXPECT_NEAR(b->GetPosition().y, last->GetPosition().y - 1.6375f, 1e-3f);
    EXPECT_FLOAT_EQ(b->GetAngularDamping(), 1);
    EXPECT_TRUE(b->IsSleepingAllowed());
    gadgetBodiesExpectShapes(b, {{{0, 0}, 1.6375f, 1.6375f, {100, 0.2f, 0.2f, false}}});
    auto* ballSprite = dynamic_cast<QKSprite*>(HXBodyData(b)->sprite);
    ASSERT_TRUE(ballSprite && ballSprite->parent());
    EXPECT_EQ(rec.pictureOf(ballSprite), "DiscoBall1.png");
    EXPECT_EQ(ballSprite->parent()->zOrder(), 750) << "the ball's sheet over the beams";
    gadgetBodiesExpectJoints({{e_revoluteJoint, "last link", last, {0, 0}, "ball", b, {0, 1.6375f}}});
    float rope = -1;
    for (b2JointEdge* e = b->GetJointList(); e; e = e->next)
        if (e->other == ball->firstCircle() && e->joint->GetType() == e_distanceJoint) {
            rope = static_cast<b2DistanceJoint*>(e->joint)->GetMaxLength();
            EXPECT_NEAR((b->GetLocalPoint(e->joint->GetAnchorA()) - b2Vec2(0, 1.6375f)).Length(), 0, 1e-3f) << "from the ball's top";
        }
    EXPECT_NEAR(rope, 5.2375f, 1e-3f) << "roped to the top";

    const qkColor3B palette[9] = {{70, 230, 255}, {255, 60, 35}, {145, 255, 0},  {255, 5, 245}, {95, 140, 255},
                                  {255, 220, 100}, {0, 255, 10}, {255, 70, 160}, {255, 245, 0}};
    ASSERT_EQ(ball->beams().size(), 18u);
    QKNode* holder = ball->beams()[0]->parent();
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->parent(), layer.get());
    EXPECT_EQ(holder->zOrder(), 740);
    for (int i = 0; i < 18; ++i) {
        SCOPED_TRACE(i);
        HXDiscoBeam* beam = ball->beams()[i].get();
        EXPECT_EQ(beam->parent(), holder);
        EXPECT_NEAR(beam->anchorPoint().x, 0, 1e-4f);
        EXPECT_NEAR(beam->anchorPoint().y, 0.5f, 1e-4f);
        EXPECT_NEAR(beam->rotation(), 20.0f * i, 1e-3f) << "fanned out";
        EXPECT_EQ(beam->color().r, palette[i % 9].r);
        EXPECT_EQ(beam->color().g, palette[i % 9].g);
        EXPECT_EQ(beam->color().b, palette[i % 9].b);
        EXPECT_NEAR(beam->scaleY(), 0.3f * qkContentScaleFactor(), 1e-4f);
    }
    bool glow = false;
    for (const Ptr<QKNode>& n : layer->children())
        for (const Ptr<QKNode>& s : n->children())
            if (auto* sprite = dynamic_cast<QKSprite*>(s.get()); sprite && sprite->texture() &&
                                                                 n->zOrder() == 760 && !dynamic_cast<QKSpriteBatchNode*>(n.get()))
                glow = true;
    EXPECT_TRUE(glow) << "the glow over the ball";
    takeControllerOffLayer(layer.get(), held);
}

// ---- the taser and the harpoon ----------------------------------------------------------------

struct GadgetBodiesFlingTest : GadgetBodiesTest {
    struct Wire {
        b2Vec2 onHolder, onPiece;
    };
    struct Fling {
        const char* what;
        const char* sheet;
        int kind;
        int16_t group;
        std::vector<GadgetBodiesShape> piece;  // the flung piece's fixtures
        b2Vec2 ropeOnPiece;
        float madeBelow;                       // how far below the holder the piece is made (0: as far as the trunk)
        float linearDamping, angularDamping;
        const char* picture;
        Point anchor;
        std::vector<Wire> wires;
    };
    // A touch of the item fires one: a heavy square holder under the finger and the flung piece
    // laid at it pointing at the doll's trunk, tied to the holder by a rope as long as they lay
    // apart when made, with its line or wires drawn under the piece's picture.
    template <class Controller>
    void expectFling(const Fling& k) {
        openQuietStage("HXShapes", k.sheet);
        addDoll();
        ASSERT_TRUE(grumbo);
        Ptr<HXGameItemController> held;
        ASSERT_TRUE(putControllerOnLayer<Controller>(layer.get(), held, Dictionary::create({}).get()));
        clock->advance(0.31);  // past a taser's spacing after the item's choice
        const b2Vec2 trunk = grumbo->body()->GetPosition();
        const b2Vec2 p = trunk + b2Vec2(-8, 3);
        Ptr<QKTouch> finger = down(1, p);
        std::vector<Ptr<HXFingerLine>> made = registry()->getObjectsKindOf<HXFingerLine>();
        ASSERT_EQ(made.size(), 1u);
        HXFingerLine* one = made[0].get();
        b2Body* holder = one->holderBody();
        b2Body* piece = one->flungBody();
        ASSERT_TRUE(holder && piece);
        for (b2Body* b : {holder, piece}) {
            EXPECT_NEAR(b->GetPosition().x, p.x, 0.05f);
            EXPECT_NEAR(b->GetPosition().y, p.y, 0.05f);
            EXPECT_EQ(HXBodyData(b)->kind, k.kind);
        }
        gadgetBodiesExpectShapes(holder, {{{0, 0}, 0.5f, 0.5f, {300, 10, 0, false, 1, 0xFFFF, k.group}}});
        gadgetBodiesExpectShapes(piece, k.piece);
        EXPECT_FLOAT_EQ(piece->GetLinearDamping(), k.linearDamping);
        EXPECT_FLOAT_EQ(piece->GetAngularDamping(), k.angularDamping);
        // Its long axis points at the trunk.
        const b2Vec2 axis = b2Mul(piece->GetTransform().q, b2Vec2(0, 1));
        b2Vec2 toTrunk = trunk - p;
        const float L = toTrunk.Normalize();
        EXPECT_NEAR(b2Dot(axis, toTrunk), 1, 1e-3f);
        auto* sprite = dynamic_cast<QKSprite*>(HXBodyData(piece)->sprite);
        ASSERT_TRUE(sprite);
        ShowRecorder rec(layer.get());
        EXPECT_EQ(rec.pictureOf(sprite), k.picture);
        EXPECT_NEAR(sprite->anchorPoint().x, k.anchor.x, 1e-4f);
        EXPECT_NEAR(sprite->anchorPoint().y, k.anchor.y, 1e-4f);
        EXPECT_EQ(sprite->parent(), layer.get());
        EXPECT_EQ(sprite->zOrder(), 300);
        // The rope: from the holder's middle to the piece's point, as long as they lay apart when made.
        const b2Vec2 madeAt = p - b2Vec2(0, k.madeBelow > 0 ? k.madeBelow : L);
        const b2Vec2 ropeEnd = madeAt + b2Mul(b2Rot(piece->GetAngle()), k.ropeOnPiece);
        float rope = -1;
        for (b2JointEdge* e = holder->GetJointList(); e; e = e->next)
            if (e->other == piece && e->joint->GetType() == e_distanceJoint) {
                rope = static_cast<b2DistanceJoint*>(e->joint)->GetMaxLength();
                EXPECT_NEAR(holder->GetLocalPoint(e->joint->GetAnchorA()).Length(), 0, 1e-3f);
                EXPECT_NEAR((piece->GetLocalPoint(e->joint->GetAnchorB()) - k.ropeOnPiece).Length(), 0, 1e-3f);
            }
        EXPECT_NEAR(rope, (ropeEnd - p).Length(), 0.05f);
        ASSERT_EQ(one->lines().size(), k.wires.size());
        for (size_t i = 0; i < k.wires.size(); ++i) {
            SCOPED_TRACE(i);
            HXVerletNode* w = one->lines()[i].get();
            ASSERT_TRUE(w);
            EXPECT_EQ(w->parent(), layer.get());
            EXPECT_EQ(w->zOrder(), 200);
            EXPECT_NEAR((w->positionA() - holder->GetWorldPoint(k.wires[i].onHolder)).Length(), 0, 1e-3f);
            EXPECT_NEAR((w->positionB() - piece->GetWorldPoint(k.wires[i].onPiece)).Length(), 0, 1e-3f);
        }
        up(finger);
        takeControllerOffLayer(layer.get(), held);
    }
};

TEST_F(GadgetBodiesFlingTest, ATaserIsLaidUnderTheFingerAimedAtTheTrunkWithCrossedWires) {
    expectFling<HXTaserController>({"taser", "Taser", 41, 0, {{{0.05f, 0.9f}, 0.1f, 0.9f, {30, 10, 0, false}}}, {0, -0.2f}, 10, 0.3f,
                 0.8f, "Tezer.png", Point(0.5f, 0.3f), {{{0.1f, 0}, {-0.1f, 0}}, {{-0.1f, 0}, {0.1f, 0}}}});
}

TEST_F(GadgetBodiesFlingTest, AHarpoonIsLaidUnderTheFingerAimedAtTheTrunkOnItsLine) {
    expectFling<HXHarpoonController>({"harpoon", "Harpoon", 48, -15,
                 {{{0.05f, 1.7f}, 0.5f, 1.8f, {30, 10, 0, false, 1, 0xFFFF, -15}}, {{0.05f, 3.7f}, 0.5f, 0.2f, {30, 10, 0, false, 1, 0xFFFF, -15}}},
                 {0, 0}, 0, 0, 0, "Garpun2.png", Point(0.45f, 0), {{{0, 0}, {0, 0}}}});
}

// ---- the grand piano --------------------------------------------------------------------------

// A tap whistles; two seconds later the piano comes 30 m up over the doll, falling fast under
// triple gravity between two walls 5 m either side of him that the piano passes and the rest
// meets as the world's top edge.
TEST_F(GadgetBodiesTest, ThePianoComesTwoSecondsAfterTheTapBetweenItsWalls) {
    openQuietStage("HXShapes", "SixteenTons");
    QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("GrandPiano.plist", "GrandPiano.png");
    addDoll();
    ASSERT_TRUE(grumbo);
    Ptr<HXGameItemController> held;
    auto* c = putControllerOnLayer<HXGrandPianoController>(layer.get(), held, Dictionary::create({{"InfoDictionary", Value("GrandPiano")}}).get());
    ASSERT_TRUE(c);
    const float trunkX = grumbo->body()->GetPosition().x;
    up(down(1, b2Vec2(6, 10)));
    ASSERT_TRUE(c->createStarted());
    int frames = 0;
    for (; frames < 180 && !c->currentPiano(); ++frames) frame();
    ASSERT_TRUE(c->currentPiano());
    EXPECT_NEAR(frames * kDt, 2.0f, 2.5f * kDt) << "two seconds after the tap";
    HXGrandPiano* piano = c->currentPiano();
    b2Body* b = piano->objBody();
    ASSERT_TRUE(b);
    EXPECT_NEAR(b->GetPosition().x, trunkX, 0.3f);
    EXPECT_GT(b->GetPosition().y, 28.5f) << "made 30 m up";
    EXPECT_FLOAT_EQ(b->GetGravityScale(), 3);
    EXPECT_LT(b->GetLinearVelocity().y, -29.0f) << "thrown down at 30 m/s";
    std::vector<b2Body*> walls;
    for (b2Body* w = HXWorld->GetBodyList(); w; w = w->GetNext())
        if (w->GetType() == b2_staticBody && HXBodyData(w) && HXBodyData(w)->type == kGameObjectDataTypeGround &&
            std::fabs(std::fabs(w->GetPosition().x - trunkX) - 5) < 0.3f)
            walls.push_back(w);
    ASSERT_EQ(walls.size(), 2u) << "one each side";
    for (b2Body* w : walls) {
        SCOPED_TRACE(w->GetPosition().x - trunkX);
        EXPECT_NEAR(w->GetPosition().y, 0, 1e-4f);
        gadgetBodiesExpectShapes(w, {{{0, 10}, 1, 10, {10, 0.3f, 0.1f, false}}});
        const EdgeFixtureData* edge = HXEdgeData(w->GetFixtureList());
        ASSERT_TRUE(edge);
        EXPECT_EQ(edge->side, kEdgeSideTop) << "met as the top edge";
        EXPECT_STREQ(edge->name, "topEdge");
    }
    takeControllerOffLayer(layer.get(), held);
}

// ---- the basketball ---------------------------------------------------------------------------

// Chosen, the hoop stands at the left: the rim's two ends, the backboard, the pole and the board,
// heavy and gripping, with their three pictures; a second later a bouncy ball hangs ready with
// its three orange trails.
TEST_F(GadgetBodiesTest, TheHoopStandsAtTheLeftAndTheBallHangsWithItsTrails) {
    openQuietStage("HXShapes", "Basketball");
    addDoll();
    ASSERT_TRUE(grumbo);
    Ptr<HXGameItemController> held;
    auto* c = putControllerOnLayer<HXBasketballController>(layer.get(), held, Dictionary::create({}).get());
    ASSERT_TRUE(c && c->hoop());
    HXBasketballHoop* hoop = c->hoop();
    EXPECT_EQ(hoop->parent(), layer.get());
    EXPECT_EQ(hoop->zOrder(), 750);
    struct Part {
        const char* what;
        b2Body* body;
        b2Vec2 at, half;
        int kind;
    };
    for (const Part& p : {Part{"near rim", hoop->hoopBody1(), {3.5f, 13.6f}, {0.1f, 0.1f}, 19},
                          Part{"far rim", hoop->hoopBody2(), {6.5f, 13.6f}, {0.1f, 0.1f}, 19},
                          Part{"backboard", hoop->backboard(), {2.9f, 16.8f}, {0.1f, 2.8f}, 20},
                          Part{"pole", hoop->rack(), {2.3f, 7.8f}, {0.2f, 6.1f}, 18},
                          Part{"board", hoop->board(), {1.8f, 17.0f}, {0.1f, 3.0f}, 20}}) {
        SCOPED_TRACE(p.what);
        ASSERT_TRUE(p.body);
        EXPECT_EQ(p.body->GetType(), b2_staticBody);
        EXPECT_NEAR(p.body->GetPosition().x, p.at.x, 1e-4f);
        EXPECT_NEAR(p.body->GetPosition().y, p.at.y, 1e-4f);
        EXPECT_EQ(HXBodyData(p.body)->kind, p.kind);
        gadgetBodiesExpectShapes(p.body, {{{0, 0}, p.half.x, p.half.y, {70, 1, 0, false}}});
    }
    const bool retina = qkContentScaleFactor() == 2;
    ShowRecorder rec(layer.get());
    struct Picture {
        const char* frame;
        Point at;
    };
    const Picture pictures[3] = {{"BasketBall1.png", retina ? Point(59, 224) : Point(30, 112)},
                                 {"BasketBall2.png", retina ? Point(72, 506) : Point(36, 253)},
                                 {"BasketBall3.png", retina ? Point(139, 408) : Point(69, 203)}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(pictures[i].frame);
        QKSprite* s = hoop->sprite(i);
        ASSERT_TRUE(s);
        EXPECT_EQ(rec.pictureOf(s), pictures[i].frame);
        EXPECT_EQ(s->zOrder(), 10);
        EXPECT_NEAR(s->position().x, pictures[i].at.x, 0.5f);
        EXPECT_NEAR(s->position().y, pictures[i].at.y, 0.5f);
    }

    for (int i = 0; i < 70 && !c->ball(); ++i) frame();
    HXBasketballBall* ball = c->ball();
    ASSERT_TRUE(ball && ball->objBody());
    b2Body* b = ball->objBody();
    EXPECT_FLOAT_EQ(b->GetLinearDamping(), 0);
    EXPECT_FLOAT_EQ(b->GetAngularDamping(), 0);
    EXPECT_FALSE(b->IsSleepingAllowed());
    EXPECT_EQ(HXBodyData(b)->kind, 2);
    gadgetBodiesExpectShapes(b, {{{0, 0}, 1.145f, 1.145f, {90, 0.7f, 0.6f, false}}});
    auto* sprite = dynamic_cast<QKSprite*>(HXBodyData(b)->sprite);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(rec.pictureOf(sprite), "BasketBall.png");
    struct Trail {
        b2Vec2 offset;
        float halfHeight;
        qkColor3B colour;
    };
    const Trail trails[3] = {{{0, 0.6f}, 0.233333f, {255, 196, 53}}, {{0, 0.5f}, 0.6f, {255, 140, 38}}, {{0, -0.6f}, 0.4f, {242, 156, 30}}};
    ASSERT_EQ(ball->tails().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto* t = dynamic_cast<HXItemTail*>(ball->tails()[i].get());
        ASSERT_TRUE(t);
        EXPECT_EQ(t->parent(), layer.get());
        EXPECT_EQ(t->zOrder(), 200);
        EXPECT_EQ(t->tailedBody(), b);
        EXPECT_NEAR((t->bodyOffset() - trails[i].offset).Length(), 0, 1e-4f);
        EXPECT_NEAR(t->tailHalfHeight(), trails[i].halfHeight * HXPTMRatio, 0.01f);
        EXPECT_TRUE(t->isTailHeightChangable()) << "thinning towards its end";
        EXPECT_FLOAT_EQ(t->minTailSpeed(), 10);
        EXPECT_FLOAT_EQ(t->tailLengthFactor(), 0.9f);
        EXPECT_EQ(t->color().r, trails[i].colour.r);
        EXPECT_EQ(t->color().g, trails[i].colour.g);
        EXPECT_EQ(t->color().b, trails[i].colour.b);
    }
    takeControllerOffLayer(layer.get(), held);
}

// ---- the baseball -----------------------------------------------------------------------------

// A drag throws a ball from where the finger leaves the screen, pushed along the drag: a light
// spinning ball of fixed mass with its two pale trails, the upper one thinning, the lower one not.
TEST_F(GadgetBodiesTest, ADragThrowsABaseballFromTheFingersEndAlongTheDrag) {
    openQuietStage("HXShapes", "Baseball");
    Ptr<HXGameItemController> held;
    ASSERT_TRUE(putControllerOnLayer<HXBaseballController>(layer.get(), held, Dictionary::create({}).get()));
    const b2Vec2 start(8, 6), end(10, 8);  // far from nothing: a long throw
    Ptr<QKTouch> finger = down(1, start);
    move(finger, end);
    up(finger);
    std::vector<Ptr<HXBaseball>> balls = registry()->getObjectsKindOf<HXBaseball>();
    ASSERT_EQ(balls.size(), 1u);
    b2Body* b = balls[0]->objBody();
    ASSERT_TRUE(b);
    EXPECT_NEAR(b->GetPosition().x, end.x, 1e-3f);
    EXPECT_NEAR(b->GetPosition().y, end.y, 1e-3f);
    EXPECT_FLOAT_EQ(b->GetLinearDamping(), 0);
    EXPECT_FLOAT_EQ(b->GetAngularDamping(), 0.1f);
    EXPECT_FALSE(b->IsSleepingAllowed());
    EXPECT_EQ(HXBodyData(b)->kind, 1);
    gadgetBodiesExpectShapes(b, {{{0, 0}, 0.65f, 0.65f, {50, 0.7f, 0.4f, false}}});
    EXPECT_FLOAT_EQ(b->GetMass(), 10) << "its mass set, not its density's";
    EXPECT_NEAR(b->GetInertia(), 3, 1e-3f);
    // Pushed by k times the drag in points: k is 4.446 at scale 1, else 2.9.
    const float k = qkContentScaleFactor() == 1.0f ? 4.446f : 2.9f;
    const b2Vec2 drag = HXPTMRatio * (end - start);
    EXPECT_NEAR(b->GetLinearVelocity().x, k * drag.x / 10, 0.01f * k * drag.x / 10);
    EXPECT_NEAR(b->GetLinearVelocity().y, k * drag.y / 10, 0.01f * k * drag.y / 10);
    auto* sprite = dynamic_cast<QKSprite*>(HXBodyData(b)->sprite);
    ASSERT_TRUE(sprite);
    ShowRecorder rec(layer.get());
    EXPECT_EQ(rec.pictureOf(sprite), "BaseBall.png");
    struct Trail {
        b2Vec2 offset;
        bool thinning;
        float halfHeight, lengthFactor;
    };
    const Trail trails[2] = {{{0, 0.25f}, true, 0.283333f, 0.8f}, {{0, -0.25f}, false, 0.15f, 0.7f}};
    ASSERT_EQ(balls[0]->tails().size(), 2u);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        auto* t = dynamic_cast<HXItemTail*>(balls[0]->tails()[i].get());
        ASSERT_TRUE(t);
        EXPECT_EQ(t->parent(), layer.get());
        EXPECT_EQ(t->zOrder(), 200);
        EXPECT_NEAR((t->bodyOffset() - trails[i].offset).Length(), 0, 1e-4f);
        EXPECT_EQ(t->isTailHeightChangable(), trails[i].thinning);
        EXPECT_NEAR(t->tailHalfHeight(), trails[i].halfHeight * HXPTMRatio, 0.01f);
        EXPECT_FLOAT_EQ(t->minTailSpeed(), 10);
        EXPECT_TRUE(t->connectedToCenter());
        EXPECT_FLOAT_EQ(t->tailLengthFactor(), trails[i].lengthFactor);
        EXPECT_EQ(t->color().r, 241);
        EXPECT_EQ(t->color().g, 219);
        EXPECT_EQ(t->color().b, 187);
    }
    takeControllerOffLayer(layer.get(), held);
}

// ---- the super glue ---------------------------------------------------------------------------

// Set down and swollen, the blob hardens into a static box six tenths of its picture's size (nine
// tenths of that), slippery and weightless, that only the doll's parts meet.
TEST_F(GadgetBodiesTest, AHardenedGlueBlobIsABoxThatOnlyTheDollsPartsMeet) {
    openQuietStage("HXShapes", "SuperGlue");
    auto glue = made<HXSuperGlue>("SuperGlue", b2Vec2(8, 10));
    ASSERT_TRUE(glue && glue->sprite());
    for (int i = 0; i < 40; ++i) frame();  // the 0.5 s swell
    QKSprite* s = glue->sprite();
    const float hx = s->contentSize().width * s->scaleX() * 0.5f * 0.6f / HXPTMRatio;
    const float hy = s->contentSize().height * s->scaleY() * 0.5f * 0.6f / HXPTMRatio;
    glue->deattach();
    b2Body* b = glue->objBody();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->GetType(), b2_staticBody);
    EXPECT_NEAR(b->GetPosition().x, s->position().x / HXPTMRatio, 1e-3f);
    EXPECT_NEAR(b->GetPosition().y, s->position().y / HXPTMRatio, 1e-3f);
    gadgetBodiesExpectShapes(b, {{{0, 0}, 0.9f * hx, 0.9f * hy, {0, 0.2f, 0, false, 1, 8, 0}}});
}

// ---- the bike ---------------------------------------------------------------------------------

struct GadgetBodiesVehicleTest : CatalogueDollTest {
    void SetUp() override {
        Random::seed(7);
        setUpWithSheet("MarsRover");
        if (HasFatalFailure()) return;
        for (const char* sheet : {"GrumboBot", "Bike", "Skateboard"})
            QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName(std::string(sheet) + ".plist",
                                                                                            std::string(sheet) + ".png");
    }
};

// The bike a finger makes: its frame, wheels, saddle, crank and pedal with their fixtures, each
// where the finger put it, joined at their axles and pins; the crank and pedal hang in front.
TEST_F(GadgetBodiesVehicleTest, TheBikesBodiesAndJointsAreBuiltAtTheirPlaces) {
    auto* c = putControllerOnLayer<HXBikeController>(layer, controller, Dictionary::create({}).get());
    ASSERT_TRUE(c);
    const b2Vec2 start(8, 10);
    up(down(1, start));
    HXBike* bike = c->currentBike();
    ASSERT_TRUE(bike);
    b2Body* frame = bike->mainBody();
    b2Body* rear = bike->wheelLeft();
    b2Body* front = bike->wheelRight();
    b2Body* seat = bike->seatBody();
    b2Body* crank = bike->pedalLeg();
    b2Body* pedal = bike->pedal();
    ShowRecorder rec(layer);
    const Point middle(0.5f, 0.5f);
    gadgetBodiesExpectParts(rec, start,
                            {{"frame", frame, {0, 0}, 59, false, "Bike3.png", Point(0.5f, 0.1f), 200},
                             {"rear wheel", rear, {-2.95f, 0}, 59, false, "Bike4.png", middle, 0},
                             {"front wheel", front, {2.95f, 0}, 59, false, "Bike4.png", middle, 0},
                             {"saddle", seat, {-1.475f, 2.8f}, 59, true, nullptr, middle, 0},
                             {"crank", crank, {-0.35f, 0.35f}, 60, true, "Bike1.png", Point(0.5f, 0.9f), 400},
                             {"pedal", pedal, {0, -1.4f}, 60, true, "Bike2.png", middle, 300}});
    gadgetBodiesExpectShapes(frame, {{{0, 0}, 2.95f, 1.1f, {700, 0.2f, 0, false}},
                                     {{-1.475f, 1.8f}, 0.2f, 0.7f, {30, 0.2f, 0, false}},
                                     {{2.35f, 2.2f}, 0.2f, 2.0f, {30, 0.2f, 0, false}},
                                     {{0, 1.5f}, 1.475f, 0.4f, {30, 0.2f, 0, false}}});
    for (b2Body* wheel : {rear, front}) gadgetBodiesExpectShapes(wheel, {{{0, 0}, 1.75f, 1.75f, {1500, 9.0f, 0, false}}});
    gadgetBodiesExpectShapes(seat, {{{0, 0}, 1.0f, 0.3f, {100, 0.2f, 0, false}}});
    gadgetBodiesExpectShapes(crank, {{{0, 0}, 0.3f, 1.4f, {20, 0.2f, 0, false}}});
    gadgetBodiesExpectShapes(pedal, {{{0, 0}, 0.5f, 0.2f, {10, 0.2f, 0, false}}});
    gadgetBodiesExpectJoints({
        {e_revoluteJoint, "rear wheel", rear, {0, 0}, "frame", frame, {-2.95f, 0}},
        {e_revoluteJoint, "front wheel", front, {0, 0}, "frame", frame, {2.95f, 0}},
        {e_weldJoint, "saddle", seat, {0, -0.3f}, "frame", frame, {-1.475f, 2.5f}},
        {e_revoluteJoint, "pedal", pedal, {0, 0}, "crank", crank, {0, -1.2f}},
        {e_revoluteJoint, "crank", crank, {0, 0}, "frame", frame, {-0.35f, 0.35f}},
    });
}

// ---- the skateboard ---------------------------------------------------------------------------

// The board a tap puts down: a long heavy deck on two small wheels welded stiff under it (the
// wheels do not turn, and still meet the deck), the deck's picture over it.
TEST_F(GadgetBodiesVehicleTest, TheSkateboardsDeckAndWheelsAreBuiltAtTheirPlaces) {
    auto* c = putControllerOnLayer<HXScateController>(layer, controller, Dictionary::create({}).get());
    ASSERT_TRUE(c);
    const b2Vec2 start(6, 8);
    up(down(1, start));
    HXScate* board = c->currentScate();
    ASSERT_TRUE(board);
    b2Body* deck = board->scateBody();
    b2Body* left = board->wheelBody1();
    b2Body* right = board->wheelBody2();
    ShowRecorder rec(layer);
    gadgetBodiesExpectParts(rec, start,
                            {{"deck", deck, {0, 0}, 57, false, "Skateboard2.png", Point(0.5f, 0.2f), 0},
                             {"left wheel", left, {-3.4f, -1.1f}, 57, false, "Skateboard1.png", Point(0.5f, 0.5f), 0},
                             {"right wheel", right, {2.6f, -1.1f}, 57, false, "Skateboard1.png", Point(0.5f, 0.5f), 0}});
    gadgetBodiesExpectShapes(deck, {{{0, 0}, 4.2f, 0.3f, {700, 0.2f, 0.001f, false}}});
    for (b2Body* w : {left, right}) gadgetBodiesExpectShapes(w, {{{0, 0}, 0.8f, 0.8f, {150, 0.2f, 0.001f, false}}});
    GadgetBodiesJoint leftWeld{e_weldJoint, "left wheel", left, {0, 0.8f}, "deck", deck, {-2.6f, -0.3f}};
    GadgetBodiesJoint rightWeld{e_weldJoint, "right wheel", right, {0, 0.8f}, "deck", deck, {1.8f, -0.3f}};
    leftWeld.collide = rightWeld.collide = true;
    gadgetBodiesExpectJoints({leftWeld, rightWeld});
}

// ---- the Mars rover ---------------------------------------------------------------------------

// Its joints: where each joins its two bodies, the springs' stiffness, and the locked servos.
TEST_F(GadgetBodiesVehicleTest, TheRoversJointsJoinTheirBodiesAtTheirAnchors) {
    putControllerOnLayer<HXObjectCreateController>(layer, controller, Dictionary::create({{"InfoDictionary", Value("MarsRover")}}).get());
    up(down(1, b2Vec2(5, 15)));
    HXMarsRover* r = nullptr;
    for (const auto& o : registry()->gameObjects())
        if (auto* m = dynamic_cast<HXMarsRover*>(o.get())) r = m;
    ASSERT_TRUE(r);
    const auto j = [&](b2JointType type, const char* a, b2Vec2 anchorA, const char* b, b2Vec2 anchorB, float hz, bool locked) {
        return GadgetBodiesJoint{type, a, r->body(a), anchorA, b, r->body(b), anchorB, hz, hz > 0 ? 0.8f : 0, locked};
    };
    gadgetBodiesExpectJoints({
        j(e_revoluteJoint, "wheelCentr", {0, 0}, "suspensionSmall", {-1.58f, -0.8f}, 0, false),
        j(e_revoluteJoint, "wheelRight", {0, 0}, "suspensionSmall", {1.58f, -0.8f}, 0, false),
        j(e_revoluteJoint, "wheelLeft", {0, 0}, "suspensionBig", {-2.5f, -2.0f}, 0, false),
        j(e_weldJoint, "suspensionBig", {2.72f, -0.78f}, "suspensionSmall", {0, 0.5f}, 10, false),
        j(e_weldJoint, "objBody", {-0.34f, 0.16f}, "suspensionBig", {0.55f, 1.8f}, 10, false),
        j(e_revoluteJoint, "laserJoint1", {0.7f, 0.2f}, "objBody", {-3.5f, -0.34f}, 0, true),
        j(e_revoluteJoint, "laserJoint1", {-0.7f, -0.2f}, "laserJoint2", {0, -0.8f}, 0, true),
        j(e_revoluteJoint, "laser", {0, 0}, "laserJoint2", {0, 0.6f}, 0, true),
        j(e_weldJoint, "pistolJoint", {0, -1.0f}, "objBody", {-2.0f, 0.08f}, 15, false),
        j(e_revoluteJoint, "pistol", {0, 0}, "pistolJoint", {0, 1.0f}, 0, true),
    });
}

}  // namespace
