/*
 * Leaves gasoline where the spray lands: the init picks the message, sound key and cleaning
 * switches, and each hit places its spot before the base class handles the same hit.
 */
#include "items/framework/HXGasolineSystem.h"

#include "core/GameObjectData.h"
#include "items/framework/HXGasolineHelper.h"
#include "items/gadgets/HXFreezerBlock.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXGasolineSystem, HXLiquidParticleSystem);

bool HXGasolineSystem::initWithTotalParticles(unsigned numberOfParticles) {
    // The base init turns every switch off and clears the sound key, so these settings have to
    // follow it.
    if (!HXLiquidParticleSystem::initWithTotalParticles(numberOfParticles)) return false;
    onGrumboMessage_ = "Gasoline_On_Grumbo";
    needCleanGrumboPartFromParticles = needCleanBlots = true;
    grumboSoundKey_ = "Water";
    return true;
}

void HXGasolineSystem::handleCollidedFixtureWithParticle(b2Fixture* fixture, sQKParticle* particle) {
    b2Body* body = fixture->GetBody();
    const GameObjectData* d = HXBodyData(body);
    HXGasolineHelper* gasoline = HXGasolineHelper::sharedHelper();
    if (body->GetType() == b2_dynamicBody) {
        // Gasoline melts the ice block; every other body gets a spot.
        if (!HXFreezerBlock::meltBlockOfData(d)) gasoline->placeGasolineOnBodyInPosition(body, particle->position);
    } else if (d && d->type == kGameObjectDataTypeGround) {
        gasoline->placeGasolineOnStaticBodyInPosition(particle->position);
    }
    // canMelt and canExtinguish stay off, so the base neither melts the block again nor puts out
    // fire here.
    HXLiquidParticleSystem::handleCollidedFixtureWithParticle(fixture, particle);
}
