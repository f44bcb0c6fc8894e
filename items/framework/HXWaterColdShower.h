// A cold shower: cools the part it hits.
#pragma once

#include "items/framework/HXLiquidParticleSystem.h"

class HXWaterColdShower : public HXLiquidParticleSystem {
public:
    bool initWithTotalParticles(unsigned numberOfParticles) override;
    void handleCollidedFixtureWithParticle(b2Fixture* fixture, sQKParticle* particle) override;
    std::string className() const override { return "HXWaterColdShower"; }
};
