// The droid's jet flame: once a particle comes down below the floor line (2.6 m) it runs
// sideways along the ground, at its speed times its share of the system's sideways spread
// (the whole speed at or past the spread), to the left when the system spreads left.
#pragma once

#include <string>

#include "engine/QKParticleSystemQuad.h"

class HXDroidFlyParticleSystem : public QKParticleSystemQuad {
public:
    static constexpr float kFloorLine = 2.6f;  // metres

    static Ptr<HXDroidFlyParticleSystem> systemWithFile(const std::string& file);

    bool spreadLeft() const { return spreadLeft_; }
    void setSpreadLeft(bool left) { spreadLeft_ = left; }
    void preStep(float dt) override;

    std::string className() const override { return "HXDroidFlyParticleSystem"; }

private:
    bool spreadLeft_ = false;
};
