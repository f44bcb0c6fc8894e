// The rope of sprites: its construction from the anti-sag factor, the stretching between
// held ends, sticks whose points coincide, and the sprites laid along the sticks.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/HXWorldGlobals.h"
#include "engine/QKSpriteBatchNode.h"
#include "items/framework/TethixRope.h"
#include "tests/engine/GLTestContext.h"
#include "tests/engine/ParticleTestSupport.h"

TEST(TethixRope, IsBuiltShortAndStretchesStraightBetweenHeldEnds) {
    auto rope = make<TethixRope>();
    rope->initWithPointsPointBSpriteSheet(Point(0, 0), Point(100, 0), nullptr);
    rope->createRopePointBSegmentFactorAntisagHackFixedSpriteWidth(Point(0, 0), Point(100, 0), 10, 0.5f, false);
    ASSERT_EQ(rope->numPoints(), 10);
    EXPECT_NEAR(rope->points().back()->x(), 50, 1e-3) << "(1 − anti-sag) of the way";
    EXPECT_NEAR(rope->sticks()[0]->hypotenuse(), 50.0f / 9, 1e-4);
    // Two seconds of steps with the ends held at twice the built length. The sticks stay
    // overstretched, and their pull keeps the inner points within 2 of the line against gravity.
    for (int i = 0; i < 120; ++i) rope->updateWithPointsPointBDt(Point(0, 0), Point(100, 0), 1 / 60.0f);
    for (size_t i = 1; i < rope->points().size(); ++i) {
        EXPECT_NEAR(rope->points()[i]->y(), 0, 2) << "held 100 apart the short chain is straight";
        EXPECT_GT(rope->points()[i]->x(), rope->points()[i - 1]->x());
    }
    rope->updateSprites();  // without a batch node: nothing to place
    rope->setColorAndScaleXAndScaleY(qkColor3B{255, 0, 0}, 2, 2);
    EXPECT_TRUE(rope->sprites().empty());
}

TEST(TethixRope, WithoutAntiSagTheChainSags) {
    auto rope = make<TethixRope>();
    rope->initWithPointsPointBSpriteSheet(Point(0, 0), Point(100, 0), nullptr);
    rope->createRopePointBSegmentFactorAntisagHackFixedSpriteWidth(Point(0, 0), Point(100, 0), 10, 0, false);
    // An anti-sag of 0 builds the chain as long as the span, so there is no tension at the start
    // and gravity can pull the middle below the ends.
    EXPECT_NEAR(rope->points().back()->x(), 100, 1e-3);
    for (int i = 0; i < 60; ++i) rope->updateWithPointsPointBDt(Point(0, 0), Point(100, 0), 1 / 60.0f);
    EXPECT_LT(rope->points()[5]->y(), 0);
}

TEST(TethixRope, AStickBetweenCoincidingPointsLeavesThemFinite) {
    auto a = make<TethixPoint>(), b = make<TethixPoint>();
    a->setPosY(0, 0);
    b->setPosY(3, 4);
    auto stick = make<TethixStick>();
    stick->initWithPointb(a.get(), b.get());
    EXPECT_FLOAT_EQ(stick->hypotenuse(), 5);
    // The points now coincide while the stick keeps its rest length of 5. The distance is 0, so
    // there is no direction to correct along, and dividing by it would give NaN.
    b->setPosY(0, 0);
    stick->contract();
    EXPECT_TRUE(std::isfinite(a->x()) && std::isfinite(a->y()) && std::isfinite(b->x()) && std::isfinite(b->y()));
    // At (6, 8) the distance is 10 against a rest length of 5. The excess of 5 is split into 2.5
    // for each point along (0.6, 0.8), which takes a to (1.5, 2) and b to (4.5, 6).
    b->setPosY(6, 8);
    stick->contract();
    EXPECT_NEAR(a->x(), 1.5f, 1e-5);
    EXPECT_NEAR(b->y(), 6, 1e-5) << "each point takes half the correction";

    // A whole rope collapsed on one spot steps without producing NaN.
    auto rope = make<TethixRope>();
    rope->initWithPointsPointBSpriteSheet(Point(0, 0), Point(100, 0), nullptr);
    for (int i = 0; i < 10; ++i) rope->updateWithPointsPointBDt(Point(5, 5), Point(5, 5), 0);
    for (const auto& p : rope->points()) EXPECT_TRUE(std::isfinite(p->x()) && std::isfinite(p->y()));
}

namespace {
// A chain with segments of 10 points and sprites of a fixed width or one segment long.
class TestChain : public TethixRope {
public:
    explicit TestChain(bool fixed) : fixed_(fixed) {}
    // The base's init reaches this override, so the test chooses the segments and the sprite width
    // without calling the builder itself.
    void createRopePointB(Point a, Point b) override {
        createRopePointBSegmentFactorAntisagHackFixedSpriteWidth(a, b, 10, 0.5f, fixed_);
    }

private:
    bool fixed_;
};
}  // namespace

TEST(TethixRope, SpritesLieAlongTheirSticks) {
    // Textures need a live GL context. Declared first, it is also destroyed last, after the
    // texture and the sheet.
    GLTestContext gl;
    ASSERT_TRUE(gl.ok()) << gl.error();
    auto texture = paintedTexture(32, 8, [](int, int) { return qkColor4B{255, 255, 255, 255}; });
    auto sheet = QKSpriteBatchNode::batchNodeWithTexture(texture.get());
    for (bool fixed : {false, true}) {
        auto rope = make<TestChain>(fixed);
        rope->initWithPointsPointBSpriteSheet(Point(0, 0), Point(0, 90), sheet.get());
        // A span of 90 at factor 10 makes 9 points, so 8 sticks with one sprite each. A sprite
        // that is not of fixed width takes its share of the full span, 90 / 8 = 11.25, although
        // the chain itself is built shorter.
        ASSERT_EQ(rope->sprites().size(), 8u);
        EXPECT_FLOAT_EQ(rope->sprites()[0]->textureRect().size.width, fixed ? 32 : 90.0f / 8);
        const TethixStick* s = rope->sticks()[2].get();
        EXPECT_NEAR(rope->sprites()[2]->position().y, (s->getPointA()->y() + s->getPointB()->y()) / 2, 1e-4);
        EXPECT_NEAR(rope->sprites()[2]->rotation(), 90, 1e-3) << "a stick going up";
        // The sprites are children of the shared sheet, so each rope takes its own off before the
        // next round. The check after the loop relies on it.
        rope->removeSprites();
    }
    EXPECT_TRUE(sheet->children().empty());
}
