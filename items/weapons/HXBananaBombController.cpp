/*
 * Adds one condition to the base controller's own: no object of the small or tiny item may be on
 * the field. Without a registry the base alone decides.
 */
#include "items/weapons/HXBananaBombController.h"

#include "core/HXGlobalGameObjectsCache.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXBananaBombController, HXTrajectoryObjectController);

bool HXBananaBombController::canAddNewTrajectoryInPosition(Point point) {
    if (!HXTrajectoryObjectController::canAddNewTrajectoryInPosition(point)) return false;
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    return !registry || (registry->getObjectsOfType(kSmallItem).empty() && registry->getObjectsOfType(kTinyItem).empty());
}
