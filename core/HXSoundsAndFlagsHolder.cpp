/*
 * Gives its owner looped sounds and flags that are created lazily. The play calls and
 * setSoundIsPlaying first try to make the pad, while stop, pause and resume act just on a pad that
 * already exists.
 */
#include "core/HXSoundsAndFlagsHolder.h"

#include "audio/HXAudioPlayer.h"
#include "audio/JQLoopedSoundsPlayerPad.h"
#include "character/HXFlagsHandler.h"
#include "character/HXGrumboFlag.h"

HXSoundsAndFlagsHolder::HXSoundsAndFlagsHolder() = default;
// Defined here, where HXFlagsHandler is a complete type; the unique_ptr could not delete it from
// the header's forward declaration.
HXSoundsAndFlagsHolder::~HXSoundsAndFlagsHolder() = default;

void HXSoundsAndFlagsHolder::ensurePlayerPad() {
    // Without a shared player the pad stays null, the play calls return null, and the next call
    // tries again.
    if (!loopedSoundsPad_)
        if (HXAudioPlayer* player = HXAudioPlayer::sharedPlayer()) loopedSoundsPad_ = player->createLoopedSoundsPlayerPad();
}

JQSource* HXSoundsAndFlagsHolder::playLoopedSound(const std::string& name) {
    ensurePlayerPad();
    return loopedSoundsPad_ ? loopedSoundsPad_->playLoopedSound(name) : nullptr;
}

JQSource* HXSoundsAndFlagsHolder::playLoopedSoundRewinded(const std::string& name) {
    ensurePlayerPad();
    return loopedSoundsPad_ ? loopedSoundsPad_->playLoopedSoundRewinded(name) : nullptr;
}

void HXSoundsAndFlagsHolder::setSoundIsPlaying(const std::string& name, bool playing) {
    ensurePlayerPad();
    if (loopedSoundsPad_) loopedSoundsPad_->setSoundIsPlaying(name, playing);
}

void HXSoundsAndFlagsHolder::stopLoopedSound(const std::string& name) {
    if (loopedSoundsPad_) loopedSoundsPad_->stopLoopedSound(name);
}
void HXSoundsAndFlagsHolder::stopAllLoopedSounds() {
    if (loopedSoundsPad_) loopedSoundsPad_->stopAllLoopedSounds();
}
void HXSoundsAndFlagsHolder::pauseAllSounds() {
    if (loopedSoundsPad_) loopedSoundsPad_->pauseAllSounds();
}
void HXSoundsAndFlagsHolder::resumeAllSounds() {
    if (loopedSoundsPad_) loopedSoundsPad_->resumeAllSounds();
}

HXFlagsHandler* HXSoundsAndFlagsHolder::flagsHandler() {
    if (!flagsHandler_) flagsHandler_ = std::make_unique<HXFlagsHandler>();
    return flagsHandler_.get();
}
