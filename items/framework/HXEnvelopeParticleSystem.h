// Particles that wrap round balls: a rising particle over a circle-shaped body is slowed
// down the more the closer it passes over the circle's centre (16.7 k points per second
// a hit, k = 1 − |dx| / radius). Particles are never removed or reflected by a hit.
#pragma once

#include "core/HXPhysicParticleSystem.h"

class HXEnvelopeParticleSystem : public HXPhysicParticleSystem {
public:
    void handleCollidedFixtureWithParticle(b2Fixture* fixture, sQKParticle* particle) override;

    std::string className() const override { return "HXEnvelopeParticleSystem"; }
};
