// The daily bonus as knock-outs reach it: the streak over calendar days, the spin boxes
// of the boxes screen, the direct payout, and saves it cannot read.
#include <set>

#include "StartTestSupport.h"
#include "minigames/HXBonusBoxesGameLayer.h"
#include "platform/Calendar.h"
#include "platform/Clock.h"

namespace {
class DailyBonus : public StartFixtureOnAClock {
protected:
    void setDate(const char* local) {
        const std::optional<double> t = Calendar::dateFromYearMonthDayString(local);
        ASSERT_TRUE(t) << local;
        clock_->setWallTime(*t);
    }
    // A knock-out of the character on that local date and time.
    void knockOutAt(const char* local) {
        setDate(local);
        state()->grumboKnockedOut();
    }
    static DailyBonusManager* bonus() { return DailyBonusManager::sharedManager(); }
};

struct StreakStep {
    const char* when;
    bool restart;         // a new run of the program first
    int dueDay;           // currentDailyBonusType after the knock-out
    long storedDay;       // "daily_bonus_count"
    const char* storedDate;
};

TEST_F(DailyBonus, TheStreakFollowsTheGapsBetweenCalendarDays) {
    const StreakStep steps[] = {
        {"2026-03-02 10:00", false, 0, 0, "Mar 2, 2026"},   // the first knock-out ever starts the clock
        {"2026-03-03 23:59", false, 0, 0, "Mar 2, 2026"},   // one day: nothing, the date stays
        {"2026-03-04 00:01", false, 1, 1, "Mar 4, 2026"},   // two days: the streak advances
        {"2026-03-04 18:00", false, 1, 1, "Mar 4, 2026"},   // still due in this run
        {"2026-03-05 09:00", true, 0, 1, "Mar 4, 2026"},    // a new run starts with none shown
        {"2026-03-06 00:00", false, 2, 2, "Mar 6, 2026"},
        {"2026-03-08 12:00", true, 3, 3, "Mar 8, 2026"},
        {"2026-03-10 12:00", true, 4, 4, "Mar 10, 2026"},
        {"2026-03-12 12:00", true, 5, 5, "Mar 12, 2026"},
        {"2026-03-14 12:00", true, 5, 5, "Mar 14, 2026"},   // the cap at day 5
        {"2026-03-18 12:00", true, 1, 1, "Mar 18, 2026"},   // four days: the streak restarts
        {"2026-03-15 12:00", true, 0, 1, "Mar 18, 2026"},   // a clock set back changes nothing
        {"2026-03-21 08:00", true, 1, 1, "Mar 21, 2026"},   // three days: restarts too
    };
    for (const StreakStep& s : steps) {
        if (s.restart) nextRun();
        knockOutAt(s.when);
        EXPECT_EQ(bonus()->currentDailyBonusType(), s.dueDay) << s.when;
        EXPECT_EQ(defaults()->integerForKey(DailyBonusManager::kCountKey), s.storedDay) << s.when;
        EXPECT_EQ(defaults()->stringForKey(DailyBonusManager::kLastOpenDateKey), s.storedDate) << s.when;
    }
}

TEST_F(DailyBonus, ADueBonusOpensTheBoxesScreenOnceARun) {
    knockOutAt("2026-03-02 10:00");
    EXPECT_EQ(bonus()->boxesGameLayer(), nullptr);
    knockOutAt("2026-03-04 10:00");
    HXBonusBoxesGameLayer* boxes = bonus()->boxesGameLayer();
    ASSERT_NE(boxes, nullptr);
    EXPECT_EQ(boxes->spinsCount(), 1) << "the first box game always holds one spin box";
    EXPECT_EQ(boxes->bonusType(), 1);
    tick(0.4f);
    EXPECT_FALSE(boxes->hasAppeared());
    tick(0.2f);
    EXPECT_TRUE(boxes->hasAppeared()) << "appears half a second later";
    knockOutAt("2026-03-06 10:00");
    EXPECT_EQ(bonus()->currentDailyBonusType(), 2);
    EXPECT_EQ(bonus()->boxesGameLayer(), boxes) << "made at most once a run";
}

TEST_F(DailyBonus, SpinBoxesFollowTheRatioOfSpinsWon) {
    struct Case {
        int plays, wins;
        bool dayOne;
        std::set<int> expected;
    };
    const Case cases[] = {
        {0, 0, false, {1}},    {0, 0, true, {1}},      {10, 5, false, {1, 2}},
        {10, 13, false, {0, 1}}, {10, 10, false, {0, 1, 2}}, {10, 5, true, {0, 1}},
    };
    for (const Case& c : cases) {
        nextRun();
        if (c.dayOne) {
            defaults()->setBoolForKey(true, DailyBonusManager::kDelayKey);
            defaults()->setObjectForKey(Value("Jan 1, 2026"), DailyBonusManager::kLastOpenDateKey);
            knockOutAt("2026-02-01 10:00");
            ASSERT_EQ(bonus()->currentDailyBonusType(), 1);
        }
        // After the knock-out: the boxes screen it opened has counted its game.
        defaults()->setIntegerForKey(c.plays, DailyBonusManager::kPlaysCountKey);
        defaults()->setIntegerForKey(c.wins, DailyBonusManager::kSpinWinsCountKey);
        std::set<int> seen;
        for (uint64_t seed = 1; seed <= 60; ++seed) {
            Random::seed(seed);
            seen.insert(bonus()->getSpinsToWinCount());
        }
        EXPECT_EQ(seen, c.expected) << c.plays << " plays, " << c.wins << " wins, day one " << c.dayOne;
    }
}

TEST_F(DailyBonus, TheDirectPayoutGrowsWithTheStreakDay) {
    const std::pair<const char*, long> days[] = {{"2026-03-04 10:00", 50}, {"2026-03-06 10:00", 75},
                                                 {"2026-03-08 10:00", 100}, {"2026-03-10 10:00", 125},
                                                 {"2026-03-12 10:00", 150}};
    knockOutAt("2026-03-02 10:00");
    int day = 0;
    for (const auto& [when, bucks] : days) {
        knockOutAt(when);
        ASSERT_EQ(bonus()->currentDailyBonusType(), ++day);
        const long before = state()->money();
        bonus()->giveBonusMoney();
        EXPECT_EQ(bonus()->currentDailyBonusType(), 0);
        EXPECT_FALSE(defaults()->boolForKey(DailyBonusManager::kBonusKey));
        tick(3.0f);
        EXPECT_EQ(state()->money() - before, bucks) << "day " << day;
        EXPECT_EQ(bonus()->moneyCounter(), 0u);
    }
}

TEST_F(DailyBonus, ValuesItCannotReadCountAsDefaults) {
    // A day written in another locale's form: counted as a first check.
    Ptr<Dictionary> save = Dictionary::create();
    save->setObjectForKey(true, DailyBonusManager::kDelayKey);
    save->setObjectForKey("02.03.2026", DailyBonusManager::kLastOpenDateKey);
    writeSave(*save);
    knockOutAt("2026-03-09 10:00");
    EXPECT_EQ(bonus()->currentDailyBonusType(), 0);
    EXPECT_EQ(defaults()->stringForKey(DailyBonusManager::kLastOpenDateKey), "Mar 9, 2026");

    // Numbers and flags of the wrong type read as 0 and NO; the streak goes on from there.
    nextRun();
    defaults()->setObjectForKey(Value("four"), DailyBonusManager::kCountKey);
    defaults()->setObjectForKey(Value("yes"), DailyBonusManager::kBonusKey);
    defaults()->setObjectForKey(Value("many"), DailyBonusManager::kPlaysCountKey);
    knockOutAt("2026-03-11 10:00");
    EXPECT_EQ(bonus()->currentDailyBonusType(), 1);
    EXPECT_EQ(defaults()->integerForKey(DailyBonusManager::kCountKey), 1);
    EXPECT_EQ(bonus()->getPlaysCount(), 1) << "\"many\" counts as 0, and the boxes screen of day 1 counts its game";
}
}  // namespace
