// A per-owner handle on the looped player: it holds the looped sounds its owner
// plays, so that they fade in, and lets go of them to fade them out. Controllers,
// game objects and character actions each keep one.
#pragma once

#include <map>
#include <set>
#include <string>

#include "audio/JQLoopedSoundsPlayer.h"

class JQLoopedSoundsPlayerPad : public Object {
public:
    explicit JQLoopedSoundsPlayerPad(JQLoopedSoundsPlayer* player) : player_(player) {}

    // The pad holds the sound until it is stopped; so does whoever keeps the handle.
    Ptr<JQSource> playLoopedSound(const std::string& name);
    Ptr<JQSource> playLoopedSoundRewinded(const std::string& name);  // restarts it from the beginning
    void stopLoopedSound(const std::string& name);
    void stopAllLoopedSounds();
    void setSoundIsPlaying(const std::string& name, bool playing);
    void pauseAllSounds();   // remembers what played, then stops it all
    void resumeAllSounds();  // plays again what pauseAllSounds stopped

    JQLoopedSoundsPlayer* player() const { return player_.get(); }
    bool isPlayingSound(const std::string& name) const { return playedSounds_.count(name) != 0; }

private:
    Ptr<JQLoopedSoundsPlayer> player_;
    std::map<std::string, Ptr<JQSource>> playedSounds_;
    std::set<std::string> pausedSounds_;
};
