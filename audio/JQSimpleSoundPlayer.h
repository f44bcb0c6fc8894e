// The pool player of one-shot sounds: a fixed number of sources made once, reused
// for every sound. A source is busy from its start until it has stopped and nobody
// but the player holds it; with no free source left the oldest busy one is cut off.
#pragma once

#include <string>
#include <vector>

#include "audio/JQBufferCache.h"
#include "audio/JQPurgeable.h"
#include "audio/JQSource.h"

class JQSimpleSoundPlayer : public Object, public JQPurgeable {
public:
    JQSimpleSoundPlayer(unsigned sourceCapacity, unsigned cacheCapacity);
    ~JQSimpleSoundPlayer() override;

    JQSource* soundForFile(const std::string& name) { return soundForFileWithGainAndPitchAndPan(name, 1, 1, 0); }
    // Starts the sound on a free (or the oldest busy) source and answers it; null when
    // every source is paused.
    JQSource* soundForFileWithGainAndPitchAndPan(const std::string& name, float gain, float pitch, float pan);

    void update(float dt);
    void pause();
    void resume();
    void purgeUnusedSounds() override;

    JQBufferCache* bufferCache() const { return bufferCache_.get(); }
    unsigned sourceCapacity() const { return capacity_; }
    const std::vector<Ptr<JQSource>>& busySources() const { return busySources_; }  // oldest first
    size_t freeSourceCount() const { return freeSources_.size(); }
    size_t pausedSourceCount() const { return pausedSources_.size(); }

    std::string description() const override;

private:
    std::vector<Ptr<JQSource>> freeSources_;
    std::vector<Ptr<JQSource>> busySources_;
    std::vector<Ptr<JQSource>> pausedSources_;
    Ptr<JQBufferCache> bufferCache_;
    unsigned capacity_;
};
