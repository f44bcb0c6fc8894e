// What the player sees of each confetti piece: its size and shade by its place in the pool, how
// fast it turns over for its speed, the damping dropped once the pieces have slowed, and a piece
// turned on the screen drawn turned, its height following its flip, and its fade in its last second.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Clock.h"
#include "tests/ui/DecorTestSupport.h"
#include "ui/HXConfettiSystem.h"

namespace {
constexpr float kConfettiShowsPi = 3.14159265f;

struct ConfettiShows : DecorTest {
    // White pieces of one size flying up at 200 points a second, each alike but for its place.
    static Ptr<HXConfettiSystem> pieces(unsigned count, float damping = 0, float rotation = 0) {
        Ptr<HXConfettiSystem> c = confetti({"Piece-0.png", "Piece-1.png", "Piece-2.png", HXConfettiSystem::kBackFrameName}, count);
        if (!c) return nullptr;
        c->setSpeedDamping(damping);
        c->setStartSpin(rotation);
        c->setEndSpin(rotation);
        return c;
    }
};

TEST_F(ConfettiShows, EachPieceIsSizedAndShadedByItsPlaceAndTurnsOverByItsSpeed) {
    Random::seed(7);
    Ptr<HXConfettiSystem> c = pieces(10);
    ASSERT_TRUE(c);
    c->emitParticles(10);
    ASSERT_EQ(c->particleCount(), 10u);
    const float s = qkContentScaleFactor();
    for (unsigned k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        const sQKParticle& p = c->particles()[k];
        const float v = (static_cast<float>(k) / 10 - 0.5f) * 2;
        EXPECT_NEAR(p.size, c->startSize() * (1 + 0.3f * v), 0.01f) << "from 0.7 to nearly 1.3 times its size";
        EXPECT_FLOAT_EQ(p.deltaSize, 0) << "it keeps its size";
        const float shade = 0.6f + 0.4f * (v + 1) / 2;
        EXPECT_NEAR(p.color.r, shade, 1e-4f);
        EXPECT_NEAR(p.color.g, shade, 1e-4f);
        EXPECT_NEAR(p.color.b, shade, 1e-4f);
        EXPECT_NEAR(p.color.a, 1, 1e-4f) << "the shade leaves its opacity";
        const float* f = p.otherData.f;
        const float speed = std::hypot(p.mode.A.direction.x, p.mode.A.direction.y);
        EXPECT_GE(std::fabs(f[HXConfettiSystem::kFlipSpeed]), kConfettiShowsPi * speed / (s * 75 * 0.4f) - 1e-3f);
        EXPECT_LE(std::fabs(f[HXConfettiSystem::kFlipSpeed]), kConfettiShowsPi * speed / (s * 75 * 0.2f) + 1e-3f);
        EXPECT_LE(std::fabs(f[HXConfettiSystem::kFlipAngle]), kConfettiShowsPi);
        EXPECT_NEAR(f[HXConfettiSystem::kFlipCos], std::cos(f[HXConfettiSystem::kFlipAngle]), 1e-5f);
    }
    // In the air it turns on by its flip speed each frame, and the next speed is always forward.
    std::vector<float> angle, speed;
    for (unsigned k = 0; k < 10; ++k) {
        angle.push_back(c->particles()[k].otherData.f[HXConfettiSystem::kFlipAngle]);
        speed.push_back(c->particles()[k].otherData.f[HXConfettiSystem::kFlipSpeed]);
    }
    c->update(kDt);
    for (unsigned k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        const float* f = c->particles()[k].otherData.f;
        EXPECT_NEAR(f[HXConfettiSystem::kFlipAngle], angle[k] + kDt * speed[k], 1e-4f);
        EXPECT_GT(f[HXConfettiSystem::kFlipSpeed], 0);
        EXPECT_NEAR(f[HXConfettiSystem::kFlipCos], std::cos(f[HXConfettiSystem::kFlipAngle]), 1e-5f);
    }
}

TEST_F(ConfettiShows, TheDampingDropsToTwoOnlyOnceThePiecesHaveSlowedAndOnlyWhenAsked) {
    struct Case {
        bool reset;
        float damping;
        float first, after;  // the damping while fast, and once slow
    } cases[] = {{true, 5, 5, 2}, {false, 5, 5, 5}, {true, 2.5f, 2.5f, 2.5f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.damping);
        Random::seed(2);
        Ptr<HXConfettiSystem> c = pieces(4, k.damping);
        ASSERT_TRUE(c);
        c->setNeedDampingReset(k.reset);
        c->emitParticles(4);
        c->particles()[0].mode.A.direction = Point(0, 110 * qkContentScaleFactor());
        c->update(kDt);
        EXPECT_FLOAT_EQ(c->speedDamping(), k.first) << "still fast (110 points a second)";
        c->particles()[0].mode.A.direction = Point(0, 100 * qkContentScaleFactor());
        c->update(kDt);
        EXPECT_FLOAT_EQ(c->speedDamping(), k.after);
    }
}

TEST_F(ConfettiShows, ATurnedPieceIsDrawnTurnedAroundItsPlace) {
    Random::seed(4);
    Ptr<HXConfettiSystem> c = pieces(6, 0, 90);
    ASSERT_TRUE(c);
    c->emitParticles(6);
    c->update(kDt);
    for (unsigned i = 0; i < c->particleCount(); ++i) {
        SCOPED_TRACE(i);
        const sQKParticle& p = c->particles()[i];
        const qkV2F_C4F_T2F_Quad& q = c->quads()[i];
        const float cosine = HXConfettiSystem::flipCos(p);
        const qkSpriteFrameCahcedInfo& g = c->cachedInfoForFrame(cosine > 0 ? p.frameIndex : c->backIndex());
        // A quarter turn clockwise: the piece's width runs down the screen, its flipped height across.
        const float w = p.size * (g.upperRight.x - g.lowerLeft.x), h = p.size * (g.upperRight.y - g.lowerLeft.y) * cosine;
        EXPECT_NEAR(q.br.vertices.y - q.bl.vertices.y, -w, 0.05f);
        EXPECT_NEAR(q.br.vertices.x - q.bl.vertices.x, 0, 0.05f);
        EXPECT_NEAR(q.tl.vertices.x - q.bl.vertices.x, h, 0.05f);
        EXPECT_NEAR(q.tl.vertices.y - q.bl.vertices.y, 0, 0.05f);
        const float midX = (q.bl.vertices.x + q.tr.vertices.x) / 2, midY = (q.bl.vertices.y + q.tr.vertices.y) / 2;
        const float offX = (g.lowerLeft.x + g.upperRight.x) / 2 * p.size, offY = (g.lowerLeft.y + g.upperRight.y) / 2 * p.size * cosine;
        EXPECT_NEAR(midX, p.position.x + offY, 0.05f) << "about its place";
        EXPECT_NEAR(midY, p.position.y - offX, 0.05f);
        EXPECT_EQ(q.bl.colors.r, p.color.r) << "drawn in its own shade";
        EXPECT_EQ(q.tr.colors.a, p.color.a);
    }
}
TEST_F(ConfettiShows, APieceStaysWholeUntilItsLastSecondThenFadesEvenlyToNothing) {
    Ptr<HXConfettiSystem> c = pieces(1);
    ASSERT_TRUE(c);
    c->emitParticles(1);
    c->stopSystem();
    sQKParticle& p = c->particles()[0];
    p.timeToLive = 1.5f;
    while (p.timeToLive > 1.1f) c->update(kDt);
    EXPECT_FLOAT_EQ(p.color.a, 1) << "more than a second left: whole";
    while (p.timeToLive > 0.5f) c->update(kDt);
    EXPECT_NEAR(p.color.a, p.timeToLive, 0.03f) << "half way through its last second, half seen";
}
}  // namespace
