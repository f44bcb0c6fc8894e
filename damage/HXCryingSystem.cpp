/*
 * Starts each tear at the main character's current head position and, after the base system's own
 * step, enlarges the living ones by an extra amount up to the end size.
 */
#include "damage/HXCryingSystem.h"

#include <algorithm>

#include "character/NewGrumbo.h"
#include "engine/HXWorldGlobals.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"

GRUMBO_REGISTER_CLASS(HXCryingSystem, HXPhysicParticleSystem);

void HXCryingSystem::initParticle(sQKParticle* particle) {
    HXPhysicParticleSystem::initParticle(particle);
    NewGrumbo* g = NewGrumbo::mainCharacter();
    // Without a character or head the tears start around the world origin; HXPTMRatio turns the
    // body's position into points.
    const b2Vec2 head = g && g->head() ? g->head()->GetPosition() : b2Vec2(0, 0);
    const Point c = centerOfGravity();
    const Point var = posVar();
    particle->position = Point{c.x + head.x * HXPTMRatio + var.x * Random::minusOneToOne(),
                               c.y + head.y * HXPTMRatio + var.y * Random::minusOneToOne()};
    particle->previousPosition = particle->position;
}

void HXCryingSystem::update(float dt) {
    HXPhysicParticleSystem::update(dt);
    const float limit = std::max(endSize(), 0.0f);
    sQKParticle* all = particles();
    for (unsigned i = 0; i < particleCount(); ++i) {
        sQKParticle& p = all[i];
        if (p.timeToLive <= 0) continue;
        // With deltaSize 2 and dt 0.1 the extra growth is 0.1 * 2 * 15 = 3.
        p.size = std::clamp(p.size + dt * p.deltaSize * kGrowthFactor, 0.0f, limit);
    }
}
