/*
 * Loads shape files into a TzoShapeCache, puts the named shapes on Box2D bodies and checks the
 * fixtures that come out. Each test starts with TestShapes.plist in a fresh cache; some load a
 * second file over it. bodyWith() makes the body and asks the cache for its fixtures, and
 * fixtures() and hasVertex() read them back in the body's local coordinates. The cases cover
 * units, scaling and mirroring, shared properties, replaced shapes, bad input, and fixtures asked
 * for while the world is stepping.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestSupport.h"
#include "core/TzoShapeCache.h"
#include "platform/Log.h"

namespace {

struct ShapeCacheTest : PhysicsWorldTest {
    Ptr<TzoShapeCache> cache = make<TzoShapeCache>();
    void SetUp() override {
        PhysicsWorldTest::SetUp();
        // A failed ASSERT in SetUp keeps the test body from running, so the tests may rely on the
        // file's shapes.
        ASSERT_TRUE(cache->addShapesWithFile(GRUMBO_TEST_DATA "/TestShapes.plist"));
    }
    // An unknown shape name still gives a body, only without fixtures.
    b2Body* bodyWith(const std::string& shape, b2Vec2 scale = {1, 1}, b2Vec2 shift = {0, 0}, void* data = nullptr) {
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.position.Set(10, 10);
        b2Body* b = physics->createBody(bd);
        cache->addFixturesToBodyForShapeNameWithScaleVectorWithShiftVectorAndFixtureData(b, shape, scale, shift, data);
        return b;
    }
    static std::vector<const b2Fixture*> fixtures(const b2Body* b) {
        std::vector<const b2Fixture*> out;
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) out.insert(out.begin(), f);
        return out;  // in creation order (the body lists its newest first)
    }
    // Valid for polygon fixtures only, as the cast is unchecked. It looks at all vertices because
    // Box2D may reorder them, and accepts a distance below 1e-4 m (1e-8 squared).
    static bool hasVertex(const b2Fixture* f, b2Vec2 v) {
        const auto* p = static_cast<const b2PolygonShape*>(f->GetShape());
        for (int32 i = 0; i < p->m_count; ++i)
            if (b2DistanceSquared(p->m_vertices[i], v) < 1e-8f) return true;
        return false;
    }
};

}  // namespace

TEST_F(ShapeCacheTest, ConvertsFileUnitsToMetres) {
    b2Body* wedge = bodyWith("wedge");
    auto fs = fixtures(wedge);
    ASSERT_EQ(fs.size(), 1u);
    EXPECT_TRUE(hasVertex(fs[0], {2, 1}));  // {64, 32} at 32 units per metre
    EXPECT_FLOAT_EQ(fs[0]->GetShape()->m_radius, b2_polygonRadius);
    EXPECT_EQ(cache->anchorPointForShape("crate"), Point(0.5f, 0.5f));
    EXPECT_EQ(cache->anchorPointForShape("nothing"), Point(0, 0));

    // The radius follows the x scale: 0.5 * 2 = 1, not 0.5 * 3. The centre is 1 + 1 = 2; scaled as
    // well it would be 3.
    b2Body* ball = bodyWith("ball", {2, 3}, {1, 0});
    auto bs = fixtures(ball);
    ASSERT_EQ(bs.size(), 1u);
    const auto* c = static_cast<const b2CircleShape*>(bs[0]->GetShape());
    EXPECT_FLOAT_EQ(c->m_radius, 1.0f);  // 0.5 m scaled by 2
    EXPECT_FLOAT_EQ(c->m_p.x, 2.0f);     // centre (1, 0) shifted, not scaled
    EXPECT_FLOAT_EQ(c->m_p.y, 0.0f);

    b2Body* ten = bodyWith("tenPoints");
    // Ten points are cut to eight, Box2D's limit for one polygon.
    EXPECT_EQ(static_cast<const b2PolygonShape*>(fixtures(ten)[0]->GetShape())->m_count, 8);
}

TEST_F(ShapeCacheTest, EveryPolygonOfAFixtureSharesItsProperties) {
    int tag = 0;
    b2Body* b = bodyWith("twoPieces", {1, 1}, {0, 0}, &tag);
    auto fs = fixtures(b);
    ASSERT_EQ(fs.size(), 2u);
    for (const b2Fixture* f : fs) {
        EXPECT_FLOAT_EQ(f->GetDensity(), 3);
        EXPECT_FLOAT_EQ(f->GetFriction(), 0.4f);
        EXPECT_FLOAT_EQ(f->GetRestitution(), 0.25f);
        EXPECT_TRUE(f->IsSensor());
        EXPECT_EQ(f->GetFilterData().categoryBits, 2);
        EXPECT_EQ(f->GetFilterData().maskBits, 5);
        EXPECT_EQ(f->GetFilterData().groupIndex, -3);
        EXPECT_EQ(b2GetUserData<int>(f), &tag);
    }
    EXPECT_EQ(static_cast<const b2PolygonShape*>(fs[0]->GetShape())->m_count, 4);  // file order kept
    EXPECT_EQ(static_cast<const b2PolygonShape*>(fs[1]->GetShape())->m_count, 3);
    EXPECT_EQ(cache->shapeNamed("twoPieces")->fixtures->callbackData, 7);
    // Circles and polygons of one shape, an unknown fixture type skipped.
    EXPECT_EQ(fixtures(bodyWith("mixed")).size(), 2u);
}

TEST_F(ShapeCacheTest, MirroredShapeStaysConvex) {
    // A negative x scale turns the winding round, and Box2D needs counter-clockwise polygons, so
    // the order has to be turned back.
    b2Body* b = bodyWith("arrowhead", {-1, 1});
    const auto* p = static_cast<const b2PolygonShape*>(fixtures(b)[0]->GetShape());
    ASSERT_EQ(p->m_count, 3);
    EXPECT_TRUE(hasVertex(fixtures(b)[0], {-2, 0}));
    EXPECT_TRUE(hasVertex(fixtures(b)[0], {-0.5f, 1}));
    for (int32 i = 0; i < 3; ++i) {
        const b2Vec2 e1 = p->m_vertices[(i + 1) % 3] - p->m_vertices[i];
        const b2Vec2 e2 = p->m_vertices[(i + 2) % 3] - p->m_vertices[(i + 1) % 3];
        // A positive cross product of neighbouring edges at all three corners means the triangle
        // is counter-clockwise.
        EXPECT_GT(b2Cross(e1, e2), 0.0f);
    }
    EXPECT_GT(b->GetMass(), 0.0f);
}

TEST_F(ShapeCacheTest, ALaterFileReplacesAShape) {
    // Each file brings its own units per metre, which apply to its own shapes: "crate" now uses
    // 10, while "wedge" stays as the first file defined it.
    ASSERT_TRUE(cache->addShapesWithFile(GRUMBO_TEST_DATA "/MoreShapes.plist"));
    b2Body* b = bodyWith("crate");
    EXPECT_TRUE(hasVertex(fixtures(b)[0], {1, 1}));  // {10, 10} at 10 units per metre
    EXPECT_EQ(cache->anchorPointForShape("crate"), Point(0, 0));
    EXPECT_NE(cache->shapeNamed("wedge"), nullptr);  // the others stay
}

TEST_F(ShapeCacheTest, BadFilesAndNamesAddNothingAndDoNotAbort) {
    LogCapture log;
    EXPECT_FALSE(cache->addShapesWithFile(GRUMBO_TEST_DATA "/NoSuchShapes.plist"));
    EXPECT_TRUE(log.contains("NoSuchShapes.plist"));
    b2Body* none = bodyWith("nothing");
    EXPECT_EQ(none->GetFixtureList(), nullptr);

    ASSERT_TRUE(cache->addShapesWithFile(GRUMBO_TEST_DATA "/BrokenShapes.plist"));
    EXPECT_TRUE(log.contains("ptm_ratio"));
    EXPECT_TRUE(log.contains("has no area"));
    // Each degenerate polygon became the 2 m box and the body simulates.
    b2Body* sliver = bodyWith("sliver");
    auto fs = fixtures(sliver);
    ASSERT_EQ(fs.size(), 3u);
    for (const b2Fixture* f : fs) {
        b2AABB box = f->GetAABB(0);
        // The box is 2 m wide, and Box2D adds the polygon radius on both sides.
        EXPECT_NEAR(box.upperBound.x - box.lowerBound.x, 2.0f + 2 * b2_polygonRadius, 1e-4f);
    }
    b2Body* noCircle = bodyWith("noCircle");
    ASSERT_NE(noCircle->GetFixtureList(), nullptr);
    EXPECT_EQ(noCircle->GetFixtureList()->GetShape()->m_radius, 0.0f);
    steps(30);
    // Broken geometry would show up as a NaN position after some steps.
    EXPECT_TRUE(std::isfinite(sliver->GetPosition().y));
}

TEST_F(ShapeCacheTest, FixturesAskedForInsideTheStepComeRightAfterIt) {
    struct Adder : public Object, public HXCollisionHandlerDelegate {
        TzoShapeCache* cache = nullptr;
        b2Body* target = nullptr;
        void handleBeginContact(b2Contact*) override {
            // Runs inside the world's step, when Box2D is locked and allows no new fixtures, so
            // the cache's request has to wait until the step ends. Clearing target makes this
            // happen once and ends the loop below.
            if (target) cache->addFixturesToBodyForShapeName(target, "ball");
            target = nullptr;
        }
    };
    auto adder = make<Adder>();
    adder->cache = cache.get();
    b2Body* faller = box({10, 3});  // 0.6 m above the ground: lands within a second
    b2Body* target = box({20, 10}, 0.5f, b2_staticBody);
    adder->target = target;
    GameObjectData data(kGameObjectDataTypeObject);
    data.setHandler(adder.get());
    HXSetBodyData(faller, &data);
    for (int i = 0; i < 60 && adder->target; ++i) steps(1);
    EXPECT_EQ(adder->target, nullptr);
    // Checked with no further step: the ball is there as soon as the step with the contact
    // returns.
    EXPECT_EQ(fixtures(target).size(), 2u);  // its box and the ball
    // data is a local and goes before the world is torn down, so the body must let go of it first.
    HXSetBodyData(faller, nullptr);
}
