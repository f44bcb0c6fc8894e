// The hail storm's decorative hail: a quad system that keeps itself full (emission rate =
// total / life) and whose particles bounce once at a random height near the floor, in
// the drawing hook: a particle that sinks below that line again is removed.
#pragma once

#include "engine/QKParticleSystemQuad.h"

class HXHailParticleSystem : public QKParticleSystemQuad {
public:
    // The system of the file (its "ClassName" must name this class), kept full; null otherwise.
    static Ptr<HXHailParticleSystem> systemWithFile(const std::string& file);
    std::string className() const override { return "HXHailParticleSystem"; }
    void updateQuadWithParticleNewPositionNewRotation(sQKParticle* particle, Point newPosition,
                                                      float newRotation) override;
    // The bounce: spin tripled, the direction thrown back up and sideways, new accelerations.
    void collideFloor(sQKParticle* particle);
    // The floor line (points) of one particle in one frame, for the draw u in [0, 1).
    static float floorHeight(float u);

    unsigned bounces() const { return bounces_; }
    unsigned sunk() const { return sunk_; }

private:
    unsigned bounces_ = 0, sunk_ = 0;
};
