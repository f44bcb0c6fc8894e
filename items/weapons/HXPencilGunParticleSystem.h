// The pencil gun's shavings: physical particles that bounce off the character (reflected
// and halved when they move into a part) and off the stage edges in their own way: slow
// ones settle on the floor and vanish, fast ones bounce at a quarter of their speed.
#pragma once

#include "core/HXPhysicParticleSystem.h"

class HXPencilGunParticleSystem : public HXPhysicParticleSystem {
public:
    static constexpr float kSettleSpeed = 200.0f;  // points per second
    static constexpr int32_t kKindIgnored = 35;

    void handleCollidedFixtureWithParticle(b2Fixture* fixture, sQKParticle* particle) override;
    // The new velocity of a particle at p (points) moving at v against a dynamic body of
    // centre c (points); unchanged unless it moves into the body.
    static Point reflectedFromBody(Point p, Point v, Point c);
    // The new velocity against a ground edge; `remove` is set when the particle settles.
    static Point bouncedFromEdge(int side, Point v, bool* remove);
};
