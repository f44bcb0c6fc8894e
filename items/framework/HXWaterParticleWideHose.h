// The wide hose: a soft push (1/1500 of the particle velocity); washes, puts fire out, melts snow.
#pragma once

#include "items/framework/HXLiquidParticleSystem.h"

class HXWaterParticleWideHose : public HXLiquidParticleSystem {
public:
    bool initWithTotalParticles(unsigned numberOfParticles) override;

    std::string className() const override { return "HXWaterParticleWideHose"; }
};
