/*
 * Counts hits on the character in one static counter and turns them into a freeze. The hit
 * callback runs the base handling, adds one and, at the threshold, calls freezeGrumbo, which
 * either applies the effect and clears the counter or returns early.
 */
#include "packs/holidays/HXSnowball.h"

#include "character/NewGrumbo.h"
#include "core/HXGlobalStatistic.h"
#include "damage/HXFreezeEffect.h"
#include "packs/holidays/HXChristmasDump.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXSnowball, HXSimpleObject);

float& HXSnowball::sharedHitCounter() {
    static float counter = 0;
    return counter;
}

bool HXSnowball::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    publishChristmasSection();
    return HXSimpleObject::initWithDictionaryPosition(dict, position);
}

void HXSnowball::grumboWasHit() {
    HXSimpleObject::grumboWasHit();
    sharedHitCounter() += 1;
    if (sharedHitCounter() >= kHitsToFreeze) freezeGrumbo();
}

void HXSnowball::freezeGrumbo() {
    NewGrumbo* grumbo = HXGlobalStatistic::sharedStatistic()->grumbo();
    if (!grumbo || grumbo->isKnockedOut()) return;
    HXFreezeEffect* freeze = grumbo->freezeEffect();
    if (!freeze || freeze->frozenPartsCount() > 0) return;
    freeze->addEffect();
    // Reached only once the effect is added; the early returns above leave the count at the
    // threshold or higher.
    sharedHitCounter() = 0;
}
