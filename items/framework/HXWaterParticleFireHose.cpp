/*
 * Sets the flags, sound key and push of a fire hose and leaves the hits to the base class.
 */
#include "items/framework/HXWaterParticleFireHose.h"

#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXWaterParticleFireHose, HXLiquidParticleSystem);

bool HXWaterParticleFireHose::initWithTotalParticles(unsigned numberOfParticles) {
    if (!HXLiquidParticleSystem::initWithTotalParticles(numberOfParticles)) return false;
    needSpeedupBubbleEffect = canExtinguish = needCleanBlots = needResetParticleEffectDelay = true;
    needRenewBubbleEffect = needCleanGrumboPartFromParticles = needRemoveParticleEffect = true;
    grumboSoundKey_ = "Water";
    // The float operand matters: 1 / 180 in whole numbers would be 0 and give no push.
    impulseCoef_ = 1.0f / 180;
    return true;
}
