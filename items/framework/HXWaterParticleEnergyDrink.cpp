/*
 * Adds alcohol to a doll that can drink and counts hits on a knocked-out one until it wakes, then
 * passes each hit on to the shared liquid handling.
 */
#include "items/framework/HXWaterParticleEnergyDrink.h"

#include "damage/HXAlcoholEffect.h"
#include "items/framework/LiquidHitSupport.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXWaterParticleEnergyDrink, HXLiquidParticleSystem);

namespace {
// One count for all sprays: 10 hits from one and 6 from another wake the doll.
int gKnockedOutHits = 0;
}

int HXWaterParticleEnergyDrink::knockedOutHits() { return gKnockedOutHits; }
void HXWaterParticleEnergyDrink::setKnockedOutHits(int n) { gKnockedOutHits = n; }

bool HXWaterParticleEnergyDrink::initWithTotalParticles(unsigned numberOfParticles) {
    if (!HXLiquidParticleSystem::initWithTotalParticles(numberOfParticles)) return false;
    canMeltSnow = needResetParticleEffectDelay = needRenewBubbleEffect = needCleanGrumboPartFromParticles = true;
    needRemoveParticleEffect = needCleanBlots = canExtinguish = true;
    grumboSoundKey_ = "Water";
    return true;
}

void HXWaterParticleEnergyDrink::handleCollidedFixtureWithParticle(b2Fixture* fixture, sQKParticle* particle) {
    if (fixture->GetBody()->GetType() == b2_dynamicBody)
        if (NewGrumbo* grumbo = grumboOfFixture(fixture)) {
            if (grumboCanDrink(grumbo)) grumbo->alcoholEffect()->addAlcohol();
            // The count goes up only while the doll is knocked out. Hits 1 to 15 just count; the
            // sixteenth makes 16 > 15 and wakes it.
            if (grumbo->isKnockedOut() && ++gKnockedOutHits > kWakeHits) {
                // Loose parts are joined again before the wake-up, so the doll does not wake in
                // pieces.
                if (grumbo->isGrumboHasDisassembledParts()) grumbo->initGrumboJoints();
                grumbo->wakeUp();
                gKnockedOutHits = 0;
            }
        }
    HXLiquidParticleSystem::handleCollidedFixtureWithParticle(fixture, particle);
}
