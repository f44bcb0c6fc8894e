/*
 * Gives particles their own collision response by rewriting the velocity stored in the particle.
 * handleCollidedFixtureWithParticle picks the case from the body's type and record, and two static
 * functions, free of any state, compute the new velocity. Positions and speeds are in points, so
 * body centres are converted from metres first.
 */
#include "items/weapons/HXPencilGunParticleSystem.h"

#include <cmath>

#include "core/GameObjectData.h"
#include "engine/HXWorldGlobals.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXPencilGunParticleSystem, HXPhysicParticleSystem);

// Treats the body as round: the normal runs from its centre to the particle. With normal (1, 0)
// and v = (-100, 40), d is -100, the mirrored velocity is (100, 40) and the halved result is (50,
// 20).
Point HXPencilGunParticleSystem::reflectedFromBody(Point p, Point v, Point c) {
    float nx = p.x - c.x, ny = p.y - c.y;
    const float length = std::hypot(nx, ny);
    // A particle right on the centre has no normal, and dividing by the length would give no
    // usable number.
    if (length < 1.1920929e-7f) return v;
    nx /= length;
    ny /= length;
    const float d = v.x * nx + v.y * ny;
    // Already moving away or sideways. Without this check a particle still overlapping after its
    // bounce would be turned back into the body.
    if (d >= 0) return v;
    return Point((v.x - 2 * d * nx) * 0.5f, (v.y - 2 * d * ny) * 0.5f);
}

Point HXPencilGunParticleSystem::bouncedFromEdge(int side, Point v, bool* remove) {
    if (remove) *remove = false;
    switch (side) {
        case kEdgeSideBottom:
            if (v.y < 0) {
                // At v.y = -120 the particle is removed; (80, -400) becomes (20, 100). Exactly
                // -200 still bounces.
                if (v.y > -kSettleSpeed) {
                    if (remove) *remove = true;
                } else {
                    v = Point(v.x * 0.25f, -0.25f * v.y);
                }
            }
            break;
        case kEdgeSideTop:
            // Only the vertical part is damped here; the sideways speed stays.
            if (v.y > 0) v.y = -0.25f * v.y;
            break;
        // Taking the absolute value instead of flipping the sign makes a repeated contact
        // harmless: the particle keeps heading inwards. The side walls take no speed away.
        case kEdgeSideLeft: v.x = std::fabs(v.x); break;
        case kEdgeSideRight: v.x = -std::fabs(v.x); break;
        default: break;
    }
    return v;
}

void HXPencilGunParticleSystem::handleCollidedFixtureWithParticle(b2Fixture* fixture, sQKParticle* particle) {
    if (!fixture || !particle) return;
    b2Body* body = fixture->GetBody();
    // A reference into the particle, so the assignments below change its motion directly.
    Point& v = particle->mode.A.direction;
    switch (body->GetType()) {
        case b2_dynamicBody: {
            const GameObjectData* data = HXBodyData(body);
            // Bodies without a record, plain objects and kind kKindIgnored let the particle
            // through unchanged.
            if (!data || data->type == kGameObjectDataTypeObject || data->kind == kKindIgnored) return;
            const b2Vec2 c = body->GetWorldCenter();
            v = reflectedFromBody(particle->position, v, Point(c.x * HXPTMRatio, c.y * HXPTMRatio));
            return;
        }
        case b2_kinematicBody: return;
        case b2_staticBody: {
            const GameObjectData* data = HXBodyData(body);
            if (!data || data->type != kGameObjectDataTypeGround) return;
            const EdgeFixtureData* edge = HXEdgeData(fixture);
            if (!edge) return;
            bool remove = false;
            v = bouncedFromEdge(edge->side, v, &remove);
            if (remove) removeCollidedParticle();
            return;
        }
    }
}
