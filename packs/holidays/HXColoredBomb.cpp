/*
 * Gives an explosive object a random blast power and a fuse sound that loops from its init until
 * its removal or destruction.
 */
#include "packs/holidays/HXColoredBomb.h"

#include "packs/holidays/HXChristmasDump.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"

GRUMBO_REGISTER_CLASS(HXColoredBomb, HXExplosiveObject);

HXColoredBomb::~HXColoredBomb() { stopLoopedSound(kFuseSound); }

bool HXColoredBomb::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    publishChristmasSection();
    if (!HXExplosiveObject::initWithDictionaryPosition(dict, position)) return false;
    // Comes after the base init so that it has the last word; a remainder of 0 gives 50000 and
    // 99999 gives 149999.
    info_.explosionPower = static_cast<float>(kLeastPower + Random::next32() % kPowerRange);
    playLoopedSound(kFuseSound);
    return true;
}

void HXColoredBomb::objectWillRemoveFromCache() {
    stopLoopedSound(kFuseSound);
    HXExplosiveObject::objectWillRemoveFromCache();
}
