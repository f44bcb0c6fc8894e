/*
 * Raises the eaten counter while a swallow is pending but not yet done, then lets the base update
 * carry on.
 */
#include "items/gadgets/HXHotDog.h"

#include "core/HXGlobalStatistic.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXHotDog, HXSimpleObject);

void HXHotDog::update(float dt) {
    // Keeps the object alive until the base update has returned.
    Ptr<HXHotDog> keep(this);
    if (hasPendingSwallow() && !swallowed())
        if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic()) stats->increaseStatisticsForKey(kEatenCounter);
    HXEatableObject::update(dt);
}
