#include "damage/HXHittingUpEffect.h"

#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXHittingUpEffect, QKNode);

Ptr<HXHittingUpEffect> HXHittingUpEffect::effect() { return make<HXHittingUpEffect>(); }

void HXHittingUpEffect::stopHittingEffect() {
    if (temperature_ < 0) shaking_ = false;
}
