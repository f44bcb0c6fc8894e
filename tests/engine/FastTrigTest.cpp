#include <gtest/gtest.h>

#include <cmath>

#include "engine/QKFastTrig.h"

namespace {
constexpr float kTenth = 0.0017453292f;  // a tenth of a degree in radians

TEST(FastTrig, IndicesAreTruncatedAndNegativeAnglesCountDownFromTheLastEntry) {
    struct Case {
        float angle;
        int index;
    } cases[] = {
        {0.0f, 0},
        {-0.0f, 3599},                            // the sign bit decides, not the value
        {2 * static_cast<float>(M_PI), 0},        // a full turn wraps
        {0.05f * 0.017453292f, 0},                // half a step: truncated, not rounded
        {1.5f * kTenth, 1},
        {90 * 0.017453292f, 900},
        {-1.5f * kTenth, 3598},
        {-2 * static_cast<float>(M_PI), 3599},
        {NAN, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(qkFastTrigIndex(c.angle), c.index) << "angle " << c.angle;
    for (float huge : {1e12f, -1e12f, INFINITY, -INFINITY}) {  // too large to convert: still an entry
        EXPECT_GE(qkFastTrigIndex(huge), 0) << huge;
        EXPECT_LT(qkFastTrigIndex(huge), 3600) << huge;
    }

    EXPECT_NEAR(qkFastSin(-0.0f), -0.0017453f, 1e-6f);
    EXPECT_FLOAT_EQ(qkFastSin(2 * static_cast<float>(M_PI)), 0.0f);
    EXPECT_FLOAT_EQ(qkFastCos(0.0f), 1.0f);
    EXPECT_NEAR(qkFastSin(30 * 0.017453292f), 0.5f, 2e-3f);
}

TEST(FastTrig, InitKeepsExistingTablesAndLookupsWorkAfterFree) {
    qkFastTrigInit();
    const float* first = qkFastSinTable();
    ASSERT_NE(first, nullptr);
    qkFastTrigInit();
    EXPECT_EQ(qkFastSinTable(), first);
    EXPECT_FLOAT_EQ(first[900], std::sin(900 * kTenth));

    qkFastTrigFree();
    EXPECT_EQ(qkFastSinTable(), nullptr);
    EXPECT_FLOAT_EQ(qkFastCos(0.0f), 1.0f);  // rebuilt on demand rather than read from nothing
    EXPECT_NE(qkFastSinTable(), nullptr);
}

void expectTransform(const AffineTransform& t, const AffineTransform& e) {
    EXPECT_NEAR(t.a, e.a, 1e-5f);
    EXPECT_NEAR(t.b, e.b, 1e-5f);
    EXPECT_NEAR(t.c, e.c, 1e-5f);
    EXPECT_NEAR(t.d, e.d, 1e-5f);
    EXPECT_NEAR(t.tx, e.tx, 1e-4f);
    EXPECT_NEAR(t.ty, e.ty, 1e-4f);
}

TEST(AffineHelpers, ActOnPointsInTheOrderOfTheirCalls) {
    // Translate, rotate, scale: a point is scaled first, then rotated, then moved.
    AffineTransform t;
    qkAffineTranslate(t, 10, 20);
    qkAffineRotateFast(t, -static_cast<float>(M_PI) / 2);  // a quarter turn clockwise
    qkAffineScale(t, 2, 3);
    const Point p = t.apply(Point(1, 1));
    EXPECT_NEAR(p.x, 10 + 3, 2e-2f);
    EXPECT_NEAR(p.y, 20 - 2, 2e-2f);

    // A translation after a scale is scaled with it.
    AffineTransform s = AffineTransform::make(2, 0, 0, 4, 1, 1);
    qkAffineTranslate(s, 1, 1);
    expectTransform(s, AffineTransform::make(2, 0, 0, 4, 3, 5));

    const AffineTransform a = AffineTransform::make(1, 0, 0, 1, 5, 0);
    const AffineTransform b = AffineTransform::make(0, 1, -1, 0, 0, 0);
    AffineTransform into = b;
    qkAffineConcatInto(a, into);  // into = a followed by b
    expectTransform(into, a.concat(b));
    AffineTransform onto = a;
    qkAffineConcat(onto, b);
    expectTransform(onto, a.concat(b));
    EXPECT_NEAR(into.apply(Point(0, 0)).y, 5, 1e-5f);  // moved first, then turned
}
}  // namespace
