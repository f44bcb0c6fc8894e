/*
 * Brakes particles that are still rising when they touch a circle fixture, by changing their
 * direction vector in place; the base handler is not called.
 */
#include "items/framework/HXEnvelopeParticleSystem.h"

#include <cmath>

#include "engine/HXWorldGlobals.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXEnvelopeParticleSystem, HXPhysicParticleSystem);

void HXEnvelopeParticleSystem::handleCollidedFixtureWithParticle(b2Fixture* fixture, sQKParticle* particle) {
    const b2Shape* shape = fixture->GetShape();
    if (shape->GetType() != b2Shape::e_circle) return;
    Point& v = particle->mode.A.direction;
    if (v.y <= 0) return;
    const float centreX = fixture->GetBody()->GetPosition().x * HXPTMRatio;
    // Half a radius off centre, k is 0.5 and v.y loses 8.35; a full radius or more away, nothing
    // changes.
    const float k = 1 - std::fabs(particle->position.x - centreX) / (HXPTMRatio * shape->m_radius);
    if (k > 0) v.y -= k * 1000 * 0.0167f;
}
