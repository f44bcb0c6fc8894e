// The player state as the mission manager's delegate: what a completed mission earns.
#include "core/HXGlobalStatistic.h"
#include "economy/HXAnimationManager.h"
#include "economy/progression/HXExperienceBar.h"

// Turns each completed mission into a queued banner, experience and a raised counter, and passes
// experience and level news on to the animation manager. Entries that are not missions are
// skipped, and a null array does nothing. The experience goes through the slot, not straight to
// the bar.
void HXGlobalStatistic::missionsCompletedWithInfo(Array* completed, Dictionary*) {
    if (!completed) return;
    for (const Value& v : *completed) {
        auto* mission = v.objectAs<HXMission>();
        if (!mission) continue;
        HXAnimationManager::sharedManager()->addAnimationForCompletedMission(mission);
        const float duration = HXExperienceBar::getIncreaseAnimationDurationForExperienceType(mission->experienceType());
        experienceManager().increaseForcedExperienceByWithAnimationDuration(mission->experienceValue(), duration);
        increaseStatisticsForKey("MissionsCompleteCount");
    }
}

void HXGlobalStatistic::experienceIncreasedByWithBarAnimationDurationWithDelay(float xp, float seconds, bool delay) {
    HXAnimationManager::sharedManager()->addAnimationForIncreasedExperienceWithBarAnimationDurationWithDelay(xp, seconds, delay);
}

// The counter rises by one per call whatever the level passed, so it counts the level reports and
// can reach achievements like other counters.
void HXGlobalStatistic::obtainedNewLevelWithSkillPointsWithIncreasedExperience(unsigned level, unsigned skillPoints,
                                                                             float xp) {
    HXAnimationManager::sharedManager()->addAnimationForNewLevelWithSkillPointsWithIncreasedExperience(level, skillPoints, xp);
    increaseStatisticsForKey("GrumboLevel");
}
