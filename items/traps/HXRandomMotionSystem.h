// The toilet's flies: each particle flies legs toward random points of a box around the
// system (5.5 m either side, 2.2 m up and down), a new target and speed every leg. Stopped,
// every fly fades and shrinks to nothing in its last second.
#pragma once

#include "engine/QKParticleSystemQuad.h"

class HXRandomMotionSystem : public QKParticleSystemQuad {
public:
    // The particle's extra data: time left on the leg, speed, target.
    enum { kLegTime = 0, kSpeed = 1, kTargetX = 2, kTargetY = 3 };

    static Ptr<HXRandomMotionSystem> systemWithFile(const std::string& file);
    void initParticle(sQKParticle* particle) override;
    void preStep(float dt) override;
    // Hides the base operation: the toilet stops its flies through this class.
    void stopSystem();
    // A random point of the flies' box around the system.
    Point randomTarget() const;

    std::string className() const override { return "HXRandomMotionSystem"; }
};
