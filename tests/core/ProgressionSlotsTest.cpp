// The progression slots filled through the test-only hook: reports reach the services, and
// a completed mission runs the player state's delegate callback (its banner queued, its
// experience sent on, the counter raised).
#include "StartTestSupport.h"

namespace {
class ProgressionSlots : public StartFixture {};

TEST_F(ProgressionSlots, ACompletedMissionIsQueuedAwardedAndCounted) {
    HXGlobalStatistic* s = state();
    EXPECT_FALSE(s->missionsManager().manager()) << "the game fills no slot";
    s->fillProgressionSlots();
    ASSERT_TRUE(s->missionsManager().manager());
    ASSERT_EQ(s->missionsManager().currentMissions()->count(), 3u);
    s->missionsManager().postMessageWithInfo("KnockOut", HXMissionInfoWithValue(1).get());
    EXPECT_EQ(defaults()->integerForKey("MissionsCompleteCount"), 3) << "all three missions were the one knock-out mission";
    EXPECT_EQ(s->progressionHooks().countOf("increaseForcedExperienceBy:withAnimationDuration:"), 3u);
    size_t missions = 0;
    for (const Ptr<Dictionary>& e : HXAnimationManager::sharedManager()->animationsHeap())
        missions += e->stringValueForKeyDefaultValue(HXAnimationManager::kTypeKey, "") == HXAnimationManager::kMissionCompleted;
    EXPECT_EQ(missions, 3u);
    EXPECT_EQ(s->progressionHooks().dumpJson()["slots"]["missionsManager"]["missions"].size(), 3u);
    // The experience of the three awards: level 0 is complete at once, so the player is at level 1.
    EXPECT_EQ(s->progressionHooks().dumpJson()["slots"]["experienceManager"]["level"], s->experienceManager().level());
    EXPECT_GE(s->experienceManager().level(), 1u);
}
}  // namespace
