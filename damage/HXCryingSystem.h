// The tears: a physical particle system whose particles start at the main
// character's head wherever it is, and grow up to the system's end size.
#pragma once

#include "core/HXPhysicParticleSystem.h"

class HXCryingSystem : public HXPhysicParticleSystem {
public:
    static constexpr float kGrowthFactor = 15.0f;
    void initParticle(sQKParticle* particle) override;
    void update(float dt) override;
    std::string className() const override { return "HXCryingSystem"; }
};
