// The air conditioner: sobers the doll, wakes it from vomiting or sleep and cools the part it hits.
#pragma once

#include "items/framework/HXLiquidParticleSystem.h"

class HXAirConditionerSystem : public HXLiquidParticleSystem {
public:
    bool initWithTotalParticles(unsigned numberOfParticles) override;
    void handleCollidedFixtureWithParticle(b2Fixture* fixture, sQKParticle* particle) override;
    std::string className() const override { return "HXAirConditionerSystem"; }
};
