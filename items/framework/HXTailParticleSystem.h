// A trail: each time the moving emitter has covered `emittionStep` points (20 times the
// device factor) it leaves a puff of 8 particles that stay where they are, unchanged,
// while the system runs; once it is stopped they age, fade and shrink away, and the
// system removes itself when the last one is gone (with auto-remove set).
#pragma once

#include "engine/QKParticleSystemQuad.h"

class HXTailParticleSystem : public QKParticleSystemQuad {
public:
    static constexpr unsigned kPuffParticles = 8;
    static constexpr float kStep = 20.0f;

    bool initWithDictionary(const Dictionary* dict);
    void setValuesFromDictionary(const Dictionary* dict) override;
    void stopSystem();
    void update(float dt) override;

    float emittionStep() const { return emittionStep_; }
    Point lastPosition() const { return lastPosition_; }

    std::string className() const override { return "HXTailParticleSystem"; }

private:
    float emittionStep_ = kStep;
    Point lastPosition_;
};
