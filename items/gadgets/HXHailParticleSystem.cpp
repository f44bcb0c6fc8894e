/*
 * Adds a floor to the ordinary quad particle system through the hook that writes each particle's
 * quad. The hook draws a new random floor line at each call: a particle that has just crossed it
 * is bounced by collideFloor() and put back at its previous height, and one that was already below
 * it is removed. The random line spreads the impacts over a band instead of one visible edge.
 */
#include "items/gadgets/HXHailParticleSystem.h"

#include "engine/HXWorldGlobals.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXHailParticleSystem, QKParticleSystem);

Ptr<HXHailParticleSystem> HXHailParticleSystem::systemWithFile(const std::string& file) {
    Ptr<HXHailParticleSystem> s = ptr_cast<HXHailParticleSystem>(QKParticleSystem::systemWithFile(file));
    if (!s) {
        QKLogLine("HXHailParticleSystem: no hail from " + file);
        return nullptr;
    }
    // Makes births match deaths: 100 particles living 2 s need 50 a second. A life of zero keeps
    // the file's rate, avoiding the division.
    if (s->life() > 0) s->setEmissionRate(static_cast<float>(s->totalParticles()) / s->life());
    return s;
}

// The line lies between half the ground height and one metre above that, in points.
float HXHailParticleSystem::floorHeight(float u) { return HXPTMRatio * (0.5f * HXGroundHeight() + u); }

void HXHailParticleSystem::collideFloor(sQKParticle* p) {
    // Three times the spin from here on, the drawn angle kept.
    const float now = p->endRotation - p->deltaRotation * p->timeToLive;
    p->deltaRotation *= 3;
    // The angle is the end rotation minus spin times remaining life, so the end must move with the
    // spin. With end 100, spin 10 and 2 s left the angle is 80; spin 30 needs end 140, as 140 - 60
    // is 80.
    p->endRotation = now + p->deltaRotation * p->timeToLive;
    Point& d = p->mode.A.direction;
    // Sideways speed keeps at most 30% with a random sign; a fall of 100 becomes a rise of up to
    // 15.
    d = Point(d.x * (2 * Random::unit() - 1) * 0.3f, d.y * Random::unit() * -0.15f);
    p->mode.A.radialAccel = 200 * Random::unit();
    p->mode.A.tangentialAccel = 500 - 300 * Random::unit();
    ++bounces_;
}

void HXHailParticleSystem::updateQuadWithParticleNewPositionNewRotation(sQKParticle* p, Point newPosition,
                                                                        float newRotation) {
    // Heights on the stage: particles of a system that is not free live in its own space.
    const float floor = floorHeight(Random::unit()) - (positionType() == kQKPositionTypeFree ? 0 : position().y);
    const float ground = positionType() == kQKPositionTypeFree ? 0 : -position().y;
    // Tests the previous height, so it catches particles that were already under this frame's
    // line. It returns without drawing because the particle has been removed.
    if (p->previousPosition.y > ground && p->previousPosition.y < floor) {
        ++sunk_;
        removeParticleAtIndex(particleIdx());
        return;
    }
    if (p->position.y > ground && p->position.y < floor) {
        collideFloor(p);
        // Both positions are raised by the same step: falling from 50 to 40 across a line at 45
        // gives 10, so the particle returns to 50 and its drawn position rises by 10.
        const float back = p->previousPosition.y - p->position.y;
        p->position.y = p->previousPosition.y;
        newPosition.y += back;
    }
    QKParticleSystemQuad::updateQuadWithParticleNewPositionNewRotation(p, newPosition, newRotation);
}
