// A physical particle system whose hits pay and hurt once per step: particle hits add
// to the money and damage accumulators, and after each step the sums are booked (the
// money with the system's grade level, the damage on the main character) and cleared.
#pragma once

#include "core/HXPhysicParticleSystem.h"

class HXParticleSystemStore : public HXPhysicParticleSystem {
public:
    bool initWithTotalParticles(unsigned numberOfParticles) override;
    void postStep() override;

    float moneyAccum() const { return moneyAccum_; }
    void setMoneyAccum(float m) { moneyAccum_ = m; }
    float damageAccum() const { return damageAccum_; }
    void setDamageAccum(float d) { damageAccum_ = d; }

    std::string className() const override { return "HXParticleSystemStore"; }

protected:
    float moneyAccum_ = 0;
    float damageAccum_ = 0;
};
