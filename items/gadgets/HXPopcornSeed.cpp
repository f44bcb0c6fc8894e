/*
 * Adds to the explosive's own loading a random pop sound and, when a spread is given, a newly
 * drawn delay.
 */
#include "items/gadgets/HXPopcornSeed.h"

#include <algorithm>

#include "items/gadgets/HXPopcornBox.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"

GRUMBO_REGISTER_CLASS(HXPopcornSeed, HXExplosiveObject);

bool HXPopcornSeed::initWithDictionaryPosition(const Dictionary* d, const b2Vec2& position) {
    if (!HXExplosiveObject::initWithDictionaryPosition(d, position)) return false;
    explosionDelayVar_ = d->floatValueForKeyDefaultValue("ExplosionDelayVar", -1);
    explosionSound_ = HXPopcornBox::randomPopSound();
    fuse_ = explosionDelay_;
    // A delay of 2 s with a spread of 0.5 draws between 1.5 and 2.5 s.
    if (explosionDelayVar_ > 0) {
        float delay = explosionDelay_ + explosionDelayVar_ * Random::minusOneToOne();
        // Without a swell the blast comes 0.1 s early, as for any explosive.
        if (explosionSpriteScale_ <= 0 || explosionSpriteScale_ == 1) delay = std::max(delay - kSwellTime, 0.0f);
        // Kept equal to the delay handed to the explosive, so fuse() reports the real one.
        fuse_ = delay;
        changeExpolosionDelayTo(delay);
    }
    return true;
}
