#include "character/HXGrumboParticleEffect.h"

#include "audio/HXAudioPlayer.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXGrumboParticleEffect, QKNode);

Ptr<HXGrumboParticleEffect> HXGrumboParticleEffect::node() {
    auto n = make<HXGrumboParticleEffect>();
    return n->init() ? n : nullptr;
}

bool HXGrumboParticleEffect::init() {
    currentState_ = kStateNone;
    effectDelay_ = 0;
    return true;
}

void HXGrumboParticleEffect::setFireGrumbo(bool fire) {
    if (effectDelay_ > 0 || effectsDisabled_ || currentState_ == kStateLocked) return;
    if (!fire) {
        stopAllSystems();
        return;
    }
    if (currentState_ != kStateBurning) {
        stopAllSystems();
        if (HXAudioPlayer* player = HXAudioPlayer::sharedPlayer()) player->playSingleSound("Start_Hero_Burns.wav");
    }
    currentState_ = kStateBurning;
}

void HXGrumboParticleEffect::stopAllSystems() {
    if (currentState_ != kStateLocked) currentState_ = kStateNone;
}
