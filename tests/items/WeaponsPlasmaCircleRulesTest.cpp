// A plasma ring's shape, by the rules its walk follows: the first point on its radius, each step
// of the walk between 2 and 5 tenths of the radius long (the last one too), the first five steps
// turning as the wander value rises from -1 to 1, the points pulled 2.5 points in, the widths
// ramping at both ends, and each growth step pushing every point out by about half the grown
// radius, all shifted towards the middle point.
#include <gtest/gtest.h>

#include <cmath>

#include "items/weapons/HXPlasmaCircle.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

using PlasmaCircleRulesTest = ItemsTest;

float plasmaCircleAngleOf(b2Vec2 v) { return std::atan2(v.y, v.x); }
// The difference of two angles, within (-pi, pi].
float plasmaCircleTurn(float a, float b) { return std::remainder(a - b, 2 * b2_pi); }

}  // namespace

TEST_F(PlasmaCircleRulesTest, TheWalkStartsOnTheRadiusAndStepsOutwardsThenRoundByTheWanderRule) {
    const Point centre(300, 200);
    const b2Vec2 c(centre.x, centre.y);
    const float s = qkContentScaleFactor();
    for (int ring = 0; ring < 8; ++ring) {
        SCOPED_TRACE(ring);
        Ptr<HXPlasmaCircle> r = HXPlasmaCircle::circleWithTextureNameAndPosition("Lightning_body.png", centre);
        ASSERT_TRUE(r);
        const unsigned n = r->grenadeLightingPointsCount();
        const float radius = r->radius();
        ASSERT_FLOAT_EQ(radius, 5 * s);
        const cppArray<b2Vec2> p = r->getStartPoints();
        ASSERT_EQ(p.count, n);
        EXPECT_NEAR((p.arr[0] - c).Length(), radius, 1e-3f) << "the first point on the radius";
        for (unsigned i = 1; i < n; ++i) {
            const float step = (p.arr[i] - p.arr[i - 1]).Length();
            EXPECT_GE(step, 2 * radius / 50 * 10 - 1e-3f) << "step " << i;
            EXPECT_LT(step, 2 * radius / 50 * 25 + 1e-3f) << "step " << i;
        }
        // The wander value is -1, -0.5, 0, 0.5 and 1 for the first five steps.
        for (unsigned i = 1; i <= 5; ++i) {
            const float x = -1 + 0.5f * static_cast<float>(i - 1);
            const float want = plasmaCircleAngleOf(p.arr[i - 1] - c) + b2_pi / 2 - 0.1f + std::asin(x);
            EXPECT_NEAR(plasmaCircleTurn(plasmaCircleAngleOf(p.arr[i] - p.arr[i - 1]), want), 0, 1e-3f) << "step " << i;
        }
        // Pulled in: every point 2.5 points nearer the middle, along its own spoke.
        const cppArray<b2Vec2> in = r->getPreStartPoints();
        ASSERT_EQ(in.count, n);
        for (unsigned i = 0; i < n; ++i) {
            EXPECT_NEAR((in.arr[i] - c).Length(), (p.arr[i] - c).Length() - 2.5f * s, 1e-3f) << "point " << i;
            EXPECT_NEAR(plasmaCircleTurn(plasmaCircleAngleOf(in.arr[i] - c), plasmaCircleAngleOf(p.arr[i] - c)), 0, 1e-3f);
        }
    }
}

TEST_F(PlasmaCircleRulesTest, TheWidthsRampAtBothEndsAndEachGrowthPushesThePointsOut) {
    const Point centre(300, 200);
    const b2Vec2 c(centre.x, centre.y);
    Ptr<HXPlasmaCircle> r = HXPlasmaCircle::circleWithTextureNameAndPosition("Lightning_body.png", centre);
    ASSERT_TRUE(r);
    const unsigned n = r->grenadeLightingPointsCount();
    const float edge = 0.2f * static_cast<float>(n);
    const cppArray<float> w = r->getScales();
    ASSERT_EQ(w.count, n);
    for (unsigned i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        const float fi = static_cast<float>(i);
        if (fi <= edge) EXPECT_NEAR(w.arr[i], fi * 0.5f / edge, 1e-5f) << "rising from the first end";
        else if (fi >= 0.8f * static_cast<float>(n)) EXPECT_NEAR(w.arr[i], static_cast<float>(n - 1 - i) * 0.5f / edge, 1e-5f) << "falling to the last";
        else {
            EXPECT_GE(w.arr[i], 0.1f);
            EXPECT_LT(w.arr[i], 0.5f);
        }
    }
    // One growth step: the radius grows by a twentieth of its rate; each point moves out along
    // its spoke (turned by at most 0.1 rad) by half the radius, give or take 2 points, plus the
    // shift towards the middle point.
    const cppArray<b2Vec2> base = r->startPoints();
    const float before = r->radius();
    const cppArray<b2Vec2> q = r->getPoints();
    ASSERT_EQ(q.count, n);
    EXPECT_NEAR(r->radius(), before + 0.05f * r->radiusMultiplier(), 1e-3f);
    const float half = r->radius() * 0.5f;
    b2Vec2 toMiddle = base.arr[n / 2] - c;
    toMiddle.Normalize();
    const b2Vec2 shift = half * 0.5f * toMiddle;
    for (unsigned i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        const b2Vec2 out = q.arr[i] - base.arr[i] - shift;
        EXPECT_GE(out.Length(), half - 2 - 1e-3f);
        EXPECT_LE(out.Length(), half + 2 + 1e-3f);
        EXPECT_LE(std::fabs(plasmaCircleTurn(plasmaCircleAngleOf(out), plasmaCircleAngleOf(base.arr[i] - c))), 0.1f + 1e-4f);
    }
}
