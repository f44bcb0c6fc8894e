// Statistics counters and achievements: reached once at their threshold, by a set of
// used items or by name; reports wait while the player is signed out or the service
// fails, and go out when the player signs in.
#include "core/VornixAppDelegate.h"
#include "economy/VQSTapJoyHelper.h"
#include "tests/core/StartTestSupport.h"
#include "ui/HXAlertView.h"

using Achievements = StartFixture;

// The threshold is 100: 99 raises leave it open, the 100th reaches it and the 101st must add
// neither a second banner nor a second report.
TEST_F(Achievements, ACounterReachesItsAchievementOnceAtTheThreshold) {
    for (int i = 0; i < 99; ++i) state()->increaseStatisticsForKey("shotsCount");
    EXPECT_FALSE(state()->isAchievementReached("Shots"));
    state()->increaseStatisticsForKey("shotsCount");
    EXPECT_TRUE(state()->isAchievementReached("Shots"));
    state()->increaseStatisticsForKey("shotsCount");
    EXPECT_EQ(HXAnimationManager::sharedManager()->queuedAchievements().size(), 1u) << "one banner";
    EXPECT_EQ(arrayCount("reachedAchievements"), 1u);
    EXPECT_EQ(arrayCount("cachedAchievements"), 1u) << "one report, waiting while signed out";
    // The list holds the name used for reports, test.shots, while isAchievementReached() is asked
    // with the key Shots.
    EXPECT_TRUE(arrayHas("reachedAchievements", "test.shots"));
}

TEST_F(Achievements, TwoAchievementsOnOneCounterEachComeAtTheirOwnThreshold) {
    state()->increaseStatisticsForKey("anyCounter");  // builds the index
    // The index leads from a counter to an array of the achievements that depend on it, so one
    // raise can be checked against several thresholds.
    Array* both = HXGlobalStatistic::achievementsStats()->objectForKey("explosionsCount").array();
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(both->count(), 2u);

    // Both thresholds are met exactly, first by 10 and then by 10 + 40 = 50, so reaching the
    // number is enough and passing it is not required.
    state()->increaseStatisticsForKeyByValue("explosionsCount", 10);
    EXPECT_TRUE(state()->isAchievementReached("TenBombs"));
    EXPECT_FALSE(state()->isAchievementReached("FiftyBombs"));
    state()->increaseStatisticsForKeyByValue("explosionsCount", 40);
    EXPECT_TRUE(state()->isAchievementReached("FiftyBombs"));
}

TEST_F(Achievements, SettingACounterDirectlyReachesNothingUntilItIsNextRaised) {
    // 500 is far past the threshold of 100, but setting a value makes no check. The raise to 501
    // does, and it must accept a counter that never stood at exactly 100.
    state()->setStatisticsIntegerValueForKey(500, "shotsCount");
    EXPECT_FALSE(state()->isAchievementReached("Shots"));
    state()->increaseStatisticsForKey("shotsCount");
    EXPECT_TRUE(state()->isAchievementReached("Shots"));
}

TEST_F(Achievements, ReportsWaitWhileSignedOutAndGoOutOnSignIn) {
    state()->reachAchievementForKey("TenBombs");
    // The unknown key must not enter the waiting list either, hence one report below and not two.
    state()->reachAchievementForKey("NoSuchAchievement");  // ignored
    settleReports();
    EXPECT_EQ(arrayCount("cachedAchievements"), 1u);
    EXPECT_TRUE(GameService::shared().reportedAchievements().empty());

    GameService::shared().signIn("Tester");
    // Called here explicitly, so the test does not depend on signIn() sending the waiting reports
    // by itself.
    state()->synchronizeAchievements();
    settleReports();
    EXPECT_EQ(arrayCount("cachedAchievements"), 0u);
    EXPECT_EQ(GameService::shared().reportedAchievements().count("test.tenBombs"), 1u);

    // Signed in, a new achievement is reported straight away.
    state()->reachAchievementForKey("Shots");
    settleReports();
    EXPECT_EQ(GameService::shared().reportedAchievements().count("test.shots"), 1u);
    EXPECT_EQ(arrayCount("cachedAchievements"), 0u);
    // The service is shared, so a player left signed in would change the outcome of tests that
    // expect reports to wait.
    GameService::shared().signOut();
}

TEST_F(Achievements, AReportTheServiceRefusesWaitsForTheNextSynchronisation) {
    GameService::shared().signIn("Tester");
    // Signed in but refused: the report must end up in the same waiting list that serves a
    // signed-out player.
    GameService::shared().setFailsReports(true);
    state()->reachAchievementForKey("Millionaire");
    settleReports();
    EXPECT_TRUE(arrayHas("cachedAchievements", "test.millionaire"));
    state()->synchronizeAchievements();
    settleReports();
    EXPECT_EQ(arrayCount("cachedAchievements"), 1u) << "failed again: back in the list, once";

    // Has to be lifted before the last synchronisation, and also because the shared service would
    // carry the setting into later tests.
    GameService::shared().setFailsReports(false);
    state()->synchronizeAchievements();
    settleReports();
    EXPECT_EQ(arrayCount("cachedAchievements"), 0u);
    EXPECT_EQ(GameService::shared().reportedAchievements().count("test.millionaire"), 1u);
    GameService::shared().signOut();
}

TEST_F(Achievements, TheReachedListOfAnOlderVersionSeedsTheNewOne) {
    // The older save keeps a dictionary for each achievement, with its name and an isReached flag.
    // The newer one keeps an array of the reached names.
    Ptr<Dictionary> reached = Dictionary::create();
    reached->setObjectForKey("test.shots", "name");
    reached->setObjectForKey(true, "isReached");
    Ptr<Dictionary> open = Dictionary::create();
    // An entry that is present but not reached: the flag must decide what is carried over, not the
    // mere presence of the entry.
    open->setObjectForKey("test.combo", "name");
    open->setObjectForKey(false, "isReached");
    Ptr<Dictionary> old = Dictionary::create();
    old->setObjectForKey(reached, "Shots");
    old->setObjectForKey(open, "Combo");
    Ptr<Dictionary> save = Dictionary::create();
    save->setObjectForKey(old, "achievementDict");
    // The save must be in place before the first state(), which is when it is read.
    writeSave(*save);

    state();
    EXPECT_TRUE(arrayHas("reachedAchievements", "test.shots"));
    EXPECT_FALSE(arrayHas("reachedAchievements", "test.combo"));
    // Reached before: the 100th shot brings no banner.
    state()->setStatisticsIntegerValueForKey(99, "shotsCount");
    state()->increaseStatisticsForKey("shotsCount");
    EXPECT_TRUE(HXAnimationManager::sharedManager()->queuedAchievements().empty());
}

TEST_F(Achievements, UsedItemsReachTheirCombinationAndTheHolidaySet) {
    // The pistol and the stick make up Combo, the flag and the sparkler the holiday set. Each set
    // needs both of its items, and items of the other set do not count towards it.
    state()->useItem("pistol");
    EXPECT_FALSE(state()->isAchievementReached("Combo"));
    state()->useItem("stick");
    EXPECT_TRUE(state()->isAchievementReached("Combo"));
    state()->useItem("flag");
    EXPECT_FALSE(state()->isAchievementReached("ATrueAmerican"));
    state()->useItem("sparkler");
    EXPECT_TRUE(state()->isAchievementReached("ATrueAmerican"));
    EXPECT_EQ(arrayCount("usedItems"), 4u);
    state()->useItem("stick");  // a second use records nothing
    EXPECT_EQ(arrayCount("usedItems"), 4u);
}

TEST_F(Achievements, AMillionEarnedAndSpentIsReachedOnceAndSpendingDoesNotReachItAgain) {
    // 999,999 stays one short and 2 more pass the million. A float holds whole numbers of this
    // size exactly, so no rounding blurs the limit.
    state()->addForcedMoney(999999.0f);
    EXPECT_FALSE(state()->isAchievementReached("Millionaire"));
    state()->addForcedMoney(2.0f);
    EXPECT_TRUE(state()->isAchievementReached("Millionaire"));
    // Spending and then earning again gives the check another chance to fire, but the banner count
    // must stay at one.
    EXPECT_TRUE(state()->buyItemWithPriceInCoins(500, false));
    state()->addForcedMoney(1.0f);
    EXPECT_EQ(HXAnimationManager::sharedManager()->queuedAchievements().size(), 1u);
}

TEST_F(Achievements, WearingEveryCostumeOfTheMenuReachesTheWardrobe) {
    state()->wearUpCloth();
    EXPECT_FALSE(state()->isAchievementReached("Wardrobe"));
    state()->wearUpCloth();  // the fixture offers two costumes in the menu
    EXPECT_TRUE(state()->isAchievementReached("Wardrobe"));
}

TEST_F(Achievements, KnockOutsSinceTheUpdateBringTheirPromptTwoSecondsLater) {
    // The tests for this selector tell whether a prompt is scheduled, without waiting for the
    // alert itself.
    const auto showAlert = callfuncO_selector(HXGlobalStatistic::showAlert);
    Ptr<Dictionary> save = Dictionary::create();
    save->setObjectForKey("0.9", "version");
    // Ten knock-outs from before the update must not count towards the prompts: the fifth one
    // below makes 15 in all but is milestone 5.
    save->setObjectForKey(10, "knocksOutCount");
    writeSave(*save);
    state();
    for (int i = 0; i < 4; ++i) state()->grumboKnockedOut();
    EXPECT_FALSE(isSelectorRun(state(), showAlert));
    state()->grumboKnockedOut();  // the 5th since the update
    EXPECT_TRUE(isSelectorRun(state(), showAlert));
    // Just over the delay of 2 s, so the selector has fired and must not remain scheduled.
    tick(2.1f);
    EXPECT_FALSE(isSelectorRun(state(), showAlert));
    state()->grumboKnockedOut();  // the 6th: none
    EXPECT_FALSE(isSelectorRun(state(), showAlert));
    EXPECT_FALSE(VQSTapJoyHelper::sharedVQSTapJoyHelper()->isKnockOutReported()) << "not the first knock-out ever";

    // The prompts of the milestones.
    const std::pair<long, const char*> milestones[] = {{5, "RateMe"},      {15, "Facebook"}, {20, "Collection"},
                                                       {30, "RateMe"},     {40, "Gift"},     {50, "Twitter"},
                                                       {60, "RateMe"},     {70, "Tweet"}};
    // Asking for the prompt by number spares the test 70 real knock-outs and their delays. RateMe
    // comes back at 5, 30 and 60.
    for (const auto& [n, name] : milestones) {
        Ptr<HXAlertView> prompt = state()->promptForKnockOutNumber(n);
        // Stops the test before a missing prompt is dereferenced. Between milestones, as for 6
        // below, the result is null.
        ASSERT_TRUE(prompt) << n;
        EXPECT_EQ(prompt->name(), name);
    }
    EXPECT_FALSE(state()->promptForKnockOutNumber(6));
}

TEST_F(Achievements, TheFirstKnockOutEverIsReportedToTheOfferWall) {
    // No save is written here, so the total goes from 0 to 1. In the test above it started at 10
    // and nothing was reported.
    state()->grumboKnockedOut();
    EXPECT_TRUE(VQSTapJoyHelper::sharedVQSTapJoyHelper()->isKnockOutReported());
}
