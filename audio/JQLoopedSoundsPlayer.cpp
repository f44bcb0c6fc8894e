/*
 * Drives looping sources by who holds them: there is no play or stop call, and update reads the
 * retain count to choose between fading in and fading out. The code here must therefore not leave
 * extra holds on a source, or it would count as used. Sources stay in the map after they fall
 * silent and are dropped when a new one is made or a purge is asked for.
 */
#include "audio/JQLoopedSoundsPlayer.h"

#include <algorithm>

#include "audio/JQDirector.h"

namespace {
// The player's map keeps one hold; any other hold is a user's.
bool heldByUser(const JQSource* s) { return s->retainCount() > 1; }
}  // namespace

JQLoopedSoundsPlayer::JQLoopedSoundsPlayer(unsigned cacheCapacity) : cache_(make<JQBufferCache>(cacheCapacity)) {
    JQDirector::sharedDirector()->addPlayer(this);
}

JQLoopedSoundsPlayer::~JQLoopedSoundsPlayer() { JQDirector::sharedDirector()->removePlayer(this); }

JQSource* JQLoopedSoundsPlayer::existingSoundForFile(const std::string& name) const {
    auto it = sounds_.find(name);
    return it == sounds_.end() ? nullptr : it->second.get();
}

Ptr<JQSource> JQLoopedSoundsPlayer::soundForFile(const std::string& name) {
    Ptr<JQSource> source(existingSoundForFile(name));
    if (!source) {
        source = JQSource::sourceWithBuffer(cache_->bufferForFile(name));
        source->setGain(0);
        source->setLooped(true);
        sounds_[name] = source;
        purgeUnusedSounds();  // the local hold keeps the new source out of the purge
    }
    source->setMute(mute_);
    source->setMasterGain(1.0f);
    return source;
}

void JQLoopedSoundsPlayer::fastStopLoopSound(const std::string& name) {
    JQSource* s = existingSoundForFile(name);
    // Works only after the last user has let go; while somebody holds the sound the call does
    // nothing.
    if (s && !heldByUser(s)) s->stop();
}

bool JQLoopedSoundsPlayer::isPaused(const JQSource* s) const {
    return std::any_of(pausedSounds_.begin(), pausedSounds_.end(), [s](const WeakPtr<JQSource>& w) { return w.get() == s; });
}

void JQLoopedSoundsPlayer::update(float dt) {
    float step = kFadeSpeed * dt;
    // Uses references and bare pointers on purpose: a Ptr copy in this loop would raise the count
    // to 2 and make each source look held.
    for (const auto& [name, source] : sounds_) {
        JQSource* s = source.get();
        if (isPaused(s)) continue;
        if (heldByUser(s)) {
            if (!s->isPlaying()) s->play();
            s->setGain(s->gain() + step);
        } else {
            s->setGain(s->gain() - step);
            // The end of the fade is recognised by a gain of exactly 0, so it depends on setGain
            // not letting the gain go below 0.
            if (s->isPlaying() && s->gain() == 0) s->stop();
        }
    }
}

void JQLoopedSoundsPlayer::setMute(bool mute) {
    if (mute == mute_) return;
    mute_ = mute;
    for (const auto& [name, source] : sounds_) source->setMute(mute);
}

void JQLoopedSoundsPlayer::purgeUnusedSounds() {
    for (auto it = sounds_.begin(); it != sounds_.end();)
        it = (!heldByUser(it->second.get()) && !it->second->isPlaying()) ? sounds_.erase(it) : std::next(it);
}

void JQLoopedSoundsPlayer::pause() {
    for (const auto& [name, source] : sounds_) {
        // Sources already fading out are left to finish, and those paused earlier are skipped, so
        // a second pause adds no duplicates.
        if (!heldByUser(source.get()) || isPaused(source.get())) continue;
        source->pause();
        pausedSounds_.emplace_back(source.get());
    }
}

void JQLoopedSoundsPlayer::resume() {
    // A source let go of during the pause isn't restarted; once the list is cleared, update lowers
    // its gain like that of any unheld source.
    for (const WeakPtr<JQSource>& w : pausedSounds_)
        if (JQSource* s = w.get(); s && heldByUser(s)) s->resume();
    pausedSounds_.clear();
}
