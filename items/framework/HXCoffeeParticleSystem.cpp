/*
 * Adapts boiling water to coffee by replacing its fume, its message and its reaction to a hit. The
 * settings are applied after the base initialiser, so that they override it.
 */
#include "items/framework/HXCoffeeParticleSystem.h"

#include "character/HXGrumboSpeech.h"
#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "damage/HXBruise.h"
#include "items/framework/HXCoffeeParticleFume.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXCoffeeParticleSystem, HXWaterParticleBoilingWater);

Ptr<HXWaterParticleFume> HXCoffeeParticleSystem::newFume() const {
    Ptr<HXWaterParticleFume> fume = make<HXCoffeeParticleFume>();
    // Gives null when the file cannot be loaded, so callers must check.
    return fume->initWithFile(kFumeFile) ? fume : nullptr;
}

bool HXCoffeeParticleSystem::initWithTotalParticles(unsigned numberOfParticles) {
    if (!HXWaterParticleBoilingWater::initWithTotalParticles(numberOfParticles)) return false;
    onGrumboMessage_ = "Coffee_On_Grumbo";
    needCleanBlots = false;
    isEnableScreenEffect_ = false;
    return true;
}

void HXCoffeeParticleSystem::handleCollidedFixtureWithParticle(b2Fixture* fixture, sQKParticle* particle) {
    if (NewGrumbo* grumbo = grumboOfFixture(fixture)) {
        // Done for each particle that hits the character, before the base class handles the same
        // collision.
        HXBruise::placeBlotOnGrumboPartGrumboLongLivingColor(HXBodyData(fixture->GetBody()), grumbo, false,
                                                            qkColor3B{38, 13, 2});
        if (HXGrumboSpeech* speech = grumbo->speech()) speech->playWeaponHitForKey("Embarrassing");
    }
    // Runs for every fixture, so the boiling water behaviour is kept.
    HXWaterParticleBoilingWater::handleCollidedFixtureWithParticle(fixture, particle);
}
