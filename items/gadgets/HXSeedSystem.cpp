/*
 * Corrects a seed's direction after the base has handled its collision: dynamic bodies take away
 * the inward part, static ground edges turn it back into the stage.
 */
#include "items/gadgets/HXSeedSystem.h"

#include <cmath>

#include "core/GameObjectData.h"
#include "engine/HXWorldGlobals.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXSeedSystem, HXPhysicParticleSystem);

bool HXSeedSystem::initWithTotalParticles(unsigned numberOfParticles) {
    if (!HXPhysicParticleSystem::initWithTotalParticles(numberOfParticles)) return false;
    setEmissionRate(static_cast<float>(numberOfParticles));
    return true;
}

void HXSeedSystem::handleCollidedFixtureWithParticle(b2Fixture* fixture, sQKParticle* particle) {
    HXPhysicParticleSystem::handleCollidedFixtureWithParticle(fixture, particle);
    if (!fixture || !particle) return;
    b2Body* body = fixture->GetBody();
    const GameObjectData* d = HXBodyData(body);
    if (!d) return;
    Point& v = particle->mode.A.direction;
    if (body->GetType() == b2_dynamicBody) {
        if (d->type == kGameObjectDataTypeObject || d->kind == kIgnoredKind) return;
        const b2Vec2 c = body->GetWorldCenter();
        // The body's centre is scaled from metres to the particles' units before the two are
        // subtracted.
        const float nx = particle->position.x - c.x * HXPTMRatio, ny = particle->position.y - c.y * HXPTMRatio;
        const float len = std::sqrt(nx * nx + ny * ny);
        if (!(len > 0)) return;  // at the very centre there is no way to slide: keep the motion
        const float ux = nx / len, uy = ny / len;
        // Only inward motion is removed. With the outward direction (1, 0) and v = (-3, 4),
        // towards is -3 and v becomes (0, 4); a seed already moving outwards is left alone.
        const float towards = v.x * ux + v.y * uy;
        if (towards < 0) {
            v.x -= ux * towards;
            v.y -= uy * towards;
            ++slides_;
        }
        return;
    }
    if (body->GetType() != b2_staticBody || d->type != kGameObjectDataTypeGround) return;
    const EdgeFixtureData* edge = HXEdgeData(fixture);
    if (!edge) return;
    // The sign is set, not flipped, so a seed reported twice at one edge still heads inwards. At
    // the bottom, v.y = -80 becomes 80, then 40 after the halving.
    switch (edge->side) {
        case kEdgeSideBottom: v.y = std::fabs(v.y); break;
        case kEdgeSideTop: v.y = -std::fabs(v.y); break;
        case kEdgeSideLeft: v.x = std::fabs(v.x); break;
        case kEdgeSideRight: v.x = -std::fabs(v.x); break;
        default: return;
    }
    v.x *= kEdgeBounce;
    v.y *= kEdgeBounce;
    ++edgeBounces_;
}
