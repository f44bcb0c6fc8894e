#include "items/framework/HXGasolineSystem.h"

#include "core/GameObjectData.h"
#include "items/framework/HXGasolineHelper.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXGasolineSystem, HXLiquidParticleSystem);

bool HXGasolineSystem::initWithTotalParticles(unsigned numberOfParticles) {
    if (!HXLiquidParticleSystem::initWithTotalParticles(numberOfParticles)) return false;
    needCleanGrumboPartFromParticles = needCleanBlots = true;
    grumboSoundKey_ = "Water";
    return true;
}

void HXGasolineSystem::handleCollidedFixtureWithParticle(b2Fixture* fixture, sQKParticle* particle) {
    b2Body* body = fixture->GetBody();
    const GameObjectData* d = HXBodyData(body);
    HXGasolineHelper* gasoline = HXGasolineHelper::sharedHelper();
    if (body->GetType() == b2_dynamicBody) {
        // The ice block (kind 45) takes no gasoline; every other body gets a spot.
        if (!d || d->kind != 45) gasoline->placeGasolineOnBodyInPosition(body, particle->position);
    } else if (d && d->type == kGameObjectDataTypeGround) {
        gasoline->placeGasolineOnStaticBodyInPosition(particle->position);
    }
    HXLiquidParticleSystem::handleCollidedFixtureWithParticle(fixture, particle);
}
