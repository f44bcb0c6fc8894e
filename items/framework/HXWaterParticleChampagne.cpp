/*
 * Sets up champagne's liquid flags, message and sound key, and adds alcohol for each hit on a doll
 * able to drink, before the shared liquid handling.
 */
#include "items/framework/HXWaterParticleChampagne.h"

#include "damage/HXAlcoholEffect.h"
#include "items/framework/LiquidHitSupport.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXWaterParticleChampagne, HXLiquidParticleSystem);

bool HXWaterParticleChampagne::initWithTotalParticles(unsigned numberOfParticles) {
    if (!HXLiquidParticleSystem::initWithTotalParticles(numberOfParticles)) return false;
    onGrumboMessage_ = "Champagne_On_Grumbo";
    needResetParticleEffectDelay = needRenewBubbleEffect = needRemoveParticleEffect = true;
    canMeltSnow = canExtinguish = needCleanBlots = true;
    grumboSoundKey_ = "Champange";
    return true;
}

void HXWaterParticleChampagne::handleCollidedFixtureWithParticle(b2Fixture* fixture, sQKParticle* particle) {
    // The drink check below is the whole condition, so it receives null when the fixture is not
    // the doll's and has to refuse it. Hits on other bodies go straight to the base call.
    if (fixture->GetBody()->GetType() == b2_dynamicBody)
        if (NewGrumbo* grumbo = grumboOfFixture(fixture); grumboCanDrink(grumbo)) grumbo->alcoholEffect()->addAlcohol();
    HXLiquidParticleSystem::handleCollidedFixtureWithParticle(fixture, particle);
}
