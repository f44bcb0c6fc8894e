// Item grades (raising to 4 at most, the skill points spent and given back by a reset) and
// the blitz statistics (points by the time on one weapon, the multiplier, the blitz money
// and the hearts that come back one every 30 s).
#include "ProgressionTestSupport.h"
#include "economy/progression/HXBlitzStatistics.h"
#include "economy/progression/HXItemGradeManager.h"
#include "platform/NotificationCenter.h"

namespace {
// The item list maps an item to the definitions that share its grade. Mine has two of them, so
// that a grade can be looked up through either name.
class Grades : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        write("ItemDefinitionList.plist", D({{"Buzzsaw", A({Value("BuzzsawDefinition")})},
                                             {"Mine", A({Value("MineDefinition"), Value("MineSmall")})},
                                             {"Pistol", A({Value("PistolDefinition")})}}));
    }
    // Every call builds a new manager from the list file and the stored grades, so both must be in
    // place before it.
    Ptr<HXItemGradeManager> grades() {
        Ptr<HXItemGradeManager> g = make<HXItemGradeManager>();
        g->init();
        return g;
    }
};

TEST_F(Grades, RaisingStopsAtFourAndOnlyForListedItems) {
    Ptr<HXItemGradeManager> g = grades();
    EXPECT_TRUE(g->isItemUpgradable("Mine"));
    EXPECT_FALSE(g->isItemUpgradable("Barrett"));
    EXPECT_FALSE(g->increaseLevelForItemID("Barrett"));
    EXPECT_EQ(g->levelForItemID("Mine"), 0u);
    for (unsigned expected = 1; expected <= 4; ++expected) {
        EXPECT_TRUE(g->increaseLevelForItemID("Mine"));
        EXPECT_EQ(g->levelForItemID("Mine"), expected);
    }
    EXPECT_FALSE(g->increaseLevelForItemID("Mine")) << "4 is the top grade";
    EXPECT_EQ(g->levelForItemID("Mine"), 4u);
    EXPECT_EQ(g->levelForDefinitionName("MineSmall"), 4u);
    // An unknown definition gives 0, the same answer as a known item that was never raised.
    EXPECT_EQ(g->levelForDefinitionName("NoSuchDefinition"), 0u);
    EXPECT_EQ(g->itemIDForDefinitionName("PistolDefinition"), "Pistol");
    nextRun();
    EXPECT_EQ(grades()->levelForItemID("Mine"), 4u) << "stored under \"ItemGrades\"";
}

// Grade 1 costs nothing, so an item gives back its grade less one: 3 for Buzzsaw, 0 for Mine and 1
// for Pistol, 4 in all. The same sum is what gradesCount reports before the reset, and it is 0
// afterwards.
TEST_F(Grades, AResetGivesBackThePointsAndLeavesGradeOne) {
    defaults()->setObjectForKey(D({{"Buzzsaw", 4}, {"Mine", 1}, {"Pistol", 2}}), HXItemGradeManager::kItemGradesKey);
    Ptr<HXItemGradeManager> g = grades();
    EXPECT_EQ(g->gradesCount(), 4u);
    int posted = 0;
    Ptr<Object> observer = make<Object>();
    NotificationCenter::defaultCenter().addObserver(observer.get(), kItemGradeManagerItemResetSkillPoints,
                                                   [&](Notification*) { ++posted; });
    EXPECT_EQ(g->resetSkillPoints(), 4u);
    // The block refers to the local counter, so it must be unregistered before this function
    // returns.
    NotificationCenter::defaultCenter().removeObserver(observer.get());
    EXPECT_EQ(posted, 1);
    for (const char* item : {"Buzzsaw", "Mine", "Pistol"}) EXPECT_EQ(g->levelForItemID(item), 1u) << item;
    EXPECT_EQ(g->levelForItemID("TNT"), 0u) << "an item never upgraded keeps no grade";
    EXPECT_EQ(g->gradesCount(), 0u);
}

TEST_F(Grades, AMissingListAndBadStoredGradesLoadWhatTheyCan) {
    defaults()->setObjectForKey(D({{"Mine", 3}, {"Pistol", "lots"}}), HXItemGradeManager::kItemGradesKey);
    std::filesystem::remove(resources_ + "/ItemDefinitionList.plist");
    // The file cache could still hold the list, so it is emptied as well as the file removed.
    QKFileCache::sharedFileCache()->removeAllObjects();
    // The capture has to exist before the manager is built, because the log lines come from
    // loading.
    LogCapture log;
    Ptr<HXItemGradeManager> g = grades();
    EXPECT_TRUE(log.contains("ItemDefinitionList.plist is missing"));
    EXPECT_TRUE(log.contains("\"Pistol\" is no grade"));
    // Grades come from the store and the right to upgrade comes from the list. Mine therefore
    // keeps its 3 and still cannot be raised.
    EXPECT_EQ(g->levelForItemID("Mine"), 3u);
    EXPECT_FALSE(g->isItemUpgradable("Mine"));
}

// The weapon table is read when the statistics object is initialised, so a test that needs one
// writes it before calling blitz().
class Blitz : public ProgressionTest {
protected:
    Ptr<HXBlitzStatistics> blitz() {
        Ptr<HXBlitzStatistics> b = make<HXBlitzStatistics>();
        b->init();
        return b;
    }
};

TEST_F(Blitz, PointsShrinkTheLongerOneWeaponIsKept) {
    write("BlitzWeapon.plist", D({{"Mace", D({{"Points", 5}, {"Cooldown", 0.5}, {"ChangeLimit", 200}})}}));
    Ptr<HXBlitzStatistics> b = blitz();
    EXPECT_FLOAT_EQ(b->pointsForWeaponID("Mace"), 5);
    EXPECT_FLOAT_EQ(b->cooldownForWeaponID("Mace"), 0.5f);
    EXPECT_FLOAT_EQ(b->optimalChangePointsForWeaponID("Mace"), 200);
    EXPECT_FLOAT_EQ(b->pointsForWeaponID("Pistol"), 0);
    // A band starts at its lower bound: exactly 10 s already counts half and exactly 30 s a tenth.
    // After 30 s the factor does not drop further.
    const std::pair<float, float> bands[] = {{9.9f, 1.0f}, {10, 0.5f}, {29.9f, 0.25f}, {30, 0.1f}, {300, 0.1f}};
    b->increaceMultiplier();  // 2
    for (const auto& [t, f] : bands) {
        // Points add up over calls, so each pass starts from none. The multiplier survives this
        // reset, which is why 29.9 s gives 2 × 100 × 0.25 = 50 in every order of the bands.
        b->resetBlitzPoints();
        b->addCurrentLevelPointsForLastControllerChangeTime(100, t);
        EXPECT_FLOAT_EQ(b->currentLevelPoints(), 2 * 100 * f) << t << " s";
    }
    b->resetMultiplier();
    EXPECT_FLOAT_EQ(b->pointsMultiplier(), 1);

    b->addMoney(30);
    b->addMoney(-10);
    EXPECT_EQ(b->money(), 20u);
}

// The store keeps one due time for the next heart. Losing a heart from a full set starts it, and
// each refresh pays out the hearts that have come due and moves the time on in steps of 30 s.
TEST_F(Blitz, HeartsComeBackOneEvery30SecondsUpToFive) {
    Ptr<HXBlitzStatistics> b = blitz();
    b->increaseHeartsCountByValue(2);
    b->increaseHeartsCountByValue(-3);
    EXPECT_EQ(b->heartsCount(), 0u) << "never below 0";
    b->increaseHeartsCountByValue(9);
    EXPECT_EQ(b->heartsCount(), 5u) << "never above 5";

    const double T = clock_->wallTime();
    b->decreaseHeartsCount();  // from a full set: the refill clock starts
    EXPECT_EQ(b->heartsCount(), 4u);
    double next = 0;
    // The time is handed back through the argument, and the result tells whether there is one.
    ASSERT_TRUE(b->nextHeartRecoveryTime(next));
    EXPECT_NEAR(next, T + 30, 1e-3);
    b->decreaseHeartsCount();  // not from a full set: the clock stays
    ASSERT_TRUE(b->nextHeartRecoveryTime(next));
    EXPECT_NEAR(next, T + 30, 1e-3);
    // The count is now 5 - 1 - 1 + 1 = 4, one below the limit.
    b->increaseHeartsCountByValue(1);

    clock_->advance(95);
    // The due time T + 30 is already 65 s behind the clock at T + 95, and the value comes out
    // positive.
    EXPECT_NEAR(b->secondsToNextHeartRecovery(), 65, 1e-3);
    b->refreshHeartsStatistics();
    EXPECT_EQ(b->heartsCount(), 5u) << "three come back, two of them lost to the cap";
    ASSERT_TRUE(b->nextHeartRecoveryTime(next));
    // Hearts were due at T + 30, T + 60 and T + 90, so the next is at T + 120. It keeps to that
    // rhythm and is not counted from the moment of the refresh.
    EXPECT_NEAR(next, T + 120, 1e-3);
}

TEST_F(Blitz, AFreshStoreAndAMissingTableChangeNothing) {
    LogCapture log;
    Ptr<HXBlitzStatistics> b = blitz();
    EXPECT_TRUE(log.contains("BlitzWeapon.plist is missing"));
    EXPECT_FLOAT_EQ(b->pointsForWeaponID("Mace"), 0);
    b->increaseHeartsCountByValue(2);
    // Without a stored time there is nothing to count from, so the two hearts stay two.
    b->refreshHeartsStatistics();
    EXPECT_EQ(b->heartsCount(), 2u) << "no recovery time was ever stored";
    double next = 0;
    EXPECT_FALSE(b->nextHeartRecoveryTime(next));
}
}  // namespace
