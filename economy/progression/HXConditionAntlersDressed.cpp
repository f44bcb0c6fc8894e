/*
 * Searches the live objects at each check and stops at the first worn antlers; nothing is
 * remembered, so taking them off ends the condition.
 */
#include "economy/progression/HXConditionAntlersDressed.h"

#include "core/HXGlobalGameObjectsCache.h"
#include "packs/holidays/HXAntlers.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXConditionAntlersDressed, HXMissionCondition);

bool HXConditionAntlersDressed::isSatisfied() const {
    HXGlobalGameObjectsCache* cache = HXGlobalGameObjectsCache::sharedCache();
    // Without a cache there are no objects to ask.
    if (!cache) return false;
    for (const Ptr<HXGameObject>& o : cache->getObjectsKindOfClass("HXAntlers"))
        if (auto* antlers = dynamic_cast<HXAntlers*>(o.get()); antlers && antlers->isWeared()) return true;
    return false;
}
