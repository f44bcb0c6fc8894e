/*
 * Places each new dust particle near the start height and, at every step, reverses those that head
 * out of the cone.
 */
#include "items/gadgets/HXTornadoParticleSystem.h"

#include "platform/ClassRegistry.h"
#include "platform/Clock.h"

GRUMBO_REGISTER_CLASS(HXTornadoParticleSystem, QKParticleSystem);

void HXTornadoParticleSystem::initParticle(sQKParticle* p) {
    // The base fills the whole particle first; the lines below then overwrite its position, flips,
    // scale and direction.
    QKParticleSystemQuad::initParticle(p);
    const Point var = posVar();
    Point start(centerOfGravity().x + var.x * Random::minusOneToOne(), kStartHeight + var.y * Random::minusOneToOne());
    if (Random::minusOneToOne() > 0.5f && start.y < kStartHeight) start.y += var.y * Random::minusOneToOne();
    p->position = p->previousPosition = start;
    if (positionType() == kQKPositionTypeFree) p->position = p->previousPosition = convertToWorldSpace(start);
    p->flipX = p->flipY = false;
    p->xScale = p->yScale = 1;
    if (emitterMode() == kQKParticleModeGravity) {
        // Higher starts move faster: speed 60 without variance, at height 160, gives 220. A zero
        // direction becomes straight up.
        const float v = speed() + speedVar() * Random::minusOneToOne() + start.y;
        const Point d = p->mode.A.direction;
        const float len = d.length();
        p->mode.A.direction = len > 0 ? d * (v / len) : Point(0, v);
    }
}

bool HXTornadoParticleSystem::turnsBack(Point at, Point d) {
    const float a = 0.2f * at.y + 5;
    // At y = 100 the half width is 25: x = 30 moving right turns back, while x = 30 moving left is
    // left alone, so a reversed particle is not flipped again on its way in.
    return (at.x > a && d.x > 0) || (at.x < -a && d.x < 0);
}

void HXTornadoParticleSystem::particleStepped(sQKParticle* p, float&) {
    if (emitterMode() != kQKParticleModeGravity) return;
    const Point at = positionType() == kQKPositionTypeFree ? convertToNodeSpace(p->position) : p->position;
    if (turnsBack(at, p->mode.A.direction)) p->mode.A.direction = -p->mode.A.direction;
}
