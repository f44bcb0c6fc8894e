// The toilet's flies (a particle system of random legs) at their rules: each fly starts and aims
// within 5.5 m either side and 2.2 m up and down of the system, first at 470 to 710 points a second
// of its start's distance, later legs at 190 to 240 points a second for 0.15 to 0.45 of the way;
// between new targets it keeps heading for its target; stopped, every fly fades and shrinks to
// nothing in its last second.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/HXWorldGlobals.h"
#include "items/traps/HXRandomMotionSystem.h"
#include "platform/Clock.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

struct FliesRulesTest : ItemsTest {
    Ptr<HXRandomMotionSystem> flies;
    const Point at{300, 120};
    void SetUp() override {
        ItemsTest::SetUp();
        if (HasFatalFailure()) return;
        Random::seed(61);
        flies = HXRandomMotionSystem::systemWithFile("flies.plist");
        ASSERT_TRUE(flies);
        flies->setPosition(at);
        flies->removeAllParticles();
        flies->emitParticles(std::min(40u, flies->totalParticles()));
        ASSERT_GT(flies->particleCount(), 5u);
    }
    void TearDown() override {
        flies = nullptr;
        ItemsTest::TearDown();
    }
    bool inFliesBox(float x, float y) const {
        return std::fabs(x - at.x) <= 5.5f * HXPTMRatio + 1e-3f && std::fabs(y - at.y) <= 2.2f * HXPTMRatio + 1e-3f;
    }
};

TEST_F(FliesRulesTest, EachFlyStartsAndAimsWithinItsBoxAtTheFirstLegsPace) {
    float spreadX = 0, spreadY = 0;
    for (unsigned i = 0; i < flies->particleCount(); ++i) {
        SCOPED_TRACE(i);
        const sQKParticle& p = flies->particles()[i];
        const float* extra = p.otherData.f;
        EXPECT_TRUE(inFliesBox(p.position.x, p.position.y)) << p.position.x << ", " << p.position.y;
        EXPECT_TRUE(inFliesBox(extra[HXRandomMotionSystem::kTargetX], extra[HXRandomMotionSystem::kTargetY]));
        spreadX = std::max(spreadX, std::fabs(p.position.x - at.x));
        spreadY = std::max(spreadY, std::fabs(p.position.y - at.y));
        // The first leg: the start's distance from the origin at 470 to 710 points a second.
        const float legTime = extra[HXRandomMotionSystem::kLegTime];
        const float reach = std::hypot(p.position.x, p.position.y);
        EXPECT_GE(legTime, reach / 710 - 1e-4f);
        EXPECT_LE(legTime, reach / 470 + 1e-4f);
        const Point to(extra[HXRandomMotionSystem::kTargetX] - p.position.x, extra[HXRandomMotionSystem::kTargetY] - p.position.y);
        EXPECT_NEAR(p.mode.A.direction.x, to.x / legTime, 1e-2f) << "straight for its target over the leg";
        EXPECT_NEAR(p.mode.A.direction.y, to.y / legTime, 1e-2f);
        EXPECT_NEAR(extra[HXRandomMotionSystem::kSpeed], std::hypot(to.x, to.y) / legTime, 1e-2f);
    }
    EXPECT_GT(spreadX, 2.2f * HXPTMRatio) << "wider than high";
}

TEST_F(FliesRulesTest, LaterLegsAreSlowerAndShorterAndAFlyKeepsHeadingForItsTarget) {
    const unsigned n = flies->particleCount();
    unsigned newLegs = 0;
    for (int step = 0; step < 120; ++step) {
        std::vector<float> before(n);
        for (unsigned i = 0; i < n; ++i) before[i] = flies->particles()[i].otherData.f[HXRandomMotionSystem::kLegTime];
        flies->preStep(1.0f / 60);
        for (unsigned i = 0; i < n; ++i) {
            sQKParticle& p = flies->particles()[i];
            const float* extra = p.otherData.f;
            const float speed = extra[HXRandomMotionSystem::kSpeed];
            if (before[i] - 1.0f / 60 < 0) {
                // A new leg: a new speed, a new target in the box, for 0.15 to 0.45 of the way there.
                ++newLegs;
                EXPECT_GE(speed, 190 - 1e-3f);
                EXPECT_LT(speed, 240 + 1e-3f);
                EXPECT_TRUE(inFliesBox(extra[HXRandomMotionSystem::kTargetX], extra[HXRandomMotionSystem::kTargetY]));
                const float way = std::hypot(extra[HXRandomMotionSystem::kTargetX] - p.position.x,
                                             extra[HXRandomMotionSystem::kTargetY] - p.position.y);
                EXPECT_GE(extra[HXRandomMotionSystem::kLegTime], way * 0.15f / speed - 1e-4f);
                EXPECT_LE(extra[HXRandomMotionSystem::kLegTime], way * 0.45f / speed + 1e-4f);
            } else {
                EXPECT_NEAR(extra[HXRandomMotionSystem::kLegTime], before[i] - 1.0f / 60, 1e-5f) << "the leg runs down";
                // Heading for the target at its speed.
                const float dx = extra[HXRandomMotionSystem::kTargetX] - p.position.x;
                const float dy = extra[HXRandomMotionSystem::kTargetY] - p.position.y;
                const float d = std::hypot(dx, dy);
                if (d > 1) {
                    EXPECT_NEAR(p.mode.A.direction.x, speed * dx / d, 1e-2f);
                    EXPECT_NEAR(p.mode.A.direction.y, speed * dy / d, 1e-2f);
                }
            }
            // Move it as the system would, so that legs come to their ends.
            p.position.x += p.mode.A.direction.x / 60;
            p.position.y += p.mode.A.direction.y / 60;
        }
    }
    EXPECT_GT(newLegs, n) << "every fly starts new legs within two seconds";
}

TEST_F(FliesRulesTest, StoppedEveryFlyFadesAndShrinksToNothingInItsLastSecond) {
    const unsigned n = flies->particleCount();
    flies->stopSystem();
    EXPECT_FALSE(flies->active());
    ASSERT_EQ(flies->particleCount(), n) << "the flies stay for their last second";
    for (unsigned i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        const sQKParticle& p = flies->particles()[i];
        EXPECT_FLOAT_EQ(p.timeToLive, 1);
        EXPECT_FLOAT_EQ(p.deltaColor.a, -p.color.a);
        EXPECT_FLOAT_EQ(p.deltaSize, -p.size);
    }
}

}  // namespace
