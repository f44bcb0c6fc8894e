/*
 * Moves a fixed set of sources between three lists: free, busy and paused. Between calls each
 * source sits in exactly one of them, so their sizes add up to the capacity. Starting a sound
 * takes a source from free or cuts off a busy one, and update brings finished ones back, so
 * without update each new sound ends up cutting off another.
 */
#include "audio/JQSimpleSoundPlayer.h"

#include <cstdio>

#include "audio/JQDirector.h"
#include "audio/JQOrderedSet.h"

JQSimpleSoundPlayer::JQSimpleSoundPlayer(unsigned sourceCapacity, unsigned cacheCapacity)
    : bufferCache_(make<JQBufferCache>(cacheCapacity)), capacity_(sourceCapacity) {
    freeSources_.reserve(sourceCapacity);
    for (unsigned i = 0; i < sourceCapacity; ++i) freeSources_.push_back(JQSource::source());
    busySources_.reserve(sourceCapacity);
    JQDirector::sharedDirector()->addPlayer(this);
}

JQSimpleSoundPlayer::~JQSimpleSoundPlayer() { JQDirector::sharedDirector()->removePlayer(this); }

JQSource* JQSimpleSoundPlayer::soundForFileWithGainAndPitchAndPan(const std::string& name, float gain, float pitch,
                                                                  float pan) {
    Ptr<JQSource> source;
    if (!freeSources_.empty()) {
        source = std::move(freeSources_.back());
        freeSources_.pop_back();
    } else if (!busySources_.empty()) {
        // Out of sources: the longest-running sound makes way, whoever else holds it.
        source = std::move(busySources_.front());
        busySources_.erase(busySources_.begin());
        // Stopped before setBuffer below, because OpenAL refuses a new buffer on a source that is
        // playing.
        source->stop();
    } else {
        return nullptr;
    }
    // A file that gives no buffer still uses up a source here; update frees it again, as it isn't
    // playing.
    source->setBuffer(bufferCache_->bufferForFile(name));
    source->setMasterGain(JQDirector::sharedDirector()->volumeForSound(name));
    source->setGain(gain);
    source->setPan(pan);
    source->setPitch(pitch);
    source->play();
    busySources_.push_back(source);
    // The pointer carries no hold. A caller that keeps it without a Ptr may find the source
    // playing another sound later.
    return source.get();
}

void JQSimpleSoundPlayer::update(float dt) {
    std::vector<Ptr<JQSource>> finished;
    // The count is read through a reference, before the copy into finished adds a hold; a copied
    // loop variable would make it 2 and nothing would ever be freed.
    for (const Ptr<JQSource>& s : busySources_)
        if (s->retainCount() == 1 && !s->isPlaying()) finished.push_back(s);
    if (finished.empty()) return;
    JQMinusSet(busySources_, finished);
    for (Ptr<JQSource>& s : finished) freeSources_.push_back(std::move(s));
}

void JQSimpleSoundPlayer::pause() {
    std::vector<Ptr<JQSource>> paused;
    for (const Ptr<JQSource>& s : busySources_) {
        // Sources that have already ended stay busy for update to collect, so resume can't start
        // them again.
        if (!s->isPlaying()) continue;
        s->pause();
        paused.push_back(s);
    }
    JQMinusSet(busySources_, paused);
    JQUnionSet(pausedSources_, paused);
}

void JQSimpleSoundPlayer::resume() {
    for (const Ptr<JQSource>& s : pausedSources_) s->resume();
    // Resumed sources join at the end of the list, so they are cut off after those started during
    // the pause.
    JQUnionSet(busySources_, pausedSources_);
    pausedSources_.clear();
}

void JQSimpleSoundPlayer::purgeUnusedSounds() {
    // Only free sources give up their buffers; busy and paused ones still need theirs.
    for (const Ptr<JQSource>& s : freeSources_) s->setBuffer(nullptr);
}

std::string JQSimpleSoundPlayer::description() const {
    char buf[96];
    // Gives, for example, "<Name = 0012ABCD | capacity = 16>"; the address is padded to at least
    // eight hex digits.
    std::snprintf(buf, sizeof buf, " = %08lX | capacity = %lu>", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(this)),
                  static_cast<unsigned long>(capacity_));
    return "<" + className() + buf;
}
