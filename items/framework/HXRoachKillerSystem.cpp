/*
 * Turns a spray particle's collision into a poison step on the character it touched and makes sure
 * the particle is gone afterwards. The base class handles the collision first, and the particle
 * count before and after tells whether a removal is still due.
 */
#include "items/framework/HXRoachKillerSystem.h"

#include "character/HXGrumboParticleEffect.h"
#include "character/NewGrumbo.h"
#include "damage/HXPoisonEffect.h"
#include "items/framework/HXLiquidParticleSystem.h"
#include "items/framework/LiquidHitSupport.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXRoachKillerSystem, HXPhysicParticleSystem);

bool HXRoachKillerSystem::initWithTotalParticles(unsigned numberOfParticles) {
    collisionCounter_ = 0;
    return HXPhysicParticleSystem::initWithTotalParticles(numberOfParticles);
}

void HXRoachKillerSystem::handleCollidedFixtureWithParticle(b2Fixture* fixture, sQKParticle* particle) {
    // Counted ahead of the base handler, which may take the particle out itself: a drop from 40 to
    // 39 skips the removal at the end.
    const unsigned before = particleCount();
    HXPhysicParticleSystem::handleCollidedFixtureWithParticle(fixture, particle);
    const bool removed = particleCount() < before;
    if (fixture->GetBody()->GetType() == b2_dynamicBody)
        if (NewGrumbo* grumbo = HXLiquidParticleSystem::grumboOfFixture(fixture)) {
            HXPoisonEffect* poison = grumbo->poisonEffect();
            poison->isSourceIsParticleSystem(true);
            if (HXGrumboParticleEffect* effect = grumbo->particleEffect()) effect->setEffectDelay(1.0f);
            if (grumboCanDrink(grumbo)) poison->addPoison();
        }
    if (!removed) removeCollidedParticle();
}
