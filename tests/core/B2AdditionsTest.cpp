/*
 * Checks the helpers laid over Box2D: building polygons from unsuitable points, cloning shapes
 * with a scale and shift, point and overlap tests, ray casts, and joints described by frequency
 * and damping ratio. The shape tests work on loose shapes, while those on WorldFixture put bodies
 * into a world of their own. That world has no gravity, so bodies move only through the velocities
 * and joints a test gives them. Polygons are judged by their corners and turning direction, not by
 * vertex order, since building a hull may reorder the points.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/b2Additions.h"
#include "core/b2ShapeWorldCache.h"

namespace {

// Counter-clockwise and convex: every turn is to the left.
bool convexCCW(const b2PolygonShape& s) {
    for (int32 i = 0; i < s.m_count; ++i) {
        // The indices wrap round, so the corners at the end are checked too: in a triangle i = 2
        // takes vertices 2, 0 and 1.
        const b2Vec2 a = s.m_vertices[i], b = s.m_vertices[(i + 1) % s.m_count], c = s.m_vertices[(i + 2) % s.m_count];
        // The cross product of two successive edges is positive for a left turn. Edges (2, 0) and
        // (-1.5, 1) give 2 * 1 - 0 * -1.5 = 2. Zero means a straight corner, which fails as well.
        if (b2Cross(b - a, c - b) <= 0.0f) return false;
    }
    return true;
}

// Compares squared distances, so 1e-10 stands for 1e-5 in length, enough to absorb rounding. The
// position of the vertex in the list does not matter.
bool hasVertex(const b2PolygonShape& s, b2Vec2 v) {
    for (int32 i = 0; i < s.m_count; ++i)
        if (b2DistanceSquared(s.m_vertices[i], v) < 1e-10f) return true;
    return false;
}

// The unit box has half extents of 1, so it measures 2 by 2. This is the shape that replaces input
// no polygon can be built from.
bool isUnitBox(const b2PolygonShape& s) {
    return s.m_count == 4 && hasVertex(s, {-1, -1}) && hasVertex(s, {1, 1}) && s.m_centroid.LengthSquared() == 0.0f &&
           !b2PolygonShapeIsCustomShape(s);
}

struct WorldFixture : ::testing::Test {
    b2World world{b2Vec2(0, 0)};
    b2Body* addBody(b2BodyType type, b2Vec2 pos, const b2Shape& shape) {
        b2BodyDef bd;
        bd.type = type;
        bd.position = pos;
        b2Body* b = world.CreateBody(&bd);
        // CreateFixture clones the shape, so callers may pass a local one. The density of 1 gives
        // dynamic bodies a mass, which the joint tests need.
        b->CreateFixture(&shape, 1.0f);
        return b;
    }
};

}  // namespace

// A Box2D polygon holds eight vertices by default, so further points are dropped before the hull
// is built. The first eight lie on the unit circle, 45 degrees apart; the last two lie far outside
// and would show up as corners.
TEST(B2Polygon, HullOfTheFirstEightPoints) {
    b2Vec2 pts[10];
    for (int i = 0; i < 8; ++i) pts[i].Set(std::cos(2 * b2_pi * i / 8), std::sin(2 * b2_pi * i / 8));
    pts[8].Set(10, 0);  // would change the hull if it were taken
    pts[9].Set(0, 10);
    b2PolygonShape s;
    EXPECT_TRUE(b2PolygonShapeSet(s, pts, 10));
    EXPECT_EQ(s.m_count, 8);
    EXPECT_FALSE(hasVertex(s, {10, 0}));
    EXPECT_TRUE(convexCCW(s));
    EXPECT_TRUE(b2PolygonShapeIsCustomShape(s));
    // The hull starts at the point of largest x.
    EXPECT_NEAR(s.m_vertices[0].x, 1.0f, 1e-6f);
}

TEST(B2Polygon, DegenerateInputBecomesTheUnitBoxWithoutAbort) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each case leaves no area to build on. In the coincident one the points are about 0.001
    // apart, less than the distance at which Box2D welds vertices, so they collapse into one.
    struct Case {
        const char* what;
        std::vector<b2Vec2> pts;
    } cases[] = {
        {"two points", {{0, 0}, {1, 0}}},
        {"collinear", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {"coincident", {{1, 1}, {1.001f, 1}, {1, 1.001f}}},
        {"not finite", {{0, 0}, {1, 0}, {nan, 1}}},
        {"no points", {}},
    };
    for (const Case& c : cases) {
        b2PolygonShape s;
        // For the case without points data() may be null, so the count has to be checked before a
        // point is read.
        EXPECT_FALSE(b2PolygonShapeSet(s, c.pts.data(), static_cast<int32>(c.pts.size()))) << c.what;
        EXPECT_TRUE(isUnitBox(s)) << c.what;
    }
}

TEST(B2Polygon, BoxWithCorners) {
    b2PolygonShape s;
    // Corners (1, 2) and (5, 4) give the centre (3, 3) and half extents of 2 and 1.
    b2PolygonShapeSetAsBoxWithCorners(s, {1, 2}, {5, 4});
    // A box along the axes does not count as custom even away from the origin; the turned one
    // below does.
    EXPECT_FALSE(b2PolygonShapeIsCustomShape(s));
    EXPECT_NEAR(s.m_centroid.x, 3, 1e-6);
    EXPECT_NEAR(s.m_centroid.y, 3, 1e-6);
    EXPECT_TRUE(hasVertex(s, {1, 2}) && hasVertex(s, {5, 4}));
    // Corners the other way round span the same box; a flat box gets the slop.
    b2PolygonShape r;
    b2PolygonShapeSetAsBoxWithCorners(r, {5, 4}, {1, 2});
    EXPECT_TRUE(hasVertex(r, {1, 2}) && hasVertex(r, {5, 4}));
    b2PolygonShape flat;
    b2PolygonShapeSetAsBoxWithCorners(flat, {0, 0}, {2, 0});
    b2MassData md;
    flat.ComputeMass(&md, 1.0f);  // would assert on a box without area
    EXPECT_GT(md.mass, 0.0f);
    // A turned box is a custom shape.
    b2PolygonShape turned;
    turned.SetAsBox(1, 1, {0, 0}, 0.3f);
    EXPECT_TRUE(b2PolygonShapeIsCustomShape(turned));
}

TEST(B2Shape, ScaledAndShiftedClones) {
    b2BlockAllocator alloc;
    b2CircleShape c;
    c.m_radius = 0.5f;
    c.m_p.Set(1, 1);
    // The clone's memory comes from alloc and has to go back to the same allocator through
    // b2ShapeFreeClone().
    auto* cc = static_cast<b2CircleShape*>(b2ShapeCloneWithScaleAndShift(&c, &alloc, {2, 3}, {1, 0}));
    // A circle has one radius, so only the x scale applies: 0.5 * 2 = 1, where the y scale of 3
    // would give 1.5. The centre moves from (1, 1) by (1, 0) to (2, 1).
    EXPECT_FLOAT_EQ(cc->m_radius, 1.0f);
    EXPECT_FLOAT_EQ(cc->m_p.x, 2.0f);  // shifted, not scaled
    EXPECT_FLOAT_EQ(cc->m_p.y, 1.0f);
    b2ShapeFreeClone(cc, &alloc);

    const b2Vec2 tri[3] = {{0, 0}, {2, 0}, {0.5f, 1}};
    b2PolygonShape p;
    ASSERT_TRUE(b2PolygonShapeSet(p, tri, 3));
    // Negating x turns (2, 0) into (-2, 0), and the shift then makes it (-2, 2). Mirroring
    // reverses the winding, so scaling the vertices in place would leave a clockwise polygon,
    // which Box2D cannot use.
    auto* m = static_cast<b2PolygonShape*>(b2ShapeCloneWithScaleAndShift(&p, &alloc, {-1, 1}, {0, 2}));
    EXPECT_EQ(m->m_count, 3);
    EXPECT_TRUE(convexCCW(*m));  // mirrored, rebuilt, still counter-clockwise
    EXPECT_TRUE(hasVertex(*m, {-2, 2}) && hasVertex(*m, {-0.5f, 3}) && hasVertex(*m, {0, 2}));
    b2MassData md;
    m->ComputeMass(&md, 1);
    // The triangle has base 2 and height 1, so its area is 1 and so is its mass at density 1.
    // Mirroring must not turn that negative.
    EXPECT_NEAR(md.mass, 1.0f, 1e-5);
    b2ShapeFreeClone(m, &alloc);

    // Scaled to nothing: the unit box stands in rather than an abort.
    auto* flat = static_cast<b2PolygonShape*>(b2ShapeCloneWithScaleAndShift(&p, &alloc, {0, 1}, {0, 0}));
    // An x scale of 0 puts all three corners on the line x = 0, the collinear case again.
    EXPECT_TRUE(isUnitBox(*flat));
    b2ShapeFreeClone(flat, &alloc);
}

TEST_F(WorldFixture, PointTestsFollowSetTransformAndTheCache) {
    b2PolygonShape tri;
    const b2Vec2 v[3] = {{-1, -1}, {1, -1}, {0, 1}};
    b2PolygonShapeSet(tri, v, 3);
    b2Body* body = addBody(b2_dynamicBody, {0, 0}, tri);
    b2ShapeWorldCache cache;
    const b2Shape* shape = body->GetFixtureList()->GetShape();
    EXPECT_TRUE(b2BodyTestPoint(body, {0, 0}));
    // The first query fills the cache for this shape and transform, which the flag on the next
    // line confirms.
    EXPECT_TRUE(cache.TestPoint(shape, body->GetTransform(), {0, 0}));
    EXPECT_TRUE(cache.m_isPrebuilt);

    body->SetTransform({10, 0}, 0);
    EXPECT_FALSE(b2BodyTestPoint(body, {0, 0}));
    EXPECT_TRUE(b2BodyTestPoint(body, {10, 0}));
    // Asked before the next TestPoint(), which brings the cache up to date and would hide that the
    // move made it stale.
    EXPECT_FALSE(cache.IsValidFor(shape, body->GetTransform()));
    EXPECT_FALSE(cache.TestPoint(shape, body->GetTransform(), {0, 0}));
    EXPECT_TRUE(cache.TestPoint(shape, body->GetTransform(), {10, 0}));

    // A box never uses the world copies; a circle does.
    b2PolygonShape box;
    box.SetAsBox(1, 1);
    b2ShapeWorldCache boxCache;
    EXPECT_TRUE(boxCache.TestPoint(&box, b2Transform(b2Vec2(5, 5), b2Rot(0)), {6, 6}));  // edge included
    EXPECT_FALSE(boxCache.m_isPrebuilt);
    b2CircleShape circle;
    circle.m_radius = 1;
    b2ShapeWorldCache circleCache;
    // (5, 6) lies exactly one radius from the centre and counts as inside; 0.01 further is
    // outside.
    EXPECT_TRUE(circleCache.TestPoint(&circle, b2Transform(b2Vec2(5, 5), b2Rot(0)), {5, 6}));
    EXPECT_FALSE(circleCache.TestPoint(&circle, b2Transform(b2Vec2(5, 5), b2Rot(0)), {5, 6.01f}));
}

TEST_F(WorldFixture, FixtureAtPointNeedsTheShapeNotJustTheBox) {
    b2PolygonShape box;
    box.SetAsBox(1, 1);
    b2Body* body = addBody(b2_staticBody, {0, 0}, box);
    EXPECT_EQ(b2WorldGetFixtureAtPoint(&world, {0.5f, 0.5f}), body->GetFixtureList());
    // Box2D pads its broad-phase boxes by 0.1, so a query at this point still finds the fixture.
    // The test against the shape itself has to reject it.
    EXPECT_EQ(b2WorldGetFixtureAtPoint(&world, {1.05f, 0}), nullptr);  // within 0.1 m of the box, outside it
    EXPECT_EQ(b2WorldGetFixtureAtPoint(&world, {5, 5}), nullptr);
}

TEST_F(WorldFixture, BodyWideOperations) {
    b2PolygonShape box;
    box.SetAsBox(1, 1);
    b2Body* body = addBody(b2_dynamicBody, {0, 0}, box);
    // A second fixture, so the loop below shows that the setters reach the whole body and not just
    // the head of its list.
    body->CreateFixture(&box, 1.0f);
    b2BodySetSensor(body, true);
    b2BodySetFriction(body, 0.9f);
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        EXPECT_TRUE(f->IsSensor());
        EXPECT_FLOAT_EQ(f->GetFriction(), 0.9f);
    }
    b2AABB touching;
    // This box shares just the edge x = 1 with the body, and touching counts as overlap. The other
    // one starts at 1.5, beyond the padding of 0.1 as well.
    touching.lowerBound.Set(1, -1);
    touching.upperBound.Set(2, 1);
    EXPECT_TRUE(b2BodyTestOverlap(body, touching));
    b2AABB apart;
    apart.lowerBound.Set(1.5f, -1);
    apart.upperBound.Set(2, 1);
    EXPECT_FALSE(b2BodyTestOverlap(body, apart));
    body->SetEnabled(false);  // no proxies: the shapes' boxes answer
    EXPECT_TRUE(b2BodyTestOverlap(body, touching));
}

TEST_F(WorldFixture, RayCastOfZeroLengthReportsNothing) {
    b2PolygonShape box;
    box.SetAsBox(1, 1);
    addBody(b2_staticBody, {0, 0}, box);
    struct Hits : b2RayCastCallback {
        int n = 0;
        float ReportFixture(b2Fixture*, const b2Vec2&, const b2Vec2&, float) override {
            ++n;
            // Returning 1 leaves the ray at its full length, so n would count further fixtures
            // too.
            return 1;
        }
    } hits;
    // Box2D asserts on a ray without length, so the wrapper must refuse it before the world sees
    // it. The infinite end point below is refused as well.
    EXPECT_FALSE(b2WorldRayCast(&world, &hits, {0, 0}, {0, 0}));
    EXPECT_FALSE(b2WorldRayCast(&world, &hits, {0, 0}, {std::numeric_limits<float>::infinity(), 0}));
    EXPECT_EQ(hits.n, 0);
    EXPECT_TRUE(b2WorldRayCast(&world, &hits, {-5, 0}, {5, 0}));
    EXPECT_EQ(hits.n, 1);
}

TEST_F(WorldFixture, SpringsFromFrequencyAndDampingRatio) {
    b2CircleShape c;
    c.m_radius = 0.5f;
    b2Body* a = addBody(b2_dynamicBody, {0, 0}, c);
    b2Body* b = addBody(b2_dynamicBody, {2, 0}, c);

    // A distance joint without frequency is a rigid rod, as the game always had it.
    b2DistanceJointDef rod;
    // The anchors are the body centres, which makes the length 2.
    rod.Initialize(a, b, a->GetPosition(), b->GetPosition());
    b2SetFrequencyAndDampingRatio(rod, 0, 0);
    EXPECT_FLOAT_EQ(rod.minLength, rod.length);
    EXPECT_FLOAT_EQ(rod.maxLength, rod.length);
    b2DistanceJointDef spring = rod;
    // The copy starts with the rod's equal limits, so the helper also has to move them apart, or
    // the spring could not stretch.
    b2SetFrequencyAndDampingRatio(spring, 4, 0.5f);
    EXPECT_GT(spring.stiffness, 0);
    EXPECT_GT(spring.damping, 0);
    EXPECT_LT(spring.minLength, spring.maxLength);

    auto* joint = static_cast<b2DistanceJoint*>(world.CreateJoint(&rod));
    b->SetLinearVelocity({5, 0});
    // Half a second at 5 m/s would carry b 2.5 m away if it were free. The rod must keep the
    // length at 2 within 0.02.
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 60, 10, 3);
    EXPECT_NEAR(joint->GetCurrentLength(), 2.0f, 0.02f);
    b2SetFrequencyAndDampingRatio(joint, 0, 0);  // already rigid: stays at its length
    EXPECT_FLOAT_EQ(joint->GetMinLength(), joint->GetMaxLength());

    // The drag joint pulls: with the library's zero default it would not.
    b2MouseJointDef md;
    // The bodies are set before the helper runs, because stiffness is worked out from their masses
    // as well as the frequency.
    md.bodyA = a;
    md.bodyB = b;
    b2SetFrequencyAndDampingRatio(md, 5, 0.7f);
    EXPECT_GT(md.stiffness, 0);
    b2WeldJointDef wd;
    wd.bodyA = a;
    wd.bodyB = b;
    // For a weld joint a stiffness of zero means rigid, so frequency 0 has to give exactly that.
    b2SetFrequencyAndDampingRatio(wd, 0, 0);
    EXPECT_EQ(wd.stiffness, 0);
    b2SetFrequencyAndDampingRatio(wd, 2, 0.3f);
    EXPECT_GT(wd.stiffness, 0);
}

TEST_F(WorldFixture, RopeJointLimitsOnlyTheMaximum) {
    b2CircleShape c;
    c.m_radius = 0.2f;
    // Static and at the origin, so b alone moves and its distance from the origin is the length of
    // the rope.
    b2Body* a = addBody(b2_staticBody, {0, 0}, c);
    b2Body* b = addBody(b2_dynamicBody, {1, 0}, c);
    b2RopeJointDef rope;
    rope.bodyA = a;
    rope.bodyB = b;
    rope.localAnchorA.SetZero();
    rope.localAnchorB.SetZero();
    rope.maxLength = 3;
    b2DistanceJointDef dj = b2DistanceJointDefFromRope(rope);
    world.CreateJoint(&dj);
    b->SetLinearVelocity({-2, 0});  // towards a: nothing holds it apart
    // One step at 2 m/s brings b from 1 to about 0.97. A rod would have held it at 1.
    world.Step(1.0f / 60, 10, 3);
    EXPECT_LT(b->GetPosition().x, 1.0f);
    // Puts b back at its start, so the outward run does not depend on the inward one.
    b->SetTransform({1, 0}, 0);
    b->SetLinearVelocity({20, 0});  // away: held at 3 m
    // A free body would be at 21 m after this second. The extra 0.02 allows for the slack of the
    // solver.
    for (int i = 0; i < 60; ++i) world.Step(1.0f / 60, 10, 3);
    EXPECT_LE(b->GetPosition().Length(), 3.02f);
}
