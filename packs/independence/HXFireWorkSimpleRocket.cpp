/*
 * Wraps the ordinary explosive with firework sound and light: the base class does the exploding,
 * and the burst of tails is added just before it.
 */
#include "packs/independence/HXFireWorkSimpleRocket.h"

#include "packs/independence/HXFireWorkMissile.h"
#include "packs/independence/HXFireworksDump.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXFireWorkSimpleRocket, HXExplosiveObject);

bool HXFireWorkSimpleRocket::initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) {
    // A failed base init returns before the whistle, so a rocket that was not made is not heard.
    if (!HXExplosiveObject::initWithDictionaryPosition(dict, position)) return false;
    publishFireworksSection();
    HXFireWorkPlayRandomSound(HXFireWorkWhistleSounds);
    return true;
}

void HXFireWorkSimpleRocket::explosionAction() {
    // The tails need the body's position, so without a body they are left out; the bang and the
    // base explosion still follow.
    if (objBody_)
        HXFireWorkMissile::createExplosionAtPointWithColorTailsCount(objBody_->GetPosition(), HXFireWorkRandomColor(),
                                                                     kTails);
    HXFireWorkPlayRandomSound(HXFireWorkExplosionSounds);
    HXExplosiveObject::explosionAction();
}
