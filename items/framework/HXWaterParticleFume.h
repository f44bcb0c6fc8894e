// The steam of a hot liquid: every step a few live particles picked at random are lifted
// once (100/15 m a second up), so the steam rises in wisps.
#pragma once

#include "engine/QKParticleSystemQuad.h"

class HXWaterParticleFume : public QKParticleSystemQuad {
public:
    bool initWithTotalParticles(unsigned numberOfParticles) override;
    void initParticle(sQKParticle* particle) override;
    void preStep(float dt) override;
    unsigned particlesForConvertion() const { return particlesForConvertion_; }
    // Marks a particle as lifted (kept in its scratch space).
    static bool isLifted(const sQKParticle& p) { return p.otherData.f[9] != 0; }

    std::string className() const override { return "HXWaterParticleFume"; }

protected:
    unsigned particleIndex_ = 0;
    unsigned particlesForConvertion_ = 4;
};
