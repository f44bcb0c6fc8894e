// Acid: melts the doll (a melted head knocks it out for 15 s a hit), pays 2 for the
// first touch and 0.0012 a particle while it smokes; its particles go only on the ground.
#pragma once

#include "economy/progression/HXPowerUpImmortalityFlag.h"
#include "items/framework/HXLiquidParticleSystem.h"

class HXWaterParticleAcid : public HXLiquidParticleSystem {
public:
    static constexpr unsigned kDefaultParticles = 200;
    bool init() { return initWithTotalParticles(kDefaultParticles); }
    bool initWithTotalParticles(unsigned numberOfParticles) override;
    void handleCollidedFixtureWithParticle(b2Fixture* fixture, sQKParticle* particle) override;
    bool shouldRemoveOnCollision(b2Fixture* fixture) override;
    std::string className() const override { return "HXWaterParticleAcid"; }

private:
    HXPowerUpImmortalityFlag immortalityFlag_;  // raised while a melted head knocks the doll out
};
