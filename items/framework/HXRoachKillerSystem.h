// Insect-spray particles: a particle that hits the character holds its particle effects
// back for a second and, unless it is knocked out or frozen, poisons it a step.
// Every hit removes the particle.
#pragma once

#include "core/HXPhysicParticleSystem.h"

class HXRoachKillerSystem : public HXPhysicParticleSystem {
public:
    bool initWithTotalParticles(unsigned numberOfParticles) override;
    void handleCollidedFixtureWithParticle(b2Fixture* fixture, sQKParticle* particle) override;
    int collisionCounter() const { return collisionCounter_; }

    std::string className() const override { return "HXRoachKillerSystem"; }

private:
    int collisionCounter_ = 0;
};
