// The zombie horde's figures (types and places) and the scorpion's walk steps and sting
// lengths, by the numbers the horde and the controller work from.
#include <gtest/gtest.h>

#include "items/creatures/HXScorpions.h"
#include "items/creatures/HXZombie.h"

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
}  // namespace
