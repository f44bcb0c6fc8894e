#include "damage/HXInkParticleSystem.h"

#include "character/NewGrumbo.h"
#include "core/GameObjectData.h"
#include "damage/HXSnowEffect.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXInkParticleSystem, HXSnowParticleSystem);

void HXInkParticleSystem::stickToPart(b2Body* part, sQKParticle* particle) {
    // The third holder of a part stays empty: the drop only vanishes.
    auto* info = static_cast<GrumboPartInfo*>(HXBodyData(part)->userInfo);
    auto* holder = info ? dynamic_cast<HXSnowEffect*>(info->extraParticles) : nullptr;
    if (holder) holder->addSnowParticleToWorldTransform(particle->position, particleToWorld());
}
