// What the player sees of the decor effects: a twinkling star showing up at its point after its
// delay, growing while it fades in, shrinking away while it turns half round, then gone; and the
// rope knot's mesh laid over its picture vertex by vertex (place, texture, colour), moved whole by
// a plain scale, and a knot without a mesh drawn as a plain sprite.
#include <gtest/gtest.h>

#include "tests/ui/DecorTestSupport.h"
#include "tests/ui/UiShowsSupport.h"
#include "engine/QKRenderTexture.h"
#include "ui/HXRopeKnotSprite.h"
#include "ui/HXStarsBlickAnimation.h"

namespace {
using DecorShows = DecorTest;

TEST_F(DecorShows, AStarFadesInGrowingThenShrinksAwayTurningHalfRound) {
    Ptr<QKNode> parent = QKNode::node();
    parent->onEnter();
    cppArray<Point> points;
    for (Point p : {Point(10, 10), Point(60, 30)}) points.append(p);
    Ptr<HXStarsBlickAnimation> stars = HXStarsBlickAnimation::animationWithParentNodePositionsArray(parent.get(), points);
    ASSERT_TRUE(stars);
    stars->stopAllActions();
    stars->setMinStarDelay(0.5f);
    stars->setMaxStarDelay(0.5f);
    ShowRecorder rec(parent.get());
    stars->runStarsAnimation();
    ASSERT_EQ(stars->starSprites().size(), 2u);
    const std::vector<Ptr<QKSprite>> shown = stars->starSprites();
    rec.run([] { QKScheduler::sharedScheduler()->tick(kDt); }, 66);
    const float s = qkContentScaleFactor();
    for (size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(i);
        const ShowTrack* t = rec.trackOf(shown[i].get());
        ASSERT_TRUE(t);
        EXPECT_EQ(t->first().z, 11);
        EXPECT_NEAR(t->first().at.x, points.arr[i].x * s, 0.01f);
        EXPECT_NEAR(t->first().at.y, points.arr[i].y * s, 0.01f);
        const float start = 0.5f + kDt;  // its delay, then the first tick of the show
        expectShowKnots(t, ShowTrack::opacityOf, start, {{-0.1f, 0}, {0.125f, 127.5f}, {0.25f, 255}, {0.45f, 255}}, 2,
                        "fading in");
        expectShowKnots(t, ShowTrack::scaleOf, start, {{-0.1f, 0}, {0.125f, 0.5f}, {0.25f, 1}, {0.375f, 0.5f}}, 0.02f,
                        "growing then shrinking");
        expectShowKnots(t, ShowTrack::rotationOf, start, {{0.25f, 90}, {0.4f, 144}}, 0.5f, "turning half round");
        EXPECT_NEAR(t->range(ShowTrack::scaleOf).second, 1, 0.001f);
        EXPECT_NEAR(t->samples.back().time, start + 0.5f, 2 * kDt) << "gone when it has shrunk away";
        EXPECT_EQ(shown[i]->parent(), nullptr);
    }
    stars->stopAllActions();
    parent->onExit();
}

TEST_F(DecorShows, TheKnotsMeshCoversItsPictureVertexByVertexAndAPlainScaleMovesItWhole) {
    Ptr<HXRopeKnotSprite> knot = HXRopeKnotSprite::spriteWithFile("StarShine.png");
    ASSERT_TRUE(knot);
    knot->setColor(qkColor3B{200, 100, 50});
    knot->setOpacity(128);
    cppArray<Point> points;
    cppArray<unsigned> indices, fixed, stretched;
    HXRopeKnotSprite::gridMeshWithColumnsRows(3, 2, points, indices);
    ASSERT_EQ(points.count, 12u);
    ASSERT_EQ(indices.count, 36u) << "two triangles a cell";
    fixed.append(5);
    ASSERT_TRUE(knot->createSpriteWithRPointWithReferencePointsWithSerieIndecesWithFixPointWithYScalePoints(
        Point(0.25f, 0.75f), points, indices, fixed, stretched));
    const qkV3F_C4B_T2F_Quad& q = knot->quad();
    const Point r = knot->referencePoint();
    EXPECT_NEAR(r.x, q.bl.vertices.x + 0.25f * (q.tr.vertices.x - q.bl.vertices.x), 1e-3f);
    EXPECT_NEAR(r.y, q.bl.vertices.y + 0.75f * (q.tr.vertices.y - q.bl.vertices.y), 1e-3f);
    const qkV3F_C4B_T2F* drawn = knot->ropeFrame();
    for (unsigned i = 0; i < points.count; ++i) {
        SCOPED_TRACE(i);
        const Point p = points.arr[i];
        EXPECT_NEAR(drawn[i].vertices.x, q.bl.vertices.x + p.x * (q.tr.vertices.x - q.bl.vertices.x), 1e-3f);
        EXPECT_NEAR(drawn[i].vertices.y, q.bl.vertices.y + p.y * (q.tr.vertices.y - q.bl.vertices.y), 1e-3f);
        EXPECT_NEAR(drawn[i].texCoords.u, q.bl.texCoords.u + p.x * (q.tr.texCoords.u - q.bl.texCoords.u), 1e-5f);
        EXPECT_NEAR(drawn[i].texCoords.v, q.bl.texCoords.v + p.y * (q.tr.texCoords.v - q.bl.texCoords.v), 1e-5f);
        const qkColor4B c = drawn[i].colors;
        const qkColor4B node = q.bl.colors;  // the sprite's own drawn colour
        EXPECT_EQ(c.r, node.r);
        EXPECT_EQ(c.g, node.g);
        EXPECT_EQ(c.b, node.b);
        EXPECT_EQ(c.a, node.a);
    }
    for (unsigned i = 0; i < indices.count; ++i) EXPECT_EQ(knot->ropeIndices()[i], indices.arr[i]) << i;

    knot->setScale(1.5f);
    for (unsigned i = 0; i < points.count; ++i) {
        const Point rest = knot->restPositionAtIndex(i) - r, now = knot->vertexPositionAtIndex(i) - r;
        EXPECT_NEAR(now.x, 1.5f * rest.x, 1e-3f) << i << ": a plain scale moves every vertex, the fixed one too";
        EXPECT_NEAR(now.y, 1.5f * rest.y, 1e-3f) << i;
    }
    knot->setScale(1);
    knot->setScaleY(0.5f);
    for (unsigned i = 0; i < points.count; ++i) {
        const Point rest = knot->restPositionAtIndex(i) - r, now = knot->vertexPositionAtIndex(i) - r;
        const float f = i == 5 ? 1 : 2;  // the others move out as the knot pulls in
        EXPECT_NEAR(now.x, f * rest.x, 1e-3f) << i;
        EXPECT_NEAR(now.y, f * rest.y, 1e-3f) << i;
    }
}
// Drawn, a meshed knot stretched in y draws its picture through the mesh: with its bottom edge
// fixed and its top following the scale, the picture's brightest row (the star's middle) lies
// twice as high above the bottom as on the plain picture.
TEST_F(DecorShows, AStretchedKnotIsDrawnThroughItsMesh) {
    Ptr<HXRopeKnotSprite> knot = HXRopeKnotSprite::spriteWithFile("StarShine.png");
    ASSERT_TRUE(knot);
    cppArray<Point> points;
    cppArray<unsigned> indices, fixed, stretched;
    HXRopeKnotSprite::gridMeshWithColumnsRows(1, 1, points, indices);
    fixed.append(0);
    fixed.append(1);
    stretched.append(2);
    stretched.append(3);
    ASSERT_TRUE(knot->createSpriteWithRPointWithReferencePointsWithSerieIndecesWithFixPointWithYScalePoints(
        Point(0.5f, 0), points, indices, fixed, stretched));
    const float h = knot->contentSize().height;
    ASSERT_GT(h, 8);
    ASSERT_LT(2 * h, 300) << "the stretched picture fits the shot";
    knot->setAnchorPoint(Point(0.5f, 0));
    knot->setPosition(Point(240, 10));
    knot->setScaleY(2);
    Ptr<QKRenderTexture> shot = QKRenderTexture::renderTextureWithWidthHeight(480, 320);
    ASSERT_TRUE(shot);
    shot->begin();
    shot->clear(qkColor4F{0, 0, 0, 0});
    knot->visit();
    shot->end();
    const RGBAImage image = shot->getUIImageFromBuffer();
    ASSERT_FALSE(image.empty());
    int brightest = -1;
    long best = 0;
    for (int row = 0; row < image.height; ++row) {
        long sum = 0;
        for (int x = 0; x < image.width; ++x) sum += image.pixel(x, row).a;
        if (sum > best) best = sum, brightest = row;
    }
    ASSERT_GT(best, 0) << "the knot shows";
    const float above = static_cast<float>(image.height - 1 - brightest) - 10;  // rows up from its bottom edge
    EXPECT_NEAR(above, h, 0.15f * h) << "the middle drawn at the stretched height, not at " << h / 2;
}

TEST_F(DecorShows, AKnotWithoutAMeshIgnoresVertexUpdatesAndDrawsAsAPlainSprite) {
    Ptr<HXRopeKnotSprite> knot = HXRopeKnotSprite::spriteWithFile("StarShine.png");
    ASSERT_TRUE(knot);
    ASSERT_EQ(knot->vertexCount(), 0u);
    for (unsigned i : {0u, 3u}) {
        knot->updateVertexPositionAtIndex(i);
        knot->updateVertexTexCoordAtIndex(i);
        knot->updateVertexColorAtIndex(i);
    }
    knot->updateRopeFrameVertices();
    knot->setScaleY(2);
    EXPECT_EQ(knot->vertexCount(), 0u);
    EXPECT_EQ(knot->vertexPositionAtIndex(0), Point());
    const AffineTransform t = knot->nodeToParentTransform();
    EXPECT_NEAR(t.apply(Point(0, 10)).y - t.apply(Point()).y, 20, 0.01f) << "a plain sprite scales as one";
}
}  // namespace
