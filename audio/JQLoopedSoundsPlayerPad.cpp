/*
 * Turns holding a source into play and stop calls: an entry in playedSounds_ is the hold that
 * makes the looped player fade the sound in, and erasing it lets the fade-out begin.
 */
#include "audio/JQLoopedSoundsPlayerPad.h"

Ptr<JQSource> JQLoopedSoundsPlayerPad::playLoopedSound(const std::string& name) {
    auto it = playedSounds_.find(name);
    // Asking again for a held sound changes nothing, so setSoundIsPlaying can be called repeatedly
    // with the same value.
    if (it != playedSounds_.end()) return it->second;
    if (!player_) return nullptr;
    Ptr<JQSource> s = player_->soundForFile(name);
    if (!s) return nullptr;
    playedSounds_[name] = s;
    return s;
}

Ptr<JQSource> JQLoopedSoundsPlayerPad::playLoopedSoundRewinded(const std::string& name) {
    Ptr<JQSource> s = playLoopedSound(name);
    if (s) {
        s->stop();
        s->play();
    }
    return s;
}

// The sound goes on if somebody else still holds the source.
void JQLoopedSoundsPlayerPad::stopLoopedSound(const std::string& name) { playedSounds_.erase(name); }

void JQLoopedSoundsPlayerPad::stopAllLoopedSounds() { playedSounds_.clear(); }

void JQLoopedSoundsPlayerPad::setSoundIsPlaying(const std::string& name, bool playing) {
    if (playing)
        playLoopedSound(name);
    else
        stopLoopedSound(name);
}

void JQLoopedSoundsPlayerPad::pauseAllSounds() {
    for (const auto& [name, source] : playedSounds_) pausedSounds_.insert(name);
    stopAllLoopedSounds();
}

void JQLoopedSoundsPlayerPad::resumeAllSounds() {
    std::set<std::string> names;
    // Names are kept rather than sources, so a source purged meanwhile is simply made again. The
    // swap empties the list, so each pause is resumed once.
    names.swap(pausedSounds_);
    for (const std::string& name : names) playLoopedSound(name);
}
