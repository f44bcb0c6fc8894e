// Gasoline: leaves gasoline spots on the bodies and the ground it hits (and melts the ice block).
#pragma once

#include "items/framework/HXLiquidParticleSystem.h"

class HXGasolineSystem : public HXLiquidParticleSystem {
public:
    bool initWithTotalParticles(unsigned numberOfParticles) override;
    void handleCollidedFixtureWithParticle(b2Fixture* fixture, sQKParticle* particle) override;
    std::string className() const override { return "HXGasolineSystem"; }
};
