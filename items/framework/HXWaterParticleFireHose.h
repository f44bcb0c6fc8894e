// The fire hose: a hard push (1/180 of the particle velocity); washes the doll clean and puts fire out.
#pragma once

#include "items/framework/HXLiquidParticleSystem.h"

class HXWaterParticleFireHose : public HXLiquidParticleSystem {
public:
    bool initWithTotalParticles(unsigned numberOfParticles) override;

    std::string className() const override { return "HXWaterParticleFireHose"; }
};
