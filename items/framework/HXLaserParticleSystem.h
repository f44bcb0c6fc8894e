// The particle stream of a beam that must not run past what it hits: before every step it
// drops each live particle whose x (in the system's particle coordinates) lies beyond the
// limit. With no limit set the limit is 0, so every particle with a positive x goes.
#pragma once

#include <string>

#include "engine/QKParticleSystemQuad.h"

class HXLaserParticleSystem : public QKParticleSystemQuad {
public:
    static Ptr<HXLaserParticleSystem> systemWithFile(const std::string& file);

    void setLimitX(float x) { limitX_ = x; }
    float limitX() const { return limitX_; }
    void preStep(float dt) override;

    std::string className() const override { return "HXLaserParticleSystem"; }

private:
    float limitX_ = 0;
};
