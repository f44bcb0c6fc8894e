// The achievement confetti: the pieces fly straight at the angle given until the straight
// flight time has passed, then turn downwards and flutter with the shake of the particle
// file.
#include <gtest/gtest.h>

#include <cmath>

#include "economy/HXAchievementConfettiSystem.h"
#include "platform/Clock.h"
#include "tests/support/StageTestSupport.h"

namespace {
// One frame at 60 updates a second; the step counts in the test rest on it.
constexpr float kDt = 1.0f / 60;

struct AchievementConfetti : StageTest {
    void SetUp() override { openView(GRUMBO_RESOURCES); }
    void TearDown() override { closeStage(); }

    // Gravity-mode pieces at 200 points a second, aimed at 90 ± 30 degrees, with a shake.
    static Ptr<HXAchievementConfettiSystem> confetti() {
        auto d = Dictionary::create();
        d->setObjectForKey(Value(60), "maxParticles");
        // Far longer than the 33 updates (0.55 s) the test runs, so the pieces do not reach the
        // end of their life during it.
        d->setObjectForKey(Value(10.0), "particleLifespan");
        d->setObjectForKey(Value(8.0), "startParticleSize");
        d->setObjectForKey(Value(200.0), "speed");
        d->setObjectForKey(Value(90.0), "angle");
        d->setObjectForKey(Value(30.0), "angleVariance");
        d->setObjectForKey(Value(4.0), "shakeVectorX");
        d->setObjectForKey(Value(0.0), "shakeVectorY");
        // Relative to the shake vector: 4 × 0.5 gives 2 to 6 points. The frequency variance below
        // is absolute instead, 3 ± 1 giving 2 to 4.
        d->setObjectForKey(Value(0.5), "shakeVectorModuloVar");
        d->setObjectForKey(Value(3.0), "shakeFrequencyHz");
        d->setObjectForKey(Value(1.0), "shakeFrequencyHzVar");
        auto c = make<HXAchievementConfettiSystem>();
        // A failed setup comes back as null, which the test asserts on before using the system.
        if (!c->initWithDictionary(d.get())) return nullptr;
        return c;
    }
    // atan2 gives -180 to 180 degrees, so straight down reads as -90 and not 270, in line with the
    // angle the system reports after the turn.
    static float degrees(Point v) { return std::atan2(v.y, v.x) * 180.0f / 3.14159265f; }
};
}  // namespace

TEST_F(AchievementConfetti, PiecesFlyStraightThenTurnDownAndFlutter) {
    // Seeded before any piece is made, so the random variances are the same on each run.
    Random::seed(3);
    auto c = confetti();
    ASSERT_TRUE(c);
    // Emitted before the straight angle is set, so these pieces start within 60 to 120 degrees.
    // The check below wants 45 ± 30, so setting up the straight flight has to re-aim living pieces
    // too.
    c->emitParticles(40);
    ASSERT_GT(c->particleCount(), 0u);
    c->setStraightAngle(45);
    c->setStraightFlightTime(0.5f);
    EXPECT_TRUE(c->isStraightDirection());
    EXPECT_FLOAT_EQ(c->angle(), 45);
    for (unsigned i = 0; i < c->particleCount(); ++i) {
        const sQKParticle& p = c->particles()[i];
        EXPECT_NEAR(degrees(p.mode.A.direction), 45, 30.5f) << "aimed at the straight angle within its variance";
        EXPECT_FLOAT_EQ(p.shakeOffset.x, 0) << "no shake while they fly straight";
        EXPECT_FLOAT_EQ(p.shakeFrequency, 0);
    }

    for (int i = 0; i < 24; ++i) c->update(kDt);  // 0.4 s: still straight
    EXPECT_TRUE(c->isStraightDirection());
    // 24 + 8 steps make 32 / 60 = 0.53 s, just past the limit, so the directions are read soon
    // after the turn.
    for (int i = 0; i < 8; ++i) c->update(kDt);   // past 0.5 s: the turn
    EXPECT_FALSE(c->isStraightDirection());
    EXPECT_FLOAT_EQ(c->angle(), -90);
    EXPECT_FLOAT_EQ(c->angleVar(), 0);
    // Without pieces the loop would pass unchecked, and particles()[0] is read further down.
    ASSERT_GT(c->particleCount(), 0u);
    for (unsigned i = 0; i < c->particleCount(); ++i) {
        const sQKParticle& p = c->particles()[i];
        EXPECT_NEAR(degrees(p.mode.A.direction), -90, 0.5f) << "straight down, no variance";
        EXPECT_GE(p.shakeOffset.x, 2.0f - 1e-4f) << "the file's shake, 4 × (1 ± 0.5)";
        EXPECT_LE(p.shakeOffset.x, 6.0f + 1e-4f);
        EXPECT_GE(p.shakeFrequency, 2.0f - 1e-4f);
        EXPECT_LE(p.shakeFrequency, 4.0f + 1e-4f);
    }
    EXPECT_FLOAT_EQ(c->speedDamping(), 1);

    // The turn comes once.
    const Point before = c->particles()[0].mode.A.direction;
    // The direction before this step was copied by value, so the update cannot change it and the
    // two can be compared.
    c->update(kDt);
    EXPECT_FALSE(c->isStraightDirection());
    EXPECT_NEAR(degrees(c->particles()[0].mode.A.direction), degrees(before), 1.0f);
}
