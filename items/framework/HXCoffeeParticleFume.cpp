/*
 * Runs the water fume's initialiser first and then sets particlesForConvertion_ to 2, so the
 * coffee value stands.
 */
#include "items/framework/HXCoffeeParticleFume.h"

#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXCoffeeParticleFume, HXWaterParticleFume);

bool HXCoffeeParticleFume::initWithTotalParticles(unsigned numberOfParticles) {
    if (!HXWaterParticleFume::initWithTotalParticles(numberOfParticles)) return false;
    particlesForConvertion_ = 2;
    return true;
}
