/*
 * Switches on the liquid flags of a shower and cools the struck part of the doll before the shared
 * liquid handling runs.
 */
#include "items/framework/HXWaterColdShower.h"

#include "character/NewGrumbo.h"
#include "damage/HXHittingUpEffect.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXWaterColdShower, HXLiquidParticleSystem);

bool HXWaterColdShower::initWithTotalParticles(unsigned numberOfParticles) {
    if (!HXLiquidParticleSystem::initWithTotalParticles(numberOfParticles)) return false;
    onGrumboMessage_ = "ColdShower_on_Grumbo";
    canMeltSnow = needResetParticleEffectDelay = needStopCrying = needCleanGrumboPartFromParticles = true;
    needRemoveParticleEffect = needCleanBlots = canExtinguish = true;
    return true;
}

void HXWaterColdShower::handleCollidedFixtureWithParticle(b2Fixture* fixture, sQKParticle* particle) {
    b2Body* body = fixture->GetBody();
    // Static and kinematic bodies skip the cooling but still reach the base call below. Each hit
    // passes -0.0007 for the struck part, so 1000 hits pass -0.7 in total.
    if (body->GetType() == b2_dynamicBody)
        if (NewGrumbo* grumbo = grumboOfFixture(fixture)) grumbo->hittingEffect()->addTemperatureForPart(-0.0007f, body);
    HXLiquidParticleSystem::handleCollidedFixtureWithParticle(fixture, particle);
}
