// The sparkler's sparks: they bounce off the ground edges, the character and other
// loose bodies, and set the character on fire (paying for every touching spark).
#pragma once

#include "core/HXPhysicParticleSystem.h"

class HXSparklerParticleSystem : public HXPhysicParticleSystem {
public:
    bool initWithDefaults();
    bool initWithTotalParticles(unsigned numberOfParticles) override;
    void handleCollidedFixtureWithParticle(b2Fixture* fixture, sQKParticle* particle) override;
    void updateSpeed(float dt);
    bool needToFireGrumbo() const { return needToFireGrumbo_; }
    void setNeedToFireGrumbo(bool on) { needToFireGrumbo_ = on; }

private:
    bool needToFireGrumbo_ = true;
};
