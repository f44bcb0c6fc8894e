/*
 * Configures the shared liquid behaviour for the hose through values set after the base init, with
 * no hit logic of its own.
 */
#include "items/framework/HXWaterParticleWideHose.h"

#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXWaterParticleWideHose, HXLiquidParticleSystem);

bool HXWaterParticleWideHose::initWithTotalParticles(unsigned numberOfParticles) {
    if (!HXLiquidParticleSystem::initWithTotalParticles(numberOfParticles)) return false;
    canMeltSnow = needSpeedupBubbleEffect = canExtinguish = needCleanBlots = true;
    needResetParticleEffectDelay = needRenewBubbleEffect = needRemoveParticleEffect = true;
    grumboSoundKey_ = "Water";
    // A particle velocity of 300 gives a push of 300 / 1500 = 0.2.
    impulseCoef_ = 1.0f / 1500;
    return true;
}
