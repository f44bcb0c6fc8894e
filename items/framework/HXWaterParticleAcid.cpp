/*
 * Makes a liquid act as acid. The init switches on the shared liquid flags; a hit on the doll may
 * knock it out and adds to the money total, and then the base class does its shared work for the
 * hit, whatever was struck.
 */
#include "items/framework/HXWaterParticleAcid.h"

#include "character/HXGrumboParticleEffect.h"
#include "character/HXGrumboSpeech.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "core/HXMenuNotifications.h"
#include "damage/HXAcidEffect.h"
#include "economy/progression/HXProgressionReports.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXWaterParticleAcid, HXLiquidParticleSystem);

bool HXWaterParticleAcid::initWithTotalParticles(unsigned numberOfParticles) {
    if (!HXLiquidParticleSystem::initWithTotalParticles(numberOfParticles)) return false;
    needCleanGrumboPartFromParticles = needAddAcid = needCleanBlots = canMeltSnow = canMelt = canExtinguish = true;
    return true;
}

bool HXWaterParticleAcid::shouldRemoveOnCollision(b2Fixture* fixture) {
    const GameObjectData* d = HXBodyData(fixture->GetBody());
    // A body without game data does not count as ground, so its hit does not remove the particle.
    return d && d->type == kGameObjectDataTypeGround;
}

void HXWaterParticleAcid::handleCollidedFixtureWithParticle(b2Fixture* fixture, sQKParticle* particle) {
    if (NewGrumbo* grumbo = grumboOfFixture(fixture)) {
        // Hits on a doll that is already knocked out do not start the knock-out again.
        if (grumbo->acidEffect()->isHeadMelted() && !grumbo->isKnockedOut()) {
            immortalityFlag_.raise();  // a melted head knocks out whatever power-up runs
            grumbo->knockOut(NewGrumbo::kKnockOutTime);
            // Lowered straight after the call, so the flag covers this knock-out alone.
            immortalityFlag_.lower();
        }
        HXGrumboParticleEffect* effect = grumbo->particleEffect();
        // A running effect delay counts as contact too. A first touch followed by 1000 hits while
        // smoking adds 2 + 1000 × 0.0012 = 3.2.
        if (effect && (effect->currentState() == HXGrumboParticleEffect::kStateSmoking || effect->effectDelay() > 0)) {
            moneyAccum_ += 0.0012f;
        } else {
            moneyAccum_ += 2;
            HXShowHelpMessage("FlameHelp");
            if (HXGrumboSpeech* speech = grumbo->speech()) speech->playWeaponHitForKey("Acid");
        }
    }
    HXLiquidParticleSystem::handleCollidedFixtureWithParticle(fixture, particle);
}
