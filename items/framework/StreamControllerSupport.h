// What the stream controllers (particle items and liquids) share: the looped sound of a
// finger, aiming a stream away from where the finger went down, and stopping the doll's
// vomiting when they go.
#pragma once

#include <cmath>
#include <string>

#include "audio/HXAudioPlayer.h"
#include "audio/JQSource.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboActionVomit.h"
#include "character/NewGrumbo.h"
#include "core/HXGlobalStatistic.h"
#include "engine/QKParticleSystem.h"

inline void stopGrumboVomiting() {
    NewGrumbo* grumbo = HXGlobalStatistic::sharedStatistic()->grumbo();
    HXGrumboActionManager* actions = grumbo ? grumbo->actionManager() : nullptr;
    if (actions && actions->isCurrentAction<HXGrumboActionVomit>()) actions->stopCurrentAction();
}

// The looped sound a finger holds while it sprays; null without a name or a player.
inline Ptr<JQSource> startStreamLoop(const std::string& name) {
    HXAudioPlayer* player = name.empty() ? nullptr : HXAudioPlayer::sharedPlayer();
    return player ? player->playLoopedSound(name) : nullptr;
}

// Moves the stream to the finger and points it away from where the finger went down;
// answers the emission angle in degrees.
inline float aimStream(QKParticleSystem* system, float startX, float startY, Point at) {
    const float angle = std::atan2(at.y - startY, at.x - startX) * 57.29578f;
    system->setPosition(at);
    system->setAngle(angle);
    return angle;
}
