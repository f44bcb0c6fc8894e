// Champagne: makes the doll drunk unless it is knocked out or frozen.
#pragma once

#include "items/framework/HXLiquidParticleSystem.h"

class HXWaterParticleChampagne : public HXLiquidParticleSystem {
public:
    bool initWithTotalParticles(unsigned numberOfParticles) override;
    void handleCollidedFixtureWithParticle(b2Fixture* fixture, sQKParticle* particle) override;
    std::string className() const override { return "HXWaterParticleChampagne"; }
};
