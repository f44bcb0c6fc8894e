/*
 * Steers each particle toward its own target, kept in the particle's extra data. initParticle
 * fills in the first leg, and preStep re-aims the particle and starts a new leg when the time runs
 * out.
 */
#include "items/traps/HXRandomMotionSystem.h"

#include <cmath>

#include "engine/HXWorldGlobals.h"
#include "platform/ClassRegistry.h"
#include "platform/Clock.h"

GRUMBO_REGISTER_CLASS(HXRandomMotionSystem, QKParticleSystemQuad);

Ptr<HXRandomMotionSystem> HXRandomMotionSystem::systemWithFile(const std::string& file) {
    auto s = make<HXRandomMotionSystem>();
    return s->initWithFile(file) ? s : Ptr<HXRandomMotionSystem>();
}

Point HXRandomMotionSystem::randomTarget() const {
    const Point p = position();
    return Point(p.x + 5.5f * HXPTMRatio * Random::minusOneToOne(), p.y + 2.2f * HXPTMRatio * Random::minusOneToOne());
}

void HXRandomMotionSystem::initParticle(sQKParticle* particle) {
    // The base fills in the particle first, so that the position and direction set below replace
    // its values.
    QKParticleSystemQuad::initParticle(particle);
    const Point p0 = randomTarget();
    particle->position = p0;
    const float legTime = std::hypot(p0.x, p0.y) / (590 + 120 * Random::minusOneToOne());
    const Point g = randomTarget();
    // The speed is chosen to cover the way to g in exactly legTime; a zero time gives a particle
    // at rest instead of a division by zero.
    const Point v = legTime > 0 ? Point((g.x - p0.x) / legTime, (g.y - p0.y) / legTime) : Point(0, 0);
    particle->mode.A.direction = v;
    particle->otherData.f[kLegTime] = legTime;
    particle->otherData.f[kSpeed] = std::hypot(v.x, v.y);
    particle->otherData.f[kTargetX] = g.x;
    particle->otherData.f[kTargetY] = g.y;
}

void HXRandomMotionSystem::preStep(float dt) {
    for (unsigned i = 0; i < particleCount(); ++i) {
        sQKParticle& p = particles()[i];
        float* extra = p.otherData.f;
        const float dx = extra[kTargetX] - p.position.x, dy = extra[kTargetY] - p.position.y;
        const float d = std::hypot(dx, dy);
        // Re-aimed every step, and held still on the target itself, where there is no direction to
        // take.
        p.mode.A.direction = d > 0 ? Point(extra[kSpeed] * dx / d, extra[kSpeed] * dy / d) : Point(0, 0);
        extra[kLegTime] -= dt;
        if (extra[kLegTime] < 0) {
            extra[kSpeed] = 190 + 50 * Random::unit();
            const Point g = randomTarget();
            extra[kTargetX] = g.x;
            extra[kTargetY] = g.y;
            // A leg lasts 15 to 45 percent of the time needed to reach the target, so flies turn
            // away early: 220 points at speed 220 would take 1 s, but the leg ends after 0.15 to
            // 0.45 s.
            extra[kLegTime] = std::hypot(g.x - p.position.x, g.y - p.position.y) * (0.15f + 0.3f * Random::unit()) / extra[kSpeed];
        }
    }
}

void HXRandomMotionSystem::stopSystem() {
    for (unsigned i = 0; i < particleCount(); ++i) {
        sQKParticle& p = particles()[i];
        // The deltas are rates per second, so with one second left a particle of size 12 shrinks
        // by 12 and ends at nothing.
        p.timeToLive = 1;
        p.deltaColor.a = -p.color.a;
        p.deltaSize = -p.size;
    }
    QKParticleSystem::stopSystem();
}
