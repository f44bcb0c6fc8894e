/*
 * Keeps flames in a box by turning round the velocity of each live particle that has reached a
 * wall.
 */
#include "packs/halloween/HXJackOLanternFireSystem.h"

#include <algorithm>

#include "engine/HXWorldGlobals.h"

Ptr<HXJackOLanternFireSystem> HXJackOLanternFireSystem::systemWithFile(const std::string& file) {
    Ptr<HXJackOLanternFireSystem> s = make<HXJackOLanternFireSystem>();
    return s->initWithFile(file) ? s : nullptr;
}

float HXJackOLanternFireSystem::halfWidth() { return 1.35f * HXPTMRatio; }
// The floor stands 10 points above -0.68 m.
float HXJackOLanternFireSystem::floorY() { return 10 - 0.68f * HXPTMRatio; }
float HXJackOLanternFireSystem::ceilingY() { return 0.68f * HXPTMRatio; }

void HXJackOLanternFireSystem::preStep(float) {
    sQKParticle* p = particles();
    if (!p) return;
    const unsigned n = std::min(particleCount(), totalParticles());
    const float w = halfWidth(), lo = floorY(), hi = ceilingY();
    for (unsigned i = 0; i < n; ++i) {
        Point& d = p[i].mode.A.direction;
        const Point& at = p[i].position;
        // Only an outward velocity is turned. A particle already past the right wall and moving
        // left keeps its direction; without that test it would flip at every step and stick to the
        // wall.
        if ((at.x <= -w && d.x <= 0) || (at.x >= w && d.x >= 0)) d.x = -d.x;
        if ((at.y <= lo && d.y <= 0) || (at.y >= hi && d.y >= 0)) d.y = -d.y;
    }
}
