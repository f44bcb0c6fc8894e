// The flames of burning gasoline: one quad system ("GasolineFire.plist") whose
// particles are born at random burning spots. Each step it runs the gasoline helper's
// fire update and emits in proportion to the burning spots (25 a spot, up to its
// capacity, over a particle's life).
#pragma once

#include "engine/QKParticleSystemQuad.h"

class HXGasolineFire : public QKParticleSystemQuad {
public:
    static constexpr float kParticlesPerSpot = 25.0f;
    void initParticle(sQKParticle* particle) override;
    void preStep(float dt) override;

    std::string className() const override { return "HXGasolineFire"; }
};
