// The energy drink: makes the doll drunk unless it is knocked out or frozen; sixteen hits
// on a knocked-out doll (counted over every energy-drink spray) wake it up.
#pragma once

#include "items/framework/HXLiquidParticleSystem.h"

class HXWaterParticleEnergyDrink : public HXLiquidParticleSystem {
public:
    static constexpr int kWakeHits = 15;
    bool initWithTotalParticles(unsigned numberOfParticles) override;
    void handleCollidedFixtureWithParticle(b2Fixture* fixture, sQKParticle* particle) override;
    // The hits on a knocked-out doll since it last woke, shared by every spray.
    static int knockedOutHits();
    static void setKnockedOutHits(int n);
    std::string className() const override { return "HXWaterParticleEnergyDrink"; }
};
