/*
 * Runs the cold effects on a hit doll first and then the shared liquid handling on every hit,
 * whatever was struck.
 */
#include "items/framework/HXWaterParticleLiquidNitrogen.h"

#include "character/NewGrumbo.h"
#include "damage/HXAlcoholEffect.h"
#include "damage/HXFreezeEffect.h"
#include "items/framework/HXGasolineHelper.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXWaterParticleLiquidNitrogen, HXLiquidParticleSystem);

bool HXWaterParticleLiquidNitrogen::initWithTotalParticles(unsigned numberOfParticles) {
    if (!HXLiquidParticleSystem::initWithTotalParticles(numberOfParticles)) return false;
    // Set only after the base init has succeeded, so nothing it assigns can override these
    // switches.
    needResetParticleEffectDelay = needRenewBubbleEffect = needRemoveParticleEffect = canMeltSnow = true;
    canExtinguish = needCleanBlots = needStopCrying = needCleanGrumboPartFromParticles = true;
    return true;
}

void HXWaterParticleLiquidNitrogen::handleCollidedFixtureWithParticle(b2Fixture* fixture, sQKParticle* particle) {
    b2Body* body = fixture->GetBody();
    if (body->GetType() == b2_dynamicBody)
        if (NewGrumbo* grumbo = grumboOfFixture(fixture)) {
            HXGasolineHelper::sharedHelper()->setGrumboOnFire(false);
            grumbo->alcoholEffect()->resetAlcoholAmount();
            HXFreezeEffect* freeze = grumbo->freezeEffect();
            // Both calls run again for each drop that lands, and the body passed with the second
            // tells the doll's one freeze effect which part was struck.
            freeze->increaseFreezeTime();
            freeze->addEffectOnGrumboPartWithDuration(body, 0.5f);
        }
    // Stays outside the if, so static bodies, kinematic bodies and objects that are not the doll
    // still get the base handling.
    HXLiquidParticleSystem::handleCollidedFixtureWithParticle(fixture, particle);
}
