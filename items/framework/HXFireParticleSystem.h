// Flame particles: a particle that hits a part of the character melts its snow, thaws
// it, sobers it, sets it burning and leaves a burn mark (paying 2 for the first touch of
// fire, then costing 0.1 health and paying 0.012 a particle while it burns); one that
// hits the ice block melts it, one that hits an explosive sets it off; every hit lights
// gasoline at the particle and removes it. A system without particles after a step
// removes itself.
#pragma once

#include "core/HXPhysicParticleSystem.h"

class HXFireParticleSystem : public HXPhysicParticleSystem {
public:
    static constexpr unsigned kDefaultParticles = 10;
    static constexpr float kBurningDamage = 0.1f;
    static constexpr float kBurningMoney = 0.012f;
    static constexpr float kFirstFireMoney = 2.0f;

    bool init() { return initWithTotalParticles(kDefaultParticles); }
    void handleCollidedFixtureWithParticle(b2Fixture* fixture, sQKParticle* particle) override;
    void postStep() override;

    std::string className() const override { return "HXFireParticleSystem"; }
};
