/*
 * Loads a flame system from a file and, in its pre-step hook, redirects low particles while higher
 * ones keep their motion.
 */
#include "items/creatures/HXDroidFlyParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/HXWorldGlobals.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXDroidFlyParticleSystem, QKParticleSystemQuad);

// Gives a null pointer when loading fails, so callers must check it.
Ptr<HXDroidFlyParticleSystem> HXDroidFlyParticleSystem::systemWithFile(const std::string& file) {
    auto s = make<HXDroidFlyParticleSystem>();
    return s->initWithFile(file) ? s : Ptr<HXDroidFlyParticleSystem>();
}

void HXDroidFlyParticleSystem::preStep(float) {
    const float floor = kFloorLine * HXPTMRatio;
    const float spread = posVar().x;
    for (unsigned i = 0; i < particleCount(); ++i) {
        sQKParticle& p = particles()[i];
        if (p.position.y >= floor) continue;
        Point& d = p.mode.A.direction;
        const float L = std::sqrt(d.x * d.x + d.y * d.y);
        // A zero spread takes the full share, avoiding a division by zero; with spread 40, x = -10
        // gives 0.25.
        const float e = spread == 0 ? 1.0f : std::min(std::fabs(p.position.x) / spread, 1.0f);
        // The flag alone picks the side, whatever the sign of x.
        d = Point(spreadLeft_ ? -L * e : L * e, 0);
    }
}
