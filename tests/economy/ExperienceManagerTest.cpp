// The experience manager: the level curve, earned and forced experience with the messages
// the bar animates, one skill point a level, the stored values, and the score sent to the
// game service every 30 s.
#include <cmath>

#include "ProgressionTestSupport.h"
#include "economy/progression/HXExperienceManager.h"
#include "platform/DelayedPerform.h"
#include "platform/GameService.h"
#include "platform/NotificationCenter.h"

namespace {
// Hears what the bar would animate, in order.
struct RecordingExperienceDelegate : HXExperienceManagerDelegate {
    // Both callbacks are stored in one record type, so a single list keeps their order. Fields
    // that a callback does not carry keep fixed values, which lets whole messages be compared.
    struct Message {
        std::string kind;  // "fill" or "level"
        float xp;
        float seconds = 0;
        bool delay = false;
        unsigned level = 0, points = 0;
        // The defaulted comparison covers every field and compares floats exactly, so expected
        // amounts must be numbers that come out without rounding.
        bool operator==(const Message&) const = default;
    };
    std::vector<Message> got;
    void experienceIncreasedByWithBarAnimationDurationWithDelay(float xp, float seconds, bool delay) override {
        got.push_back({"fill", xp, seconds, delay});
    }
    void obtainedNewLevelWithSkillPointsWithIncreasedExperience(unsigned level, unsigned points, float xp) override {
        got.push_back({"level", xp, 0, false, level, points});
    }
};
using M = RecordingExperienceDelegate::Message;

// Counts the skill-point notices.
struct SkillNotices : Object {
    int count = 0;
    SkillNotices() {
        NotificationCenter::defaultCenter().addObserver(this, kHXExperienceManagerSkillsCountChangedNotification,
                                                        [this](Notification*) { ++count; });
    }
    // The registered block holds a bare pointer to this object, so it has to be removed before the
    // object is gone.
    ~SkillNotices() override { NotificationCenter::defaultCenter().removeObserver(this); }
};
M fill(float xp, float s, bool delay) { return {"fill", xp, s, delay}; }
// The arguments follow the callback, with points before experience, while the record wants the
// experience second.
M level(unsigned l, unsigned points, float xp) { return {"level", xp, 0, false, l, points}; }

// A manager loads its state from the stored defaults in init, so a test sets the scene by writing
// those first and building the manager afterwards. Further managers made in the same test read
// what the earlier one stored.
class ExperienceManager : public ProgressionTest {
protected:
    RecordingExperienceDelegate delegate;
    // A negative argument means that the stored value is left as it is. Calling this without
    // arguments therefore reads what is already there.
    Ptr<HXExperienceManager> make(float level = -1, float xp = -1, float points = -1) {
        if (level >= 0) defaults()->setFloatForKey(level, HXExperienceManager::kLevelKey);
        if (xp >= 0) defaults()->setFloatForKey(xp, HXExperienceManager::kXPKey);
        if (points >= 0) defaults()->setFloatForKey(points, HXExperienceManager::kSkillPointsKey);
        // The global make has to be named with ::, because this member function hides it.
        Ptr<HXExperienceManager> m = ::make<HXExperienceManager>();
        // The delegate is set before init, so a message sent while loading would be recorded too.
        m->setDelegate(&delegate);
        m->init();
        return m;
    }
    void TearDown() override {
        // The manager's repeating score timer runs through DelayedPerform. A call left pending
        // would reach into the next test.
        DelayedPerform::cancelAll();
        ProgressionTest::TearDown();
    }
};

TEST_F(ExperienceManager, TheCurveTakesFiftyThenAHundredThenTwoHundredMoreEachLevelThenGrowsQuadratically) {
    // Levels 2 to 10 cost 50 more each, so level 10 costs 250 + 9 × 50 = 700. The next ten add 100
    // each, up to 1700, and the ten after that add 200 each, up to 3700.
    const std::pair<unsigned, float> perLevel[] = {{1, 250}, {2, 300}, {10, 700}, {11, 800}, {20, 1700},
                                                   {21, 1900}, {30, 3700}, {31, 3950}, {40, 10700}, {50, 27700}};
    for (auto [l, xp] : perLevel) EXPECT_FLOAT_EQ(HXExperienceManager::experienceForLevel(l), xp) << "level " << l;
    // The totals are sums of the costs above: levels 1 to 10 average (250 + 700) / 2 = 475, which
    // makes 4750.
    const std::pair<unsigned, float> total[] = {{0, 0}, {1, 250}, {10, 4750}, {20, 17250}, {30, 45250}, {40, 112500}, {50, 304750}};
    for (auto [l, xp] : total) EXPECT_FLOAT_EQ(HXExperienceManager::cumulativeExperienceForLevel(l), xp) << "level " << l;
    // The filled fraction of level 3 (550 to 900), and 0/0 on a fresh store counting as full.
    EXPECT_FLOAT_EQ(HXExperienceManager::experiencePercentForCurrentLevelWithExperienceAndExperienceForNextLevel(3, 725, 900), 0.5f);
    // 1000 lies past the 900 and 400 lies below the 550 at which level 3 starts, so the fraction
    // is held at 1 and at 0.
    EXPECT_FLOAT_EQ(HXExperienceManager::experiencePercentForCurrentLevelWithExperienceAndExperienceForNextLevel(3, 1000, 900), 1);
    EXPECT_FLOAT_EQ(HXExperienceManager::experiencePercentForCurrentLevelWithExperienceAndExperienceForNextLevel(3, 400, 900), 0);
    EXPECT_FLOAT_EQ(HXExperienceManager::experiencePercentForCurrentLevelWithExperienceAndExperienceForNextLevel(0, 0, 0), 1);
    // This is the way back from a fraction to a total: 550 + 0.5 × 350 = 725.
    EXPECT_FLOAT_EQ(HXExperienceManager::experienceForPercentWithLevel(0.5f, 3), 725);
}

// Level 0 asks for a total of 0, so any first gain passes it. There is no part of a bar left to
// fill, and the level message carries the full 100.
TEST_F(ExperienceManager, AFreshPlayerReachesLevelOneWithTheFirstEarnedExperienceAndNoBarFill) {
    Ptr<HXExperienceManager> m = make();
    EXPECT_EQ(m->level(), 0u);
    EXPECT_EQ(m->skillPoints(), 0u);
    EXPECT_FLOAT_EQ(m->experienceForNextLevel(), 0);
    m->increaseExperienceBy(100);
    EXPECT_EQ(delegate.got, (std::vector<M>{level(1, 1, 100)}));
    EXPECT_EQ(m->level(), 1u);
    EXPECT_FLOAT_EQ(m->experience(), 100);
    EXPECT_FLOAT_EQ(m->experienceForNextLevel(), 250);
    EXPECT_EQ(m->skillPoints(), 1u);
    // Stored: the next run starts where this one stopped.
    nextRun();
    // No arguments are passed, so nothing is written and the values come from the run before.
    Ptr<HXExperienceManager> again = make();
    EXPECT_EQ(again->level(), 1u);
    EXPECT_FLOAT_EQ(again->experience(), 100);
    EXPECT_EQ(again->skillPoints(), 1u);
}

// Earned experience is scaled before it is added, unlike the forced kind. After 1801 s on one item
// the 1000 counts as 10, giving 100 + 10 = 110.
TEST_F(ExperienceManager, EarnedExperienceCountsAtTheEarningsMultiplier) {
    Ptr<HXExperienceManager> m = make(1, 100, 1);
    HXGlobalStatistic::sharedStatistic()->sceneUpdate(1801);  // one item held for over half an hour
    m->increaseExperienceBy(1000);
    EXPECT_FLOAT_EQ(m->experience(), 110);
    // 110 is still below the 250 of level 1, and an increase without a bar time says nothing
    // inside a level.
    EXPECT_TRUE(delegate.got.empty());
}

TEST_F(ExperienceManager, AForcedIncreaseOverSeveralLevelsFillsOnceAndAnnouncesEachLevel) {
    Ptr<HXExperienceManager> m = make(1, 200, 4);
    SkillNotices notes;
    m->increaseForcedExperienceByWithAnimationDuration(600, 2.4f);
    // The 600 is split at the level borders: 50 takes the total from 200 to 250, 300 takes it to
    // 550, and 250 remains in level 3. Only the first part is a timed fill, and its flag is set
    // because level messages follow.
    EXPECT_EQ(delegate.got, (std::vector<M>{fill(50, 2.4f, true), level(2, 5, 300), level(3, 6, 250)}));
    EXPECT_EQ(m->level(), 3u);
    EXPECT_FLOAT_EQ(m->experience(), 800);
    EXPECT_FLOAT_EQ(m->experienceForNextLevel(), 900);
    EXPECT_EQ(m->skillPoints(), 6u);
    EXPECT_EQ(notes.count, 2) << "one notice per skill point written";
    // Within a level, an animated increase is one plain fill; an unanimated one says nothing.
    delegate.got.clear();
    m->increaseForcedExperienceByWithAnimationDuration(50, 1.2f);
    // A duration of 0 means no animation. The 10 still counts, which is why the total ends at 800
    // + 50 + 10 = 860.
    m->increaseForcedExperienceByWithAnimationDuration(10, 0);
    EXPECT_EQ(delegate.got, (std::vector<M>{fill(50, 1.2f, false)}));
    EXPECT_FLOAT_EQ(m->experience(), 860);
}

// Level 50 begins at the 304750 that would otherwise lead further. Reaching it gives the last
// point, and what is left over is added to the total without another level.
TEST_F(ExperienceManager, TheLastLevelKeepsTheSpareExperienceAndGivesNoMorePoints) {
    const float t49 = HXExperienceManager::cumulativeExperienceForLevel(49);
    Ptr<HXExperienceManager> m = make(49, t49 - 100, 10);
    m->increaseForcedExperienceByWithAnimationDuration(100 + 27700 + 500, 2.4f);
    // 100 completes level 49, 27700 completes level 50, and the last 500 is reported as an untimed
    // fill of its own.
    EXPECT_EQ(delegate.got, (std::vector<M>{fill(100, 2.4f, true), level(50, 11, 27700), fill(500, 0, false)}));
    EXPECT_EQ(m->level(), 50u);
    EXPECT_FLOAT_EQ(m->experience(), 304750 + 500);
    EXPECT_TRUE(m->isMaximumLevel());
    EXPECT_EQ(m->skillPoints(), 11u);
    delegate.got.clear();
    m->increaseForcedExperienceByWithAnimationDuration(250, 1.2f);
    m->increaseForcedExperienceByWithAnimationDuration(250, 0);
    EXPECT_EQ(delegate.got, (std::vector<M>{fill(-500, 1.2f, false), fill(250, 0, false)}));
    EXPECT_EQ(m->level(), 50u);
    EXPECT_EQ(m->skillPoints(), 11u);
    // Both gains of 250 are kept on top of the 305250, so the total goes on growing while level
    // and points stand still.
    EXPECT_FLOAT_EQ(m->experience(), 305750);
}

// A change is judged by its result and not by its sign. Taking 3 from 2 is refused as a whole,
// with no notice and no cut to 0, while taking 7 from 7 lands on 0 and is accepted.
TEST_F(ExperienceManager, ANegativeChangeOfSkillPointsIsRefused) {
    Ptr<HXExperienceManager> m = make(3, 600, 2);
    SkillNotices notes;
    EXPECT_FALSE(m->changeSkillPointsCount(-3));
    EXPECT_EQ(m->skillPoints(), 2u);
    EXPECT_TRUE(notes.count == 0);
    EXPECT_TRUE(m->changeSkillPointsCount(5));
    EXPECT_EQ(m->skillPoints(), 7u);
    EXPECT_EQ(notes.count, 1);
    EXPECT_TRUE(m->changeSkillPointsCount(-7));
    EXPECT_EQ(m->skillPoints(), 0u);
}

TEST_F(ExperienceManager, StoredValuesThatAreNoCountsAreReadSafely) {
    struct Case {
        float level, xp, points;
        unsigned wantLevel;
        float wantXP;
        unsigned wantPoints;
    };
    // In the last row just the level is limited to 50. The experience of 400000 is kept, as spare
    // experience is in play.
    const Case cases[] = {
        {3.7f, 700.5f, 2.9f, 3, 700.5f, 2},           // fractions are cut off
        {-4, -20, -1, 0, 0, 0},                       // below zero: nothing
        {NAN, INFINITY, NAN, 0, 0, 0},                // no number at all
        {80, 400000, 5, 50, 400000, 5},               // past the last level
    };
    for (const Case& c : cases) {
        Ptr<HXExperienceManager> m = make(0, 0, 0);
        // The values are written directly because make() skips them: a negative number fails its
        // test for >= 0, and so does NaN, which compares false with everything.
        defaults()->setFloatForKey(c.level, HXExperienceManager::kLevelKey);
        defaults()->setFloatForKey(c.xp, HXExperienceManager::kXPKey);
        defaults()->setFloatForKey(c.points, HXExperienceManager::kSkillPointsKey);
        m = ::make<HXExperienceManager>();
        m->init();
        EXPECT_EQ(m->level(), c.wantLevel) << c.level;
        EXPECT_FLOAT_EQ(m->experience(), c.wantXP) << c.xp;
        EXPECT_EQ(m->skillPoints(), c.wantPoints) << c.points;
        // The requirement is worked out from the level after correction, so a stored 80 gives the
        // total for level 50.
        EXPECT_FLOAT_EQ(m->experienceForNextLevel(), HXExperienceManager::cumulativeExperienceForLevel(c.wantLevel));
    }
    // A stored number in text form that is no number at all.
    defaults()->setObjectForKey(Value("lots"), HXExperienceManager::kLevelKey);
    Ptr<HXExperienceManager> m = ::make<HXExperienceManager>();
    m->init();
    EXPECT_EQ(m->level(), 0u);
}

// The timer goes on ticking while the player is signed out, and a tick then sends nothing. The
// signed-out run covers the tick at 30 s, and the later runs end at 61 s and 121 s, covering those
// at 60, 90 and 120 s.
TEST_F(ExperienceManager, TheTotalGoesToTheLeaderboardEveryThirtySecondsWhileSignedIn) {
    GameService::shared().reload();
    GameService::shared().signOut();
    Ptr<HXExperienceManager> m = make(49, HXExperienceManager::cumulativeExperienceForLevel(49), 0);
    m->increaseForcedExperienceByWithAnimationDuration(27700, 0);
    // The clock moves in half-second steps, so a repeating call comes due at each of its times and
    // is not passed over in one jump. Due calls are run first, and then the work they put on the
    // main queue.
    auto run = [&](double seconds) {
        for (double t = 0; t < seconds; t += 0.5) {
            clock_->advance(0.5);
            DelayedPerform::runDue();
            MainQueue::drain();
        }
    };
    run(31);
    EXPECT_EQ(m->scoreReports(), 0u) << "signed out: nothing sent";
    GameService::shared().signIn("Tester");
    run(30);
    EXPECT_EQ(m->scoreReports(), 1u);
    // The reported score is the total experience: 277050 at level 49 plus the 27700 forced above.
    EXPECT_EQ(GameService::shared().bestScoreForCategory(HXExperienceManager::kDefaultLeaderboard), 304750);
    run(60);
    EXPECT_EQ(m->scoreReports(), 3u) << "the timer repeats whether or not the experience changed";
    GameService::shared().signOut();
}
}  // namespace
