// Liquid nitrogen: puts the doll's fire out, sobers it and freezes the part it hits.
#pragma once

#include "items/framework/HXLiquidParticleSystem.h"

class HXWaterParticleLiquidNitrogen : public HXLiquidParticleSystem {
public:
    bool initWithTotalParticles(unsigned numberOfParticles) override;
    void handleCollidedFixtureWithParticle(b2Fixture* fixture, sQKParticle* particle) override;
    std::string className() const override { return "HXWaterParticleLiquidNitrogen"; }
};
