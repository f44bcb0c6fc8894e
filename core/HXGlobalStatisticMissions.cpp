// The player state as the mission manager's delegate: what a completed mission earns.
#include "core/HXGlobalStatistic.h"
#include "economy/HXAnimationManager.h"

void HXGlobalStatistic::missionsCompletedWithInfo(Array* completed, Dictionary*) {
    if (!completed) return;
    for (const Value& v : *completed) {
        auto* mission = v.objectAs<HXMission>();
        if (!mission) continue;
        HXAnimationManager::sharedManager()->addAnimationForCompletedMission(mission);
        // The experience bar that times the award is not built: the award comes at once.
        const float duration = 0;
        experienceManager().increaseForcedExperienceByWithAnimationDuration(mission->experienceValue(), duration);
        increaseStatisticsForKey("MissionsCompleteCount");
    }
}
