/*
 * Lays puffs by distance while running and ages them only after a stop. Each update first decides
 * on a puff, then rewrites the quads, because a moving node changes where free particles fall in
 * its own space.
 */
#include "items/framework/HXTailParticleSystem.h"

#include <algorithm>

#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXTailParticleSystem, QKParticleSystemQuad);

bool HXTailParticleSystem::initWithDictionary(const Dictionary* dict) { return QKParticleSystem::initWithDictionary(dict); }

void HXTailParticleSystem::setValuesFromDictionary(const Dictionary* dict) {
    QKParticleSystemQuad::setValuesFromDictionary(dict);
    // Needs the device factor, so it is set here; the first puff is measured from the origin.
    emittionStep_ = deviceFactor() * kStep;
    lastPosition_ = Point(0, 0);
}

void HXTailParticleSystem::stopSystem() {
    QKParticleSystem::stopSystem();
    lastPosition_ = Point(0, 0);
}

void HXTailParticleSystem::update(float dt) {
    Ptr<QKParticleSystem> keep(this);  // the last particle's removal takes the node off its parent
    if (active_) {
        const Point at = position();
        const float dx = at.x - lastPosition_.x, dy = at.y - lastPosition_.y;
        // Squares spare a root: with a step of 40, a move of (24, 32) gives 1600 and just
        // qualifies. One update leaves at most one puff, however long the move.
        if (dx * dx + dy * dy >= emittionStep_ * emittionStep_) {
            if (particleCount_ <= totalParticles_) emitParticles(kPuffParticles);
            lastPosition_ = at;
        }
    } else {
        lastPosition_ = Point(0, 0);  // a stop through the base class resets it too
    }
    const bool free = positionType_ == kQKPositionTypeFree;
    // Free particles keep world positions; converting them back and subtracting the node's
    // rotation cancels its movement.
    const AffineTransform back = free ? worldToNodeTransform() : AffineTransform::identity();
    const float worldRotation = free ? nodeToWorldRotation() : 0;
    particleIdx_ = 0;
    while (particleIdx_ < particleCount_) {
        sQKParticle* p = &particles_[particleIdx_];
        if (!active_) {
            p->timeToLive -= dt;
            p->color = {p->color.r + p->deltaColor.r * dt, p->color.g + p->deltaColor.g * dt,
                        p->color.b + p->deltaColor.b * dt, p->color.a + p->deltaColor.a * dt};
            p->size = std::max(0.0f, p->size + p->deltaSize * dt);
            if (p->timeToLive <= 0) {
                removeParticleAtIndex(particleIdx_);  // the last one takes the system off with auto-remove
                // The index stays, so whichever particle now holds this slot is handled next.
                continue;
            }
        }
        const Point draw = free ? back.apply(p->position) : p->position;
        updateQuadWithParticleNewPositionNewRotation(p, draw, p->rotation - worldRotation);
        ++particleIdx_;
    }
    postStep();
}
