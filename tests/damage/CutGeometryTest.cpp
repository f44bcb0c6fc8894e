// The geometry of cutting: lines through a sprite move its corners, and the drawn quad
// keeps texture and geometry together.
#include <gtest/gtest.h>

#include "engine/HXWorldGlobals.h"
#include "damage/HXCutableSprite.h"
#include "damage/HXGrumboCutHandler.h"
#include "damage/NSDictionaryCutting.h"
#include "engine/QKTextureCache.h"
#include "platform/PropertyList.h"
#include "tests/support/StageTestSupport.h"

namespace {

// A line through two points (points relative to the sprite's middle); removed on its left.
b2Line through(float bx, float by, float ex, float ey) { return HXLineThroughPoints(Point(bx, by), Point(ex, ey)); }

// Compares two sets of corner offsets number by number and names the case, corner and axis that
// differ. The two arrays and the names must keep the same order, or a failure would point at the
// wrong corner.
void expectOffsets(const _RelativeQuadOffsets& got, const _RelativeQuadOffsets& want, const std::string& what) {
    const Point g[4] = {got.tr, got.tl, got.br, got.bl}, w[4] = {want.tr, want.tl, want.br, want.bl};
    const char* names[4] = {"tr", "tl", "br", "bl"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(g[i].x, w[i].x, 1e-4) << what << " " << names[i] << ".x";
        EXPECT_NEAR(g[i].y, w[i].y, 1e-4) << what << " " << names[i] << ".y";
    }
}

// Fills the struct by position: top right, top left, bottom right, bottom left. All four are
// Points, so a swapped pair compiles and silently moves another corner.
_RelativeQuadOffsets offsets(Point tr, Point tl, Point br, Point bl) { return {tr, tl, br, bl}; }

// Supplies a stage, a texture and fresh sprites of 100 x 50 points. Lines are given from the
// sprite's middle, so its edges lie at x = -50 and 50 and y = -25 and 25. An offset is the share
// of the width or height by which a corner has moved inwards: a right edge cut back to x = 20 has
// lost 30 of 100 points, so 0.3.
struct CutGeometryTest : StageTest {
    QKTexture2D* texture = nullptr;
    void SetUp() override {
        openView(GRUMBO_RESOURCES);
        // An ASSERT that fails inside openView leaves that function alone, so the failure has to
        // be asked for before the texture is loaded.
        if (HasFatalFailure()) return;
        texture = QKTextureCache::sharedTextureCache()->addImage("Grumbo.png");
        ASSERT_TRUE(texture);
    }
    void TearDown() override { closeStage(); }

    // A 100 x 50 sprite of the texture's rectangle at (10, 20), drawing by itself.
    Ptr<HXCutableSprite> sprite(bool rotated = false) {
        auto s = make<HXCutableSprite>();
        s->initWithTextureRect(texture, Rect(10, 20, 100, 50));
        // The same rectangle again, this time marked as stored turned in the texture.
        if (rotated) s->setTextureRectRotated(Rect(10, 20, 100, 50), true);
        return s;
    }
};

TEST_F(CutGeometryTest, OneLineMovesTheTwoCornersOnItsRemovedSide) {
    struct Case {
        const char* what;
        b2Line line;
        _RelativeQuadOffsets want;
    };
    const _RelativeQuadOffsets none{};
    // The direction of a line decides what goes: x = 20 drawn upwards removes the 70 points on its
    // left, drawn downwards the 30 on its right. The slanted line stands at y = 5 on the left edge
    // and 15 on the right, so the top corners drop by 1 - 30/50 = 0.4 and 1 - 40/50 = 0.2.
    const Case cases[] = {
        {"x = 20 upwards removes the left 70 %", through(20, -100, 20, 100),
         offsets({0, 0}, {0.7f, 0}, {0, 0}, {0.7f, 0})},
        {"x = 20 downwards removes the right 30 %", through(20, 100, 20, -100),
         offsets({0.3f, 0}, {0, 0}, {0.3f, 0}, {0, 0})},
        {"a slanted line takes the top at two heights", through(-50, 5, 50, 15),
         offsets({0, 1 - (25 + 15) / 50.0f}, {0, 1 - (25 + 5) / 50.0f}, {0, 0}, {0, 0})},
        {"y = -15 leftwards removes the bottom 20 %", through(100, -15, -100, -15),
         offsets({0, 0}, {0, 0}, {0, 0.2f}, {0, 0.2f})},
        {"a line cutting one corner off leaves it whole", through(40, 100, 60, 10), none},
        {"a line missing the sprite leaves it whole", through(-100, 60, 100, 60), none},
        {"a line with the whole sprite on its removed side leaves an uncut sprite whole", through(-100, -60, 100, -60),
         none},
    };
    for (const Case& c : cases) {
        // A new sprite for each case, because cuts add up on a sprite.
        auto s = sprite();
        s->setOffsetsForLine(c.line);
        expectOffsets(s->quadOffsets(), c.want, c.what);
    }
}

TEST_F(CutGeometryTest, AWholeSideLineCollapsesOnlyWhatAnEarlierCutMoved) {
    auto s = sprite();
    s->setOffsetsForLine(through(20, 100, 20, -100));  // right 30 % off
    s->setOffsetsForLine(through(-100, -60, 100, -60));  // everything on the removed side
    // The right corners, already at 0.3, go all the way to 1, while the untouched left ones stay
    // at 0. On a sprite without an earlier cut the same line changes nothing.
    expectOffsets(s->quadOffsets(), offsets({1, 0}, {0, 0}, {1, 0}, {0, 0}), "collapsed");
    // The drawn quad has no width left.
    const qkV3F_C4B_T2F_Quad& q = s->quad();
    EXPECT_FLOAT_EQ(q.tr.vertices.x, q.tl.vertices.x);
    EXPECT_FLOAT_EQ(q.br.vertices.x, q.bl.vertices.x);
}

TEST_F(CutGeometryTest, FourLinesBoundAPiece) {
    auto s = sprite();
    // The piece lies to the right of each line's direction: x from -10 to 30 and y from -5 to 20.
    cppArray<b2Line> lines(4);
    lines.append(through(-10, -100, -10, 100));  // left
    lines.append(through(30, 100, 30, -100));    // right
    lines.append(through(-100, 20, 100, 20));    // top
    lines.append(through(100, -5, -100, -5));    // bottom
    s->setOffsetsBetween4Lines(lines);
    // Left 40/100 = 0.4, right 20/100 = 0.2, top 5/50 = 0.1, bottom 20/50 = 0.4.
    expectOffsets(s->quadOffsets(), offsets({0.2f, 0.1f}, {0.4f, 0.1f}, {0.2f, 0.4f}, {0.4f, 0.4f}), "piece");
    // Puts the anchor in the middle of what is left, not of the whole sprite: (0.4 + 0.8) / 2 =
    // 0.6 across and (0.4 + 0.9) / 2 = 0.65 up.
    s->setCenteredAnchorPoint();
    EXPECT_NEAR(s->anchorPoint().x, 0.6f, 1e-5);  // between u 0.4 and 0.8
    EXPECT_NEAR(s->anchorPoint().y, 0.65f, 1e-5);  // between v 0.4 and 0.9

    cppArray<b2Line> three(3);
    three.append(lines.arr[0]);
    // Has to exist before the call whose message it is to catch. The array passed holds one line,
    // and the call reports that it wants four.
    LogCapture log;
    s->setOffsetsBetween4Lines(three);
    EXPECT_TRUE(log.contains("four lines"));
}

// The texture is clipped with the quad, never squashed: every vertex samples the texel
// that the whole sprite shows at that place, for frames stored upright and turned.
TEST_F(CutGeometryTest, TheQuadSamplesTheTexelsUnderItsCorners) {
    for (bool rotated : {false, true}) {
        auto s = sprite(rotated);
        // Taken while the sprite is whole, so it tells which texel belongs at a place before any
        // cut.
        const AffineTransform toTexture = s->spriteToTextureTransform();
        s->setOffsetsForLine(through(20, 100, 20, -100));  // right 30 % off
        s->setOffsetsForLine(through(-100, -15, 100, 5));  // a slanted top
        const qkV3F_C4B_T2F_Quad& q = s->quad();
        for (const qkV3F_C4B_T2F* v : {&q.tl, &q.tr, &q.bl, &q.br}) {
            const Point p(v->vertices.x, v->vertices.y);
            // A vertex is in the sprite's own points, counted from its bottom left corner, which
            // is the space the transform expects.
            const Point want = toTexture.apply(p);
            EXPECT_NEAR(v->texCoords.u, want.x, 1e-5) << (rotated ? "turned" : "upright") << " at " << p.x << "," << p.y;
            EXPECT_NEAR(v->texCoords.v, want.y, 1e-5) << (rotated ? "turned" : "upright") << " at " << p.x << "," << p.y;
        }
        // The cut at x = 20 from the middle is 50 + 20 = 70 from the left edge.
        EXPECT_NEAR(q.tr.vertices.x, 70, 1e-4);
        EXPECT_NEAR(q.br.vertices.x, 70, 1e-4);
        s->resetCutting();
        EXPECT_FALSE(s->isCut());
        // Back to the full width after the reset.
        EXPECT_NEAR(s->quad().tr.vertices.x, 100, 1e-4);
    }
}

TEST_F(CutGeometryTest, BatchedVerticesAreClippedTheSameWay) {
    auto s = sprite();
    s->setIsRelativeAnchorPoint(false);
    s->setOffsetsForLine(through(20, 100, 20, -100));
    // A pure shift by (200, 100). With the middle there, the left edge is at 200 - 50 = 150, the
    // cut right edge at 150 + 70 = 220 and the top at 100 + 25 = 125.
    s->updateVerticesForTransformAndVertexZ(AffineTransform::make(1, 0, 0, 1, 200, 100), 0);
    const qkV3F_C4B_T2F_Quad& q = s->quad();
    // The anchor (the middle) sits at the transform's origin.
    EXPECT_NEAR(q.bl.vertices.x, 150, 1e-3);
    EXPECT_NEAR(q.tr.vertices.x, 150 + 70, 1e-3);
    EXPECT_NEAR(q.tr.vertices.y, 125, 1e-3);
}

TEST_F(CutGeometryTest, LineDictionariesAreReadInThirtiethsOfAMetre) {
    // The ratio is a global that the reading depends on. At 30 the numbers come through unchanged,
    // which makes the line easy to check.
    HXPTMRatio = 30;
    Value v = plist::parse(R"(<plist version="1.0"><dict>
        <key>begin</key><dict><key>x</key><real>20</real><key>y</key><real>-100</real></dict>
        <key>end</key><dict><key>x</key><real>20</real><key>y</key><real>100</real></dict></dict></plist>)");
    const b2Line l = NSDictionaryCutting::lineFromDictionary(v.dictionary());
    EXPECT_NEAR(l.normal.x, -1, 1e-6);
    EXPECT_NEAR(l.normal.y, 0, 1e-6);
    EXPECT_NEAR(l.offset, 20, 1e-5);  // -1·x + 20 >= 0 left of x = 20
    // Back to the usual ratio, which also serves the next check: a stored 100 is 100/30 m, and at
    // 15 points a metre that is 50 points.
    HXPTMRatio = 15;
    EXPECT_NEAR(NSDictionaryCutting::vectorFromDictionaryForKey(v.dictionary(), "end").y, 50, 1e-5);

    Value same = plist::parse(R"(<plist version="1.0"><dict>
        <key>begin</key><dict><key>x</key><real>3</real><key>y</key><real>4</real></dict>
        <key>end</key><dict><key>x</key><real>3</real><key>y</key><real>4</real></dict></dict></plist>)");
    // Two equal points give no direction. The result is a line of zeros, not a division by a zero
    // length.
    const b2Line z = NSDictionaryCutting::lineFromDictionary(same.dictionary());
    EXPECT_EQ(z.normal.x, 0);
    EXPECT_EQ(z.normal.y, 0);
    EXPECT_EQ(z.offset, 0);
    const b2Line none = NSDictionaryCutting::lineFromDictionary(nullptr);
    EXPECT_EQ(none.offset, 0);
}

TEST_F(CutGeometryTest, TheStripOfOneCutIsTheSideThatMoved) {
    // The results below are corner positions from 0 to 1, counted from the bottom left, although
    // they travel in the struct used for offsets.
    const _RelativeQuadOffsets uncut{};
    const _RelativeQuadOffsets rightCut = offsets({0.3f, 0}, {0, 0}, {0.5f, 0}, {0, 0});
    // The right edge moved in by 0.3 at the top and 0.5 at the bottom, so the strip runs from 0.7
    // to 1 above and from 0.5 to 1 below.
    expectOffsets(HXGrumboCutHandler::getPartCoordsForOffsets(uncut, rightCut),
                  offsets({1, 1}, {0.7f, 1}, {1, 0}, {0.5f, 0}), "right strip");
    const _RelativeQuadOffsets topCut = offsets({0, 0.2f}, {0, 0.4f}, {0, 0}, {0, 0});
    // The top came down by 0.2 on the right and 0.4 on the left, so the strip's lower corners lie
    // at 0.8 and 0.6.
    expectOffsets(HXGrumboCutHandler::getPartCoordsForOffsets(uncut, topCut),
                  offsets({1, 1}, {0, 1}, {1, 0.8f}, {0, 0.6f}), "top strip");
    const _RelativeQuadOffsets leftCut = offsets({0, 0}, {0.3f, 0}, {0, 0}, {0.3f, 0});
    expectOffsets(HXGrumboCutHandler::getPartCoordsForOffsets(uncut, leftCut),
                  offsets({0.3f, 1}, {0, 1}, {0.3f, 0}, {0, 0}), "left strip");
    // With the same offsets before and after, all corners come back as zero, a strip without area.
    expectOffsets(HXGrumboCutHandler::getPartCoordsForOffsets(rightCut, rightCut), uncut, "no change, no strip");
}

}  // namespace
