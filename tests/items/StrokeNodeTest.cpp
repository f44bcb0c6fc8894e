// The stroke ribbon: the strip's geometry (widths, mitres, texture run, path queries,
// Bezier paths) and a right-angle corner read back from an off-screen surface.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "items/framework/HXStrokeNode.h"
#include "items/framework/HXStrokeNodeMoveToAction.h"
#include "items/framework/HXStrokeNodeScaleToAction.h"
#include "tests/engine/GLTestContext.h"
#include "tests/engine/ParticleTestSupport.h"

namespace {
// Builds textured ribbons from lists of path points and compares the results with hand-worked
// numbers; one case is also drawn and read back pixel by pixel. The fixture opens an off-screen
// context and paints a white texture, and each test makes its own strokes from it. Points go in
// through updateVertices or its Bezier variant and come back through the stroke's vertices,
// normals, lengths and points. The last tests let actions drive the points and widths, where
// startWithTarget has to come before update.
constexpr qkColor4B kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

cppArray<b2Vec2> path(std::initializer_list<b2Vec2> points) {
    cppArray<b2Vec2> a;
    for (const b2Vec2& p : points) a.append(p);
    return a;
}

// Point n of a path owns vertices 2n and 2n + 1, so i must stay below twice the point count.
b2Vec2 vertex(const HXStrokeNode& s, unsigned i) {
    const qkVertex3F& v = s.vertices()[i].vertices;
    return b2Vec2(v.x, v.y);
}

class StrokeNodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal assertion in SetUp makes GoogleTest skip the test body, so the tests can use the
        // context and texture without checking them again.
        ASSERT_TRUE(gl.ok()) << gl.error();
        // 16 × 8: half width 4, the texture repeats every 16 points.
        texture = paintedTexture(16, 8, [](int, int) { return kWhite; });
        ASSERT_TRUE(texture);
    }
    Ptr<HXStrokeNode> stroke(unsigned n) { return HXStrokeNode::strokeNodeWithTextureAndSegmentsCount(texture.get(), n); }
    // Declared before the texture so that it is constructed first and destroyed last: the texture
    // is released while the context still exists.
    GLTestContext gl;
    Ptr<QKTexture2D> texture;
};
}  // namespace

TEST_F(StrokeNodeTest, AStraightPathHasConstantWidthAndTheTextureRunsAlongIt) {
    auto s = stroke(5);
    ASSERT_TRUE(s);
    // The scale widens the ribbon from 8 to 12 and stretches one texture repeat from 16 to 24
    // points. That is exactly the path's length, so u runs from 0 to 1 in steps of 0.25.
    s->setTexScale(1.5f);
    s->updateVertices(path({{0, 0}, {6, 0}, {12, 0}, {18, 0}, {24, 0}}));
    for (unsigned i = 0; i < 5; ++i) {
        const b2Vec2 a = vertex(*s, 2 * i), b = vertex(*s, 2 * i + 1);
        EXPECT_NEAR((a - b).Length(), 2 * 4 * 1.5f, 1e-4) << "point " << i;
        EXPECT_NEAR(a.x, 6.0f * static_cast<float>(i), 1e-4);
        EXPECT_FLOAT_EQ(s->vertices()[2 * i].texCoords.u, 6.0f * static_cast<float>(i) / 24) << "one repeat per 16 × 1.5";
    }
    EXPECT_GT(vertex(*s, 0).y, 0) << "the first vertex of a pair on the left of the path";
}

TEST_F(StrokeNodeTest, JoinsAreMitredPinchedOnReversalsAndBoundedOnSharpTurns) {
    auto s = stroke(3);
    // The left normals of the two segments, (0, 4) and (4, 0), add up to (4, 4). That has length
    // 4√2 and carries the corner from (10, 0) to (14, 4).
    s->updateVertices(path({{0, 0}, {10, 0}, {10, -10}}));
    EXPECT_NEAR(s->pathNormals()[1].Length(), 4 * std::sqrt(2.0f), 1e-4) << "a right angle: half width × √2";
    EXPECT_NEAR(vertex(*s, 2).x, 14, 1e-4);
    EXPECT_NEAR(vertex(*s, 2).y, 4, 1e-4) << "the outer corner square to both segments";

    // The two directions cancel, so the joint normal is zero and both vertices of point 1 meet on
    // the path.
    s->updateVertices(path({{0, 0}, {10, 0}, {0, 0}}));
    EXPECT_NEAR(s->pathNormals()[1].Length(), 0, 1e-5) << "turning back on itself pinches";

    // At 3.1 radians the two unit directions sum to a vector only about 0.042 long. An unbounded
    // mitre would reach 4 / cos(1.55), about 192 points; with the factor held at 12 it is about 2.
    const float a = 3.1f;  // nearly reversing
    s->updateVertices(path({{0, 0}, {10, 0}, {10 + 10 * std::cos(a), 10 * std::sin(a)}}));
    const b2Vec2 prev(1, 0), cur(std::cos(a), std::sin(a));
    EXPECT_LE(s->pathNormals()[1].Length(), 12 * (prev + cur).Length() * 4 + 1e-4);
    EXPECT_NEAR(s->pathNormals()[1].Length(), 12 * (prev + cur).Length() * 4, 1e-3) << "the factor stops at 12";
}

TEST_F(StrokeNodeTest, RepeatedPointsAddNoLengthAndLoopedPathsMitreTheirEnds) {
    auto s = stroke(4);
    // Points 1 and 2 coincide, so the segment between them has no direction to normalise; the
    // finite check catches a division by its zero length. The running lengths are 0, 5, 5 and 9.
    s->updateVertices(path({{0, 0}, {5, 0}, {5, 0}, {9, 0}}));
    EXPECT_FLOAT_EQ(s->pathLength()[2], 5);
    EXPECT_FLOAT_EQ(s->pathLength()[3], 9);
    for (unsigned i = 0; i < 8; ++i) EXPECT_TRUE(std::isfinite(vertex(*s, i).x) && std::isfinite(vertex(*s, i).y));

    auto square = stroke(5);
    square->setLooped(true);
    // The loop is closed by repeating the first point as the last, so points 0 and 4 are both (0,
    // 0) and must get the same mitre.
    square->updateVertices(path({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}));
    // The closing corner is mitred at both of its points, so the ribbon closes without a gap.
    for (unsigned end : {0u, 4u}) EXPECT_NEAR(square->pathNormals()[end].Length(), 4 * std::sqrt(2.0f), 1e-4) << end;
    // Point 4 owns vertices 8 and 9, which have to land on 0 and 1 with the sides not swapped.
    for (unsigned side : {0u, 1u}) {
        EXPECT_NEAR(vertex(*square, 8 + side).x, vertex(*square, side).x, 1e-4);
        EXPECT_NEAR(vertex(*square, 8 + side).y, vertex(*square, side).y, 1e-4);
    }
}

TEST_F(StrokeNodeTest, OffsetWidthsAndPathQueries) {
    auto s = stroke(10);
    // The offset wraps by whole texture widths and keeps its sign: -24 drops one 16 and becomes
    // -8, not +8.
    s->setOffset(-1.5f * 16);
    EXPECT_FLOAT_EQ(s->offset(), -0.5f * 16);

    cppArray<float> widths;
    widths.append(1);
    widths.append(2);
    // Two widths over ten points cover five points each. Setting them leaves the vertices dirty,
    // and the strip checked at the end has to show the new widths.
    s->setPathScale(widths);
    for (unsigned i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(s->pathScale()[i], i < 5 ? 1 : 2) << i;
    EXPECT_TRUE(s->vertexesDirty());

    cppArray<b2Vec2> p;
    // Nine steps of 10 give a length of 90, so parameter 0.5 falls at 45, between points 4 and 5,
    // and the query has to interpolate.
    for (int i = 0; i < 10; ++i) p.append(b2Vec2(0, -10.0f * static_cast<float>(i)));
    s->updateVertices(p);
    EXPECT_EQ(s->positionAtParameter(0), Point(0, 0));
    EXPECT_EQ(s->positionAtParameter(1), Point(0, -90));
    EXPECT_NEAR(s->positionAtParameter(0.5f).y, -45, 1e-4);
    EXPECT_FLOAT_EQ(s->angleAtParameter(0), 0);
    EXPECT_NEAR(s->angleAtParameter(0.5f), 0, 1e-4) << "straight down is the engine's rotation 0";
    // Heading down, the left side is +x, so vertex 18 minus vertex 19 is positive: 2 × 4 × 2 = 16.
    EXPECT_NEAR(vertex(*s, 18).x - vertex(*s, 19).x, 2 * 4 * 2, 1e-4) << "the last point is twice as wide";
}

TEST_F(StrokeNodeTest, ABezierOfTwoControlPointsIsEvenlySpacedOnTheirLine) {
    auto s = stroke(5);
    // Two control points make the curve linear in t, so samples at 0, 0.25, 0.5, 0.75 and 1 step
    // by (10, 5).
    s->updateVerticesBezier(path({{0, 0}, {40, 20}}));
    for (unsigned i = 0; i < 5; ++i) {
        EXPECT_NEAR(s->pathPoints()[i].x, 10.0f * static_cast<float>(i), 1e-4);
        EXPECT_NEAR(s->pathPoints()[i].y, 5.0f * static_cast<float>(i), 1e-4);
    }
    // At t = 0.5 the weights are 0.25, 0.5 and 0.25, so only the middle point adds height: 0.5 ×
    // 20 = 10.
    s->updateVerticesBezier(path({{0, 0}, {10, 20}, {20, 0}}));
    EXPECT_NEAR(s->pathPoints()[2].y, 10, 1e-4) << "a quadratic reaches half its control point's height";
    EXPECT_NEAR(s->pathPoints()[4].x, 20, 1e-4);
}

TEST_F(StrokeNodeTest, TheRightAngleCornerIsDrawnMitred) {
    auto s = stroke(3);
    // With half width 4 the first leg covers y from 36 to 44 and the second x from 36 to 44.
    s->updateVertices(path({{8, 40}, {40, 40}, {40, 8}}));
    gl.begin(kBlack);
    s->visit();
    // The outer corner of the mitre, (44, 44), is filled; a bevelled or rounded join
    // would leave the pixel just inside it empty.
    EXPECT_EQ(gl.pixel(43, 43), kWhite);
    EXPECT_EQ(gl.pixel(45, 45), kBlack);
    EXPECT_EQ(gl.pixel(20, 40), kWhite) << "along the first leg";
    EXPECT_EQ(gl.pixel(40, 20), kWhite) << "along the second leg";
    EXPECT_EQ(gl.pixel(30, 30), kBlack) << "inside the corner";
    // Pixel 43 spans 43 to 44, so it is the last one an edge at 44 can cover; a larger maximum
    // would mean an overshooting mitre.
    const auto r = gl.regionOf(kWhite);
    EXPECT_EQ(r.maxX, 43);
    EXPECT_EQ(r.maxY, 43);
}

// ---- the stroke actions ---------------------------------------------------------------------

TEST_F(StrokeNodeTest, TheMoveActionRunsEveryPointFromWhereItIsToItsFinishPoint) {
    auto s = stroke(3);
    s->updateVertices(path({{0, 0}, {10, 0}, {20, 0}}));
    auto move = HXStrokeNodeMoveToAction::actionWithDurationFinishPoints(1, path({{0, 10}, {10, 20}, {30, 30}}));
    // The start points are read from the stroke here, so its path must be set first. Point 1 then
    // runs from (10, 0) to (10, 20) and stands at (10, 10) halfway.
    move->startWithTarget(s.get());
    move->update(0);
    EXPECT_EQ(s->pathPoints()[2], b2Vec2(20, 0)) << "t = 0 keeps the points";
    move->update(0.5f);
    EXPECT_EQ(s->pathPoints()[1], b2Vec2(10, 10));
    move->update(1);
    for (unsigned i = 0; i < 3; ++i) EXPECT_EQ(s->pathPoints()[i], move->finishPoints()[i]) << "t = 1: exactly the finish";
    // A copy started on another stroke starts from that stroke's own points.
    auto other = stroke(3);
    other->updateVertices(path({{5, 5}, {5, 5}, {5, 5}}));
    // The copy keeps the finish points but takes a new start: from (5, 5) to (0, 10), half the
    // time gives (2.5, 7.5).
    auto copy = ptr_cast<HXStrokeNodeMoveToAction>(move->copy());
    ASSERT_TRUE(copy);
    copy->startWithTarget(other.get());
    copy->update(0.5f);
    EXPECT_EQ(other->pathPoints()[0], b2Vec2(2.5f, 7.5f));
}

TEST_F(StrokeNodeTest, AFinishListLongerThanThePathMovesOnlyThePointsBothHold) {
    auto s = stroke(3);
    s->updateVertices(path({{0, 0}, {10, 0}, {20, 0}}));
    auto move = HXStrokeNodeMoveToAction::actionWithDurationFinishPoints(
        1, path({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 10}, {11, 11}, {12, 12}}));
    move->startWithTarget(s.get());
    EXPECT_EQ(move->deltaPoints().count, 3u) << "the start list holds three points; nothing is read past it";
    move->update(1);
    EXPECT_EQ(s->pathPoints()[2], b2Vec2(3, 3));
    auto empty = HXStrokeNodeMoveToAction::actionWithDurationFinishPoints(1, cppArray<b2Vec2>());
    empty->startWithTarget(s.get());
    empty->update(1);
    EXPECT_EQ(s->pathPoints()[2], b2Vec2(3, 3)) << "an empty list hands an empty path, which the stroke refuses";
}

TEST_F(StrokeNodeTest, TheScaleActionRunsEveryWidthToItsEndScale) {
    auto s = stroke(3);
    s->updateVertices(path({{0, 0}, {10, 0}, {20, 0}}));
    s->setPathScaleWithFloatValue(1);
    cppArray<float> ends;
    // Two more end scales than the path has points, so both nines go unused. Starting from 1, the
    // deltas are 1, -1 and 2: point 0 is at 1.5 halfway, and the other two end at 0 and 3.
    for (float v : {2.0f, 0.0f, 3.0f, 9.0f, 9.0f}) ends.append(v);
    auto scale = HXStrokeNodeScaleToAction::actionWithDurationEndScales(1, ends);
    scale->startWithTarget(s.get());
    EXPECT_EQ(scale->deltaScales().count, 3u);
    scale->update(0);
    EXPECT_FLOAT_EQ(s->pathScale()[0], 1);
    scale->update(0.5f);
    EXPECT_FLOAT_EQ(s->pathScale()[0], 1.5f);
    scale->update(1);
    EXPECT_FLOAT_EQ(s->pathScale()[1], 0);
    EXPECT_FLOAT_EQ(s->pathScale()[2], 3);
}
