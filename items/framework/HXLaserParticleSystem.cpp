#include "items/framework/HXLaserParticleSystem.h"

#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXLaserParticleSystem, QKParticleSystemQuad);

Ptr<HXLaserParticleSystem> HXLaserParticleSystem::systemWithFile(const std::string& file) {
    auto s = make<HXLaserParticleSystem>();
    return s->initWithFile(file) ? s : Ptr<HXLaserParticleSystem>();
}

void HXLaserParticleSystem::preStep(float) {
    // A dropped particle's slot takes the last live one, which is looked at in its turn.
    unsigned i = 0;
    while (i < particleCount()) {
        if (particles()[i].position.x > limitX_) removeParticleAtIndex(i);
        else ++i;
    }
}
