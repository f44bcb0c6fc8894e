// Coffee: boiling water that leaves a short brown blot and embarrasses the doll.
#pragma once

#include "items/framework/HXWaterParticleBoilingWater.h"

class HXCoffeeParticleSystem : public HXWaterParticleBoilingWater {
public:
    bool initWithTotalParticles(unsigned numberOfParticles) override;
    void handleCollidedFixtureWithParticle(b2Fixture* fixture, sQKParticle* particle) override;
protected:
    Ptr<HXWaterParticleFume> newFume() const override;

public:
    std::string className() const override { return "HXCoffeeParticleSystem"; }
};
