// The gas of the gas chamber: particles that stay inside the chamber's inner box,
// turning back at its walls, floor and a ceiling 0.6 m under its top, drawn only inside
// the box, and poisoning the character wherever they touch its trunk or head. The two
// functions give the chamber's inner box in metres.
#pragma once

#include <box2d/box2d.h>

#include "core/HXPhysicParticleSystem.h"

b2Vec2 gasChamberInnerSize();
b2Vec2 gasChamberInnerCenter();

class NewGrumbo;

class HXChamberGasParticleSystem : public HXPhysicParticleSystem {
public:
    static constexpr float kCeilingGap = 0.6f;     // metres under the box's top
    static constexpr float kStinkyGasPerHit = 0.025f;
    static constexpr unsigned kPoisonPerHit = 5;
    static constexpr float kCarrySpeed = 10.0f;   // m/s: a faster part carries the particle off

    bool initWithTotalParticles(unsigned numberOfParticles) override;
    void preStep(float dt) override;

    // The clip rectangle, in surface units, whole numbers.
    static Rect clipRect();
    // One particle's step against the walls and the character (position and direction in
    // points); true when it touched the character.
    static bool stepParticle(Point& position, Point& direction, NewGrumbo* grumbo);

    unsigned hitsLastStep() const { return hitsLastStep_; }
    unsigned hitsTotal() const { return hitsTotal_; }

private:
    unsigned hitsLastStep_ = 0;
    unsigned hitsTotal_ = 0;
};
