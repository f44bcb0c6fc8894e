/*
 * Adds one condition to the base class's placement test, a registry lookup by item type.
 */
#include "items/weapons/HXClusterBombController.h"

#include "core/HXGlobalGameObjectsCache.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXClusterBombController, HXTrajectoryObjectController);

bool HXClusterBombController::canAddNewTrajectoryInPosition(Point point) {
    if (!HXTrajectoryObjectController::canAddNewTrajectoryInPosition(point)) return false;
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    // Without a registry nothing can be counted, and the throw is allowed.
    return !registry || registry->getObjectsOfType(kSmallBombItem).empty();
}
