// The thinner steam of coffee: two particles lifted a step.
#pragma once

#include "items/framework/HXWaterParticleFume.h"

class HXCoffeeParticleFume : public HXWaterParticleFume {
public:
    bool initWithTotalParticles(unsigned numberOfParticles) override;
    std::string className() const override { return "HXCoffeeParticleFume"; }
};
