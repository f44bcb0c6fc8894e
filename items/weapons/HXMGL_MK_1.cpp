/*
 * Makes a hit with the character or with an object go through one speed test that may set off the
 * explosion, and schedules the end of the particle systems.
 */
#include "items/weapons/HXMGL_MK_1.h"

#include "engine/NSObjectScheduling.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXMGL_MK_1, HXExplosiveObject);

bool HXMGL_MK_1::init() {
    if (!HXExplosiveObject::init()) return false;
    runSelectorAfterDelay(this, callfunc_selector(HXMGL_MK_1::stopParticleExplosionSystems), kSystemsLife);
    return true;
}

void HXMGL_MK_1::stopParticleExplosionSystems() {
    for (const auto& [name, system] : particleExplosionSystems_)
        if (system) system->removeInactiveSystem();
}

void HXMGL_MK_1::explodeIfHitHard() {
    // With a break velocity of 20, a contact at 20 explodes and one at 19.9 does not.
    if (breakVelocity_ <= 0 || contactVelocity_ >= breakVelocity_) explode();
}

void HXMGL_MK_1::grumboWasHit() {
    // Keeps the grenade alive until the method returns, as the explosion may drop the last other
    // reference.
    Ptr<HXMGL_MK_1> keep(this);
    explodeIfHitHard();
}

void HXMGL_MK_1::otherObjectWasHit() {
    Ptr<HXMGL_MK_1> keep(this);
    explodeIfHitHard();
}
