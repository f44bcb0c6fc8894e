/*
 * Adds effects on the doll to the liquid particle system: each particle that hits a dynamic body
 * of the doll clears its alcohol, stops vomiting or sleep and lowers that part's temperature. The
 * base class then handles the hit in every case, whatever was struck.
 */
#include "items/framework/HXAirConditionerSystem.h"

#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboActionSleep.h"
#include "character/HXGrumboActionVomit.h"
#include "character/NewGrumbo.h"
#include "damage/HXAlcoholEffect.h"
#include "damage/HXHittingUpEffect.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXAirConditionerSystem, HXLiquidParticleSystem);

bool HXAirConditionerSystem::initWithTotalParticles(unsigned numberOfParticles) {
    if (!HXLiquidParticleSystem::initWithTotalParticles(numberOfParticles)) return false;
    // These inherited switches are set only once the base init has succeeded.
    canMeltSnow = needResetParticleEffectDelay = needStopCrying = needCleanGrumboPartFromParticles = true;
    needRemoveParticleEffect = needCleanBlots = canExtinguish = true;
    return true;
}

void HXAirConditionerSystem::handleCollidedFixtureWithParticle(b2Fixture* fixture, sQKParticle* particle) {
    b2Body* body = fixture->GetBody();
    if (body->GetType() == b2_dynamicBody)
        if (NewGrumbo* grumbo = grumboOfFixture(fixture)) {
            grumbo->alcoholEffect()->resetAlcoholAmount();
            if (HXGrumboActionManager* actions = grumbo->actionManager()) {
                if (actions->isCurrentAction<HXGrumboActionVomit>()) actions->stopCurrentAction();
                if (actions->isCurrentAction<HXGrumboActionSleep>()) actions->stopCurrentAction();
            }
            // The cooling adds up per particle, not per second: 500 hits on one part sum to -1.0.
            grumbo->hittingEffect()->addTemperatureForPart(-0.002f, body);
        }
    HXLiquidParticleSystem::handleCollidedFixtureWithParticle(fixture, particle);
}
