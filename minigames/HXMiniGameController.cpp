#include "minigames/HXMiniGameController.h"

#include "core/HXGlobalStatistic.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_ABSTRACT_CLASS(HXMiniGameController, HXGameItemController);

// A mini-game holds the running power-up for as long as it is played.
bool HXMiniGameController::init() {
    if (!HXGameItemController::init()) return false;
    if (HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic())
        statistic->powerUpManager().setPowerUpSuspended(true);
    return true;
}
