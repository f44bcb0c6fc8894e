// What the disasters and the hail share: the device's vibration while the sound switch is
// on, the clock's time, the doll's face and voice, and the game layer's shakes.
#pragma once

#include <string>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboFace.h"
#include "character/HXGrumboSpeech.h"
#include "character/NewGrumbo.h"
#include "core/HXGameLayer.h"
#include "platform/Clock.h"
#include "platform/SystemSound.h"

// The vibration system sound, asked only while the sound switch is on.
inline void HXVibeIfSoundOn() {
    HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer();
    if (audio && audio->soundIsPlayng()) SystemSound::playSystemSound(SystemSound::kVibrate);
}

inline double HXClockNow() {
    double t = 0;
    Clock::shared().now(t);
    return t;
}

inline void HXSetMainCharacterMood(int mood) {
    if (NewGrumbo* g = NewGrumbo::mainCharacter())
        if (HXGrumboFace* face = g->face()) face->setMood(mood);
}

inline void HXMainCharacterSays(const std::string& category) {
    if (NewGrumbo* g = NewGrumbo::mainCharacter())
        if (HXGrumboSpeech* voice = g->speech()) voice->playRandomGrumboSoundForKey(category);
}

inline void HXPlaySound(const std::string& name) {
    if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playSingleSound(name);
}
