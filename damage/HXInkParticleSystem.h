// Ink drops: like snow, but they put out no fire and vanish on the character (its
// third holder of stuck particles stays empty) as on the ground.
#pragma once

#include "damage/HXSnowParticleSystem.h"

class HXInkParticleSystem : public HXSnowParticleSystem {
public:
    std::string className() const override { return "HXInkParticleSystem"; }

protected:
    void stickToPart(b2Body* part, sQKParticle* particle) override;
    bool putsOutFire() const override { return false; }
};
