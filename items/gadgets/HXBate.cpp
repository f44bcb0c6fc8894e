/*
 * Lets the simple object deal its hit first, so the knock-out check that follows already sees what
 * this very blow did.
 */
#include "items/gadgets/HXBate.h"

#include "character/NewGrumbo.h"
#include "core/HXGlobalStatistic.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXBate, HXSimpleObject);

void HXBate::hitGrumbo(NewGrumbo* grumbo) {
    Ptr<HXBate> keep(this);
    HXSimpleObject::hitGrumbo(grumbo);
    if (!grumbo || !grumbo->isKnockedOut()) return;
    if (HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic()) stats->increaseStatisticsForKey(kKnockOutsCounter);
}
