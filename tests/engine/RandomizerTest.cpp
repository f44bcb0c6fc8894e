// Randomizers without repetition: the window rules for integers and booleans.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <set>
#include <vector>

#include "engine/NSBackRandomizer.h"
#include "platform/Clock.h"

namespace {
// Enough picks for the frequency checks: with a maximum of 5 a value is expected about 600 times
// and has to exceed 300.
constexpr int kPicks = 3000;
}

TEST(BackRandomizer, NeverRepeatsInsideItsWindow) {
    Random::seed(7);
    struct Case {
        uint32_t window, maximum;
    };
    // Each window is smaller than its maximum, so at least one value stays free. Windows 4 of 5
    // and 1 of 2 leave exactly one free value, which forces a fixed cycle once the window is full.
    for (Case c : {Case{1, 3}, Case{2, 4}, Case{4, 5}, Case{1, 2}}) {
        NSBackRandomizer r(c.window);
        // Keeps the last picks independently of the randomizer's own stack, so the check does not
        // rely on the state under test.
        std::deque<uint32_t> recent;
        std::vector<int> counts(c.maximum, 0);
        for (int i = 0; i < kPicks; ++i) {
            uint32_t v = r.getRandomWithMaximum(c.maximum);
            ASSERT_LT(v, c.maximum);
            ASSERT_EQ(std::count(recent.begin(), recent.end(), v), 0)
                << "window " << c.window << " max " << c.maximum << " pick " << i;
            recent.push_back(v);
            // Trimming after the push leaves at most window values for the next comparison.
            if (recent.size() > c.window) recent.pop_front();
            ++counts[v];
        }
        // Every value keeps coming up: the window restricts, it does not starve.
        for (uint32_t v = 0; v < c.maximum; ++v) EXPECT_GT(counts[v], kPicks / (int)c.maximum / 2) << v;
    }
}

TEST(BackRandomizer, AWindowAsLargeAsTheRangeGivesAPermutationThenUniformPicks) {
    Random::seed(11);
    // With three values and a window of three, the first three picks have to differ; from then on
    // the window blocks the whole range and can no longer restrict a pick.
    NSBackRandomizer r(3);
    std::set<uint32_t> first;
    for (int i = 0; i < 3; ++i) first.insert(r.getRandomWithMaximum(3));
    EXPECT_EQ(first, (std::set<uint32_t>{0, 1, 2}));
    // Then every pick is free and may repeat; the window keeps its length.
    bool repeated = false;
    uint32_t prev = r.getRandomWithMaximum(3);
    for (int i = 0; i < 200; ++i) {
        uint32_t v = r.getRandomWithMaximum(3);
        repeated |= v == prev;
        prev = v;
        ASSERT_EQ(r.stack().size(), 3u);
    }
    EXPECT_TRUE(repeated);
}

TEST(BackRandomizer, ValuesOfALargerMaximumRestrictNothingAndLeaveTheWindow) {
    Random::seed(3);
    // A first pick of 3 or more out of 10 lies outside 0..2.
    Ptr<NSBackRandomizer> r;
    // Starts over with a fresh randomizer until its first pick is 3 to 9, so the single window
    // entry is a value that the range 0..2 cannot produce.
    do {
        r = NSBackRandomizer::randomizerWithStackSize(1);
    } while (r->getRandomWithMaximum(10) < 3);
    uint32_t second = r->getRandomWithMaximum(3);
    EXPECT_LT(second, 3u);
    // The window holds one entry, so the new pick has pushed the larger value out.
    EXPECT_EQ(r->stack(), (std::deque<uint32_t>{second}));
}

TEST(BackRandomizer, EdgeMaximaAndNoWindow) {
    NSBackRandomizer none(0), one(5);
    // With a maximum of 1 only 0 can be returned, although 0 is already in the window after the
    // first pick.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(one.getRandomWithMaximum(1), 0u);
    bool repeated = false;
    uint32_t prev = none.getRandomWithMaximum(2);
    for (int i = 0; i < 100; ++i) {
        uint32_t v = none.getRandomWithMaximum(2);
        repeated |= v == prev;
        prev = v;
    }
    EXPECT_TRUE(repeated);
    EXPECT_TRUE(none.stack().empty());
    EXPECT_EQ(one.getRandomWithMaximum(0), 0u);  // logged, safe

    Array empty;
    EXPECT_TRUE(randomObjectWithRandomizer(empty, &one).isNull());
    Array abc({Value("a"), Value("b"), Value("c")});
    // A window of two over three objects leaves only the unseen one for the third pick, so three
    // picks yield all three.
    NSBackRandomizer r(2);
    std::set<std::string> seen;
    for (int i = 0; i < 3; ++i) seen.insert(randomObjectWithRandomizer(abc, &r).asString());
    EXPECT_EQ(seen.size(), 3u);
}

TEST(BackBOOLRandomizer, NeverMoreThanNEqualResultsInARow) {
    Random::seed(5);
    for (uint32_t n : {1u, 2u, 3u}) {
        NSBackBOOLRandomizer r(n);
        // The run counts repeats after the first result of a streak, so n equal results give n - 1
        // and a run of n is one too many. For n = 1 the results have to alternate.
        int run = 0, trues = 0;
        bool prev = r.getRandomValue();
        for (int i = 0; i < kPicks; ++i) {
            bool v = r.getRandomValue();
            run = (v == prev) ? run + 1 : 0;
            ASSERT_LT(run, static_cast<int>(n)) << "n " << n << " pick " << i;
            prev = v;
            trues += v;
        }
        // Of 3000 results between 1000 and 2000 have to be true, so limiting the streaks must not
        // favour one side.
        EXPECT_GT(trues, kPicks / 3);
        EXPECT_LT(trues, kPicks * 2 / 3);
    }
}
