// The watermelon's seed spray: physical particles that slide along the doll and other
// loose bodies instead of sinking into them (the part of the motion towards the body's
// centre is taken away) and bounce off the stage's edges at half speed. Bodies of game
// objects, kinematic bodies and bodies of kind 35 are left to the base's handling; a seed
// at a body's very centre keeps its motion. The whole spray leaves within about a second.
#pragma once

#include "core/HXPhysicParticleSystem.h"

class HXSeedSystem : public HXPhysicParticleSystem {
public:
    static constexpr int kIgnoredKind = 35;
    static constexpr float kEdgeBounce = 0.5f;

    bool initWithTotalParticles(unsigned numberOfParticles) override;
    void handleCollidedFixtureWithParticle(b2Fixture* fixture, sQKParticle* particle) override;
    std::string className() const override { return "HXSeedSystem"; }
    unsigned slides() const { return slides_; }
    unsigned edgeBounces() const { return edgeBounces_; }

private:
    unsigned slides_ = 0, edgeBounces_ = 0;
};
