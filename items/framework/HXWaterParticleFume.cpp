/*
 * Steam that starts as ordinary particles, a few of which are turned straight upward in each step.
 */
#include "items/framework/HXWaterParticleFume.h"

#include "engine/HXWorldGlobals.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"

GRUMBO_REGISTER_CLASS(HXWaterParticleFume, QKParticleSystemQuad);

bool HXWaterParticleFume::initWithTotalParticles(unsigned numberOfParticles) {
    particleIndex_ = 0;
    particlesForConvertion_ = 4;
    return QKParticleSystemQuad::initWithTotalParticles(numberOfParticles);
}

void HXWaterParticleFume::initParticle(sQKParticle* particle) {
    QKParticleSystemQuad::initParticle(particle);
    // Clears the mark that preStep sets to 1 when it turns a particle upward.
    particle->otherData.f[9] = 0;
}

void HXWaterParticleFume::preStep(float dt) {
    QKParticleSystemQuad::preStep(dt);
    // Also keeps the remainder below from dividing by zero.
    if (particleCount_ == 0) return;
    for (unsigned i = 0; i < particlesForConvertion_; ++i) {
        // Picks may repeat or land on a lifted particle and are not redrawn, so a step lifts at
        // most 4.
        sQKParticle& p = particles()[Random::next32() % particleCount_];
        if (isLifted(p)) continue;
        p.mode.A.direction = Point(0, HXPTMRatio * 100.0f / 15.0f);
        p.otherData.f[9] = 1;
    }
}
