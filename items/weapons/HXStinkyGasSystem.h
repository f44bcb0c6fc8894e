// The stink bomb's gas: physical particles that make the doll breathe stinky gas and poison
// it. Each particle that touches a part of the doll adds 10 gas and 50 poison once and is
// gone; touching anything else it behaves as any physical particle.
#pragma once

#include "core/HXPhysicParticleSystem.h"

class HXStinkyGasSystem : public HXPhysicParticleSystem {
public:
    static constexpr float kGasPerParticle = 10.0f;
    static constexpr unsigned kPoisonPerParticle = 50;

    void handleCollidedFixtureWithParticle(b2Fixture* fixture, sQKParticle* particle) override;
    std::string className() const override { return "HXStinkyGasSystem"; }
    // Particles that reached the doll so far.
    unsigned particlesBreathed() const { return particlesBreathed_; }

private:
    unsigned particlesBreathed_ = 0;
};
