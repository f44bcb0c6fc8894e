// Dust of the tornado: particles start at a height of 160 points around the centre of
// gravity and keep inside a cone that widens upwards (half width 0.2·y + 5 in the system's
// frame): one that leaves it sideways has its direction turned back. Chosen by a particle
// file's "ClassName"; its particles are drawn unflipped at scale 1.
#pragma once

#include "engine/QKParticleSystemQuad.h"

class HXTornadoParticleSystem : public QKParticleSystemQuad {
public:
    static constexpr float kStartHeight = 160;
    std::string className() const override { return "HXTornadoParticleSystem"; }
    void initParticle(sQKParticle* particle) override;
    void particleStepped(sQKParticle* particle, float& rotation) override;
    // The cone: a particle at (x, y) moving with direction d is turned back.
    static bool turnsBack(Point position, Point direction);
};
