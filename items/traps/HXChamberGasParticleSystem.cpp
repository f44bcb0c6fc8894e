/*
 * Before the particle step, each live particle is run through stepParticle, which turns it back at
 * the box's sides and then tests it against the doll. A touch adds stinky gas and poison and may
 * redirect the particle. The clip rectangle and the bounce limits come from the same two box
 * functions, so drawing and motion agree.
 */
#include "items/traps/HXChamberGasParticleSystem.h"

#include <cmath>

#include "character/NewGrumbo.h"
#include "damage/HXPoisonEffect.h"
#include "damage/HXStinkyGasEffect.h"
#include "engine/HXWorldGlobals.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXChamberGasParticleSystem, HXPhysicParticleSystem);

b2Vec2 gasChamberInnerSize() { return b2Vec2(12.8f, 12.6f); }
b2Vec2 gasChamberInnerCenter() { return b2Vec2(HXWorldCenter.x - 2.14f, 6.9f); }

bool HXChamberGasParticleSystem::initWithTotalParticles(unsigned numberOfParticles) {
    if (!HXPhysicParticleSystem::initWithTotalParticles(numberOfParticles)) return false;
    setScissorRect(clipRect());
    return true;
}

Rect HXChamberGasParticleSystem::clipRect() {
    const b2Vec2 c = gasChamberInnerCenter(), s = gasChamberInnerSize();
    const auto whole = [](float v) { return std::trunc(v); };
    // The height loses the ceiling gap, 12.6 - 0.6 = 12 m, to match where stepParticle turns
    // particles back.
    return Rect(whole(HXPTMRatio * (c.x - s.x / 2)), whole(HXPTMRatio * (c.y - s.y / 2)), whole(HXPTMRatio * s.x),
                whole(HXPTMRatio * (s.y - kCeilingGap)));
}

namespace {
// The first circle fixture of the body whose radius reaches past the point's distance
// from the body's origin.
bool circleOfBodyHolds(b2Body* body, const b2Vec2& p) {
    if (!body) return false;
    const float d = (p - body->GetPosition()).Length();
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        if (f->GetType() == b2Shape::e_circle && f->GetShape()->m_radius > d) return true;
    return false;
}
}  // namespace

bool HXChamberGasParticleSystem::stepParticle(Point& position, Point& direction, NewGrumbo* grumbo) {
    const b2Vec2 c = gasChamberInnerCenter(), s = gasChamberInnerSize();
    const b2Vec2 p(position.x / HXPTMRatio, position.y / HXPTMRatio);
    Point& d = direction;
    // The direction is tested too, so a particle already past a wall but heading inwards is not
    // flipped outwards again.
    if ((p.x <= c.x - s.x / 2 && d.x <= 0) || (p.x >= c.x + s.x / 2 && d.x >= 0)) d.x = -d.x;
    if ((p.y <= c.y - s.y / 2 && d.y <= 0) || (p.y >= c.y + s.y / 2 - kCeilingGap && d.y >= 0)) d.y = -d.y;
    if (!grumbo) return false;
    b2Body* hit = nullptr;
    // The trunk is tried first and the search stops at a hit, so a particle doses the doll at most
    // once a step.
    for (b2Body* b : {grumbo->body(), grumbo->head()})
        if (circleOfBodyHolds(b, p)) {
            hit = b;
            break;
        }
    if (!hit) return false;
    if (HXStinkyGasEffect* gas = grumbo->stinkyGasEffect()) gas->addStinkyGas(kStinkyGasPerHit);
    if (HXPoisonEffect* poison = grumbo->poisonEffect()) poison->addPoisonAmount(kPoisonPerHit);
    const b2Vec2 v = hit->GetLinearVelocity();
    if (v.Length() > kCarrySpeed) {
        const float speed = std::sqrt(d.x * d.x + d.y * d.y);
        const float l = v.Length();
        // Takes the part's direction but keeps the particle's own speed: speed 50 and a part
        // moving at (12, 16) m/s give (30, 40).
        d = Point(v.x / l * speed, v.y / l * speed);
    }
    return true;
}

void HXChamberGasParticleSystem::preStep(float) {
    NewGrumbo* grumbo = NewGrumbo::mainCharacter();
    hitsLastStep_ = 0;
    sQKParticle* all = particles();
    for (unsigned i = 0; i < particleCount(); ++i) {
        sQKParticle& particle = all[i];
        if (stepParticle(particle.position, particle.mode.A.direction, grumbo)) hitsLastStep_ += 1;
    }
    hitsTotal_ += hitsLastStep_;
}
