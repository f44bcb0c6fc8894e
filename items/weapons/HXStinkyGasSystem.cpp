/*
 * Turns particle contacts with the doll into doses of gas and poison. The base class handles each
 * contact first; then anything but a dynamic character part with a NewGrumbo handler is left
 * alone.
 */
#include "items/weapons/HXStinkyGasSystem.h"

#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "damage/HXPoisonEffect.h"
#include "damage/HXStinkyGasEffect.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXStinkyGasSystem, HXPhysicParticleSystem);

void HXStinkyGasSystem::handleCollidedFixtureWithParticle(b2Fixture* fixture, sQKParticle* particle) {
    HXPhysicParticleSystem::handleCollidedFixtureWithParticle(fixture, particle);
    b2Body* body = fixture ? fixture->GetBody() : nullptr;
    const GameObjectData* d = body ? HXBodyData(body) : nullptr;
    if (!d || body->GetType() != b2_dynamicBody || d->type != kGameObjectDataTypeCharacterPart) return;
    auto* grumbo = dynamic_cast<NewGrumbo*>(d->handler);
    if (!grumbo) return;
    // The two effects are independent, and a missing one is skipped. Four particles pass on 40 gas
    // and 200 poison.
    if (HXStinkyGasEffect* gas = grumbo->stinkyGasEffect()) gas->addStinkyGas(kGasPerParticle);
    if (HXPoisonEffect* poison = grumbo->poisonEffect()) poison->addPoisonAmount(kPoisonPerParticle);
    ++particlesBreathed_;
    // Removing the particle is what keeps it from giving a second dose on a later contact.
    removeCollidedParticle();
}
