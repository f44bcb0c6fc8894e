// The zombie horde's figures (types and places) and the scorpion's walk steps and sting
// lengths, by the numbers the horde and the controller work from; the shipped horde picked
// with the doll on the stage: the figures' entries, the brawl's blows and pay, the doll cut
// apart at its end, and a knocked-out doll only checked.
#include <gtest/gtest.h>

#include "core/HXGlobalStatistic.h"
#include "items/creatures/HXScorpions.h"
#include "items/creatures/HXZombie.h"
#include "items/creatures/HXZombieAttackController.h"
#include "tests/items/ItemsTestSupport.h"

namespace {
TEST(ZombieFigures, EachFigureIsOneOfTwoTypesPickedByTheRandomLowBit) {
    // figure n -> (type for an even random number, type for an odd one)
    const int expected[6][2] = {{3, 4}, {4, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 1}};
    for (int n = 0; n < 6; ++n)
        for (uint32_t r : {0u, 1u, 2u, 3u, 0xfffffffeu, 0xffffffffu, 1234u, 4321u}) {
            SCOPED_TRACE(testing::Message() << "figure " << n << ", random " << r);
            EXPECT_EQ(HXZombie::typeForFigure(r, n), expected[n][r & 1u]);
        }
}

TEST(ZombieFigures, EvenFiguresClimbFromTheBottomOddOnesDropFromTheTopInThreeColumns) {
    const Size win(568, 320);
    const float column[3] = {0.501f, 0.167f, 0.835f};
    for (int n = 0; n < 6; ++n) {
        SCOPED_TRACE(n);
        for (float u : {0.0f, 0.5f, 0.999f}) {
            const Point p = HXZombie::startForFigure(n, win, u);
            EXPECT_NEAR(p.x, column[n % 3] * win.width + 0.125f * win.width * (2 * u - 1), 0.01f);
            EXPECT_FLOAT_EQ(p.y, n % 2 ? win.height : 0.0f);
        }
        EXPECT_STREQ(HXZombie::entryAnimationForFigure(n), n % 2 ? "ZombieFallenAnimation" : "ZombieClimbAnimation");
    }
}

TEST(ScorpionWalk, StepsOfTwentyPointsAndNoWalkForACloserTarget) {
    struct Case {
        float from, to, scale;
        int steps;
    } cases[] = {{100, 115, 1, 0}, {100, 80.5f, 1, 0}, {100, 120, 1, 1}, {100, 300, 1, 10}, {300, 100, 1, 10},
                 {200, 600, 2, 10},  {200, 239, 2, 0},   {200, 245, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " at scale " << c.scale);
        EXPECT_EQ(HXScorpions::stepsForWalk(c.from, c.to, c.scale), c.steps);
    }
    // The target keeps 90 points (times the scale) inside the window's edges.
    EXPECT_FLOAT_EQ(HXScorpions::walkTarget(0, 1136, 2), 180);
    EXPECT_FLOAT_EQ(HXScorpions::walkTarget(1136, 1136, 2), 956);
    EXPECT_FLOAT_EQ(HXScorpions::walkTarget(500, 1136, 2), 500);
}

TEST(ScorpionTouches, TheBodyAreaReachesAheadOfTheFrontAndTheClawsGripCloseAbove) {
    // The front body part's corner at (500, 200), scale 2: facing left the area spans x 370 to 820,
    // y 100 to 464; facing right it is mirrored about the corner's side, x 180 to 630.
    struct Area {
        Point p;
        bool left, right;
    } areas[] = {{{370, 100}, true, true}, {{369, 300}, false, true}, {{820, 464}, true, false}, {{821, 300}, false, false},
                 {{600, 99}, false, false}, {{600, 465}, false, false}, {{180, 300}, false, true}, {{179, 300}, false, false}, {{630, 300}, true, true},
                 {{631, 300}, true, false}};
    for (const Area& a : areas) {
        SCOPED_TRACE(testing::Message() << a.p.x << ", " << a.p.y);
        EXPECT_EQ(HXScorpions::touchAreaContains(Point(500, 200), true, 2, a.p), a.left);
        EXPECT_EQ(HXScorpions::touchAreaContains(Point(500, 200), false, 2, a.p), a.right);
    }
    // The grip at (600, 300), scale 2: 70 across, from 70 below to 140 above.
    struct Reach {
        Point t;
        bool caught;
    } reach[] = {{{600, 300}, true}, {{669, 300}, true}, {{670, 300}, false}, {{531, 300}, true}, {{600, 231}, true},
                 {{600, 230}, false}, {{600, 439}, true}, {{600, 440}, false}};
    for (const Reach& r : reach) EXPECT_EQ(HXScorpions::clawsReach(Point(600, 300), r.t, 2), r.caught) << r.t.x << ", " << r.t.y;
}

TEST(ScorpionSting, TapsOfOneWindowShortenTheRepeatedStingDownToAHalfSecond) {
    const std::pair<unsigned, float> cases[] = {{0, 1.15f}, {1, 1.0f}, {2, 0.85f}, {3, 0.7f}, {4, 0.55f}, {9, 0.55f}};
    for (const auto& [taps, seconds] : cases) EXPECT_NEAR(HXScorpions::attackDurationForTaps(taps), seconds, 1e-5f) << taps << " taps";
}

// ---- the horde on the stage ------------------------------------------------------------------

struct ZombiesTest : IdleDollTest {
    ZombiesTest() : IdleDollTest("Zombies") {}
    HXZombie* pick() {
        auto* c = putControllerOnLayer<HXZombieAttackController>(
            layer.get(), controller, Dictionary::create({{"ControllerClass", Value("HXZombieAttackController")}}).get());
        return c ? c->zombak() : nullptr;
    }
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) sceneFrame();
    }
    static double bucks() { return HXGlobalStatistic::sharedStatistic()->money() + HXGlobalStatistic::sharedStatistic()->cents(); }
};

TEST_F(ZombiesTest, AFigureEntersEveryTwoAndAHalfSecondsAndTheFirstBrawlsFromElevenSecondsUntilTheDollIsCut) {
    Ptr<HXZombie> horde(pick());
    ASSERT_TRUE(horde);
    EXPECT_FALSE(grumbo->isTakeable()) << "the doll cannot be dragged away from the horde";
    // Figures at 0, 2.5, 5.0, 7.5, 10.0 and 12.5 s.
    run(0.1f);
    EXPECT_EQ(horde->zombieNumber(), 1);
    run(2.3f);  // 2.4 s
    EXPECT_EQ(horde->zombieNumber(), 1);
    run(0.2f);  // 2.6 s
    EXPECT_EQ(horde->zombieNumber(), 2);
    run(8.2f);  // 10.8 s: the first is still on its way (6 s climb, 4 s totter, 1 s walk)
    EXPECT_EQ(horde->zombieNumber(), 5);
    EXPECT_FALSE(horde->brawling());
    double seconds = 10.8;
    while (!horde->brawling() && seconds < 11.6) {
        run(1.0f / 60);
        seconds += 1.0 / 60;
    }
    ASSERT_TRUE(horde->brawling());
    EXPECT_NEAR(seconds, 11.0, 0.15) << "the first figure arrives 11 s after the pick";
    EXPECT_TRUE(horde->holdJoint()) << "the doll is held in the brawl";
    // Every 0.8 s until 14.3 s of brawl: 25 health and 7 bucks; nothing more after.
    const float health = grumbo->health();
    const double paid = bucks();
    run(14.6f);
    EXPECT_EQ(horde->zombieNumber(), 6);
    EXPECT_EQ(horde->dustTicks(), 17u) << "blows at 0.8, 1.6 ... 13.6 s";
    EXPECT_NEAR(bucks() - paid, 17 * 7, 1e-3);
    EXPECT_GE(health - grumbo->health(), 17 * 25 - 1e-3);
    EXPECT_GE(horde->debris(), 14u) << "torso debris every second";
    EXPECT_FALSE(horde->cut());
    // After 15 s the doll is cut apart and the horde goes.
    run(0.6f);
    EXPECT_TRUE(horde->cut());
    EXPECT_TRUE(grumbo->isGrumboHasDisassembledParts());
    EXPECT_TRUE(registry()->getObjectsKindOf<HXZombie>().empty()) << "the horde has gone";
    EXPECT_TRUE(grumbo->isTakeable());
}

TEST_F(ZombiesTest, AKnockedOutDollIsCheckedByOneFigureAndLeftUnharmed) {
    grumbo->knockOut(30);
    const float health = grumbo->health();
    const double paid = bucks();
    Ptr<HXZombie> horde(pick());
    ASSERT_TRUE(horde);
    run(4.8f);
    EXPECT_TRUE(horde->checking());
    EXPECT_EQ(horde->zombieNumber(), 0) << "no figure enters";
    EXPECT_FALSE(registry()->getObjectsKindOf<HXZombie>().empty());
    run(0.4f);
    EXPECT_TRUE(registry()->getObjectsKindOf<HXZombie>().empty()) << "it leaves after 5 s";
    EXPECT_FLOAT_EQ(grumbo->health(), health);
    EXPECT_DOUBLE_EQ(bucks(), paid);
    EXPECT_FALSE(horde->brawling());
}

}  // namespace
