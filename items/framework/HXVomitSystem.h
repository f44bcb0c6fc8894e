// The character's vomit stream: a physical particle system whose particles also stop
// on bodies marked as vomit stoppers (user-data kind 61).
#pragma once

#include "core/HXPhysicParticleSystem.h"

class HXVomitSystem : public HXPhysicParticleSystem {
public:
    static constexpr int kStopperKind = 61;
    void handleCollidedFixtureWithParticle(b2Fixture* fixture, sQKParticle* particle) override;

    std::string className() const override { return "HXVomitSystem"; }
};
