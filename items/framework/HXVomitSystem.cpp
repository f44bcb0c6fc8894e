/*
 * Lets the base class handle a hit first, then removes the particle if it struck a stopper body.
 */
#include "items/framework/HXVomitSystem.h"

#include "core/GameObjectData.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXVomitSystem, HXPhysicParticleSystem);

void HXVomitSystem::handleCollidedFixtureWithParticle(b2Fixture* fixture, sQKParticle* particle) {
    const unsigned before = particleCount();
    HXPhysicParticleSystem::handleCollidedFixtureWithParticle(fixture, particle);
    // A lower count means the base has already removed a particle, so this hit must not remove
    // another.
    if (particleCount() < before) return;
    const GameObjectData* d = HXBodyData(fixture->GetBody());
    if (d && d->kind == kStopperKind) removeCollidedParticle();
}
