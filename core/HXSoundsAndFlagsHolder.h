// What game objects and item controllers both carry: a pad of looped sounds, made on the
// first sound, and a handler of flags, made on first use.
#pragma once

#include <memory>
#include <string>

#include "platform/Object.h"

class HXFlagsHandler;
class JQLoopedSoundsPlayerPad;
class JQSource;

class HXSoundsAndFlagsHolder {
public:
    // ---- looped sounds ------------------------------------------------------
    void ensurePlayerPad();
    JQSource* playLoopedSound(const std::string& name);
    JQSource* playLoopedSoundRewinded(const std::string& name);
    void setSoundIsPlaying(const std::string& name, bool playing);
    void stopLoopedSound(const std::string& name);
    void stopAllLoopedSounds();
    void pauseAllSounds();
    void resumeAllSounds();
    JQLoopedSoundsPlayerPad* loopedSoundsPad() const { return loopedSoundsPad_.get(); }
    HXFlagsHandler* flagsHandler();

protected:
    HXSoundsAndFlagsHolder();
    ~HXSoundsAndFlagsHolder();
    HXSoundsAndFlagsHolder(const HXSoundsAndFlagsHolder&) = delete;
    HXSoundsAndFlagsHolder& operator=(const HXSoundsAndFlagsHolder&) = delete;

    Ptr<JQLoopedSoundsPlayerPad> loopedSoundsPad_;

private:
    std::unique_ptr<HXFlagsHandler> flagsHandler_;
};
