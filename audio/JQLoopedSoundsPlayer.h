// The player of looped sounds: one looping source per file name, shared by all its
// users. A source fades in (1.8 per second) while somebody other than the player
// holds it and fades out, then stops, once nobody does.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "audio/JQBufferCache.h"
#include "audio/JQPurgeable.h"
#include "audio/JQSource.h"

class JQLoopedSoundsPlayer : public Object, public JQPurgeable {
public:
    static constexpr unsigned kDefaultCacheCapacity = 8;
    static constexpr float kFadeSpeed = 1.8f;  // gain per second

    explicit JQLoopedSoundsPlayer(unsigned cacheCapacity = kDefaultCacheCapacity);
    ~JQLoopedSoundsPlayer() override;

    // The looping source of the name (made on first use at gain 0), held for the
    // caller: it starts playing in the next update and plays while the caller keeps
    // the handle.
    Ptr<JQSource> soundForFile(const std::string& name);
    // Stops at once, without a fade, a sound that nobody holds any more.
    void fastStopLoopSound(const std::string& name);
    void update(float dt);
    bool mute() const { return mute_; }
    void setMute(bool mute);
    void pause();
    void resume();
    void purgeUnusedSounds() override;

    JQBufferCache* cache() const { return cache_.get(); }
    size_t soundCount() const { return sounds_.size(); }
    JQSource* existingSoundForFile(const std::string& name) const;

private:
    bool isPaused(const JQSource* s) const;
    std::map<std::string, Ptr<JQSource>> sounds_;
    std::vector<WeakPtr<JQSource>> pausedSounds_;  // the map holds them
    Ptr<JQBufferCache> cache_;
    bool mute_ = false;
};
