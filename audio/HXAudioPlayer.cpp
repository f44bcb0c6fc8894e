/*
 * Plays sounds by file name, after asking the sound and voice switches, on separate players for
 * game, interface, looped and music sounds. Two maps keyed by name remember game sounds:
 * singleSounds_ holds the latest plain play, so that it can be stopped or measured, and
 * soundsWithTimeControl_ holds the open no-repeat windows. The scheduler drives update, which
 * moves the players on, ages the windows and drops finished entries. A window therefore closes
 * only in update, not at the moment its time runs out.
 */
#include "audio/HXAudioPlayer.h"

#include <algorithm>

#include "audio/JQDirector.h"
#include "engine/HXWorldGlobals.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"

namespace {
const char* const kSoundKey = "soundIsOn";
// The spelling is part of the stored setting: with another key, a saved choice would no longer be
// found and the voice would fall back to on.
const char* const kVoiceKey = "voiseIsOn";
const char* const kMusicKey = "musicIsOn";
}  // namespace

// Built at the first call and kept until the program exits; callers borrow the pointer and do not
// own it.
HXAudioPlayer* HXAudioPlayer::sharedPlayer() {
    static Ptr<HXAudioPlayer> shared = make<HXAudioPlayer>();
    return shared.get();
}

HXAudioPlayer::HXAudioPlayer() {
    UserDefaults* defaults = UserDefaults::standardUserDefaults();
    // Going through the setters also writes the value back, so a first run without stored keys
    // saves both switches as on.
    setVoiceIsPlayng(defaults->boolForKeyDefaultValue(kVoiceKey, true));
    setSoundIsPlayng(defaults->boolForKeyDefaultValue(kSoundKey, true));
    JQDirector::sharedDirector()->setMasterGain(kMasterGain);
    QKScheduler::sharedScheduler()->scheduleUpdateForTargetPriorityPaused(this, 0, false);
    // Matched by exact name, extension included. A voice file left out of this set follows the
    // sound switch instead of the voice switch.
    heroVoiceSounds_ = {"Dead0.wav", "Dead1.wav", "Dead2.wav", "Hahaha.wav", "Pain1.wav",
                        "Pain2.wav", "Pain3.wav", "Pain4.wav", "Pain5.wav", "Pain6.wav",
                        "Voice_Stretching0.wav", "Voice_Stretching1.wav", "Voice_Stretching2.wav",
                        "Well0.wav", "Well1.wav", "Fart1.wav", "Bad_Choice.wav",
                        "Nonstandard_Pain1.wav", "Nonstandard_Pain2.wav"};
    loopedSoundsPlayer_ = make<JQLoopedSoundsPlayer>();
    simpleSoundsPlayer_ = make<JQSimpleSoundPlayer>(16, 30);
    systemSoundsPlayer_ = make<JQSimpleSoundPlayer>(8, 10);
    backgroundMusic_ = make<JQLongAudioSource>();
    offscreenSpeechSource_ = JQSource::source();
}

// Undoes the constructor's registration, so the scheduler has no update left to send to a
// destroyed player.
HXAudioPlayer::~HXAudioPlayer() { QKScheduler::sharedScheduler()->unscheduleUpdateForTarget(this); }

// ---- switches ---------------------------------------------------------------

bool HXAudioPlayer::isSoundEnabled(const std::string& name) const {
    bool voice = isVoiceSound(name);
    // With sound off and voice on, "Pain1.wav" passes and "button_click.wav" does not; with the
    // switches the other way round, the results swap.
    if (!voiceIsPlayng_ && voice) return false;
    return soundIsPlayng_ || voice;
}

void HXAudioPlayer::setSoundIsPlayng(bool on) {
    soundIsPlayng_ = on;
    // Still null when the constructor calls this setter, since the players are made after the
    // switches are read.
    if (loopedSoundsPlayer_) loopedSoundsPlayer_->setMute(!on);
    UserDefaults::standardUserDefaults()->setBoolForKey(on, kSoundKey);
}

void HXAudioPlayer::setVoiceIsPlayng(bool on) {
    voiceIsPlayng_ = on;
    UserDefaults::standardUserDefaults()->setBoolForKey(on, kVoiceKey);
}

void HXAudioPlayer::setMusicIsPlaying(bool on) {
    musicIsPlaying_ = on;
    if (backgroundMusic_) backgroundMusic_->setMute(!on);
    UserDefaults::standardUserDefaults()->setBoolForKey(on, kMusicKey);
}

// ---- one-shot game sounds ---------------------------------------------------------

float HXAudioPlayer::randomPitch() {
    // Dividing by 2^32 turns the random number into a fraction, which spreads the pitch from 0.98
    // to 1.02: 2147483648 is a half and gives 1.0.
    return 0.98f + 0.04f * static_cast<float>(static_cast<double>(Random::next32()) / 4294967296.0);
}

void HXAudioPlayer::playSingleSoundWithVolumeAndPitch(const std::string& name, float volume, float pitch) {
    if (!isSoundEnabled(name)) return;
    JQSource* source = simpleSoundsPlayer_->soundForFileWithGainAndPitchAndPan(name, volume, pitch, 0);
    // Repeats may overlap, as each call asks the pool for a source again. The record is pointed at
    // the newest one, so stopSound no longer reaches an earlier play of the same name.
    Ptr<HXSoundObject>& record = singleSounds_[name];
    if (!record) record = make<HXSoundObject>();
    record->setSource(source);
}

void HXAudioPlayer::playSingleSoundWithDelayAndVolume(const std::string& name, float window, float volume) {
    // The pitch is drawn before the window is looked up, so a request that is then dropped still
    // uses up a random number.
    playSingleSoundWithDelayAndVolumeAndPitchAndPos(name, window, volume, randomPitch(), HXWorldCenter);
}

void HXAudioPlayer::playSingleSoundWithDelayAndVolumeAndPitch(const std::string& name, float window, float volume,
                                                              float pitch) {
    playSingleSoundWithDelayAndVolumeAndPitchAndPos(name, window, volume, pitch, HXWorldCenter);
}

void HXAudioPlayer::playSingleSoundWithDelayAndVolumeAndPos(const std::string& name, float window, float volume,
                                                            Point position) {
    playSingleSoundWithDelayAndVolumeAndPitchAndPos(name, window, volume, randomPitch(), position);
}

void HXAudioPlayer::playSingleSoundWithDelayAndVolumeAndPitchAndPos(const std::string& name, float window,
                                                                    float volume, float pitch, Point position) {
    if (!isSoundEnabled(name)) return;
    // The window counts from the play that opened it. With 0.2 s of a 0.5 s window gone, a request
    // for 0.1 s is itself dropped but sets the duration to 0.1, so the next update closes the
    // window.
    if (HXSoundObject* open = windowForSound(name)) {
        // A repeat inside the window never extends it; it can only end it sooner.
        if (window < open->duration()) open->setDuration(window);
        return;
    }
    float gain = std::clamp(volume, 0.0f, 1.0f);
    float pan = std::clamp(JQSource::panForB2Pos(position), -1.0f, 1.0f);
    JQSource* source = simpleSoundsPlayer_->soundForFileWithGainAndPitchAndPan(name, gain, pitch, pan);
    soundsWithTimeControl_[name] = make<HXSoundObject>(source, window);
}

void HXAudioPlayer::playNoninterruptableSingleSound(const std::string& name) {
    // The window is as long as the buffer. Without a buffer it is 0 long: it still drops repeats
    // until the next update, which removes it.
    JQBuffer* buffer = simpleSoundsPlayer_->bufferCache()->bufferForFile(name);
    playSingleSoundWithDelay(name, buffer ? buffer->duration() : 0.0f);
}

void HXAudioPlayer::playSingleSoundWithDuration(const std::string& name, float seconds) {
    playSingleSoundWithDelay(name, seconds);
    // The flag goes on whichever window is open after the call, even one that an earlier request
    // opened. There may be none, when the name is switched off.
    if (HXSoundObject* open = windowForSound(name)) open->setStopSoundBeforeRemove(true);
}

void HXAudioPlayer::stopSound(const std::string& name) {
    // A plain play takes precedence; the windowed one is looked up only if there is no record.
    // Stopping leaves the window open, so windowed repeats stay dropped until it runs out.
    HXSoundObject* record = singleSoundRecord(name);
    if (!record) record = windowForSound(name);
    if (record && record->source()) record->source()->stop();
}

void HXAudioPlayer::setDelayForSound(float seconds, const std::string& name) {
    // A window already open is left as it is, neither lengthened nor shortened. The new one has no
    // source, which is why stopSound tests for null.
    if (!isSoundEnabled(name) || windowForSound(name)) return;
    soundsWithTimeControl_[name] = make<HXSoundObject>(nullptr, seconds);
}

HXSoundObject* HXAudioPlayer::windowForSound(const std::string& name) const {
    // find rather than operator[], which would add an empty entry for each name asked about. The
    // pointer is good only until update erases the entry.
    auto it = soundsWithTimeControl_.find(name);
    return it == soundsWithTimeControl_.end() ? nullptr : it->second.get();
}

HXSoundObject* HXAudioPlayer::singleSoundRecord(const std::string& name) const {
    auto it = singleSounds_.find(name);
    return it == singleSounds_.end() ? nullptr : it->second.get();
}

// ---- interface, looped, sources ---------------------------------------------------

void HXAudioPlayer::playSystemSoundVolumePitch(const std::string& name, float volume, float pitch) {
    if (isSoundEnabled(name)) systemSoundsPlayer_->soundForFileWithGainAndPitchAndPan(name, volume, pitch, 0);
}

Ptr<JQSource> HXAudioPlayer::playLoopedSound(const std::string& name) { return loopedSoundsPlayer_->soundForFile(name); }

void HXAudioPlayer::fastStopLoopSound(const std::string& name) { loopedSoundsPlayer_->fastStopLoopSound(name); }

Ptr<JQLoopedSoundsPlayerPad> HXAudioPlayer::createLoopedSoundsPlayerPad() {
    return make<JQLoopedSoundsPlayerPad>(loopedSoundsPlayer_.get());
}

JQSource* HXAudioPlayer::soundForFile(const std::string& name) {
    if (!isSoundEnabled(name)) return nullptr;
    // Enters no record in either map, so stopSound cannot find this play; the caller stops it
    // through the source.
    return simpleSoundsPlayer_->soundForFileWithGainAndPitchAndPan(name, 1, 1, 0);
}

JQSource* HXAudioPlayer::soundForFileWithGainAndPitchAndPos(const std::string& name, float gain, float pitch,
                                                           Point position) {
    if (!isSoundEnabled(name)) return nullptr;
    float pan = std::clamp(JQSource::panForB2Pos(position), -1.0f, 1.0f);
    return simpleSoundsPlayer_->soundForFileWithGainAndPitchAndPan(name, gain, pitch, pan);
}

JQBuffer* HXAudioPlayer::bufferSingleSound(const std::string& name) {
    return simpleSoundsPlayer_->bufferCache()->bufferForFile(name);
}

double HXAudioPlayer::getSoundLength(const std::string& name) {
    // A play at gain 0 puts the buffer within reach of the record. When the name is switched off
    // nothing starts, and the length comes from an earlier record or is 0.
    playSingleSoundWithVolumeAndPitch(name, 0, 1);
    HXSoundObject* record = singleSoundRecord(name);
    JQBuffer* buffer = record && record->source() ? record->source()->buffer() : nullptr;
    return buffer ? buffer->duration() : 0.0;
}

void HXAudioPlayer::playOffscreenSpeechSoundNamed(const std::string& name) {
    // Asks the voice switch directly, so the name need not be in heroVoiceSounds_.
    if (!voiceIsPlayng_) return;
    Ptr<JQBuffer> buffer = JQBuffer::bufferWithFileName(name);
    offscreenSpeechSource_->setBuffer(buffer.get());
    offscreenSpeechSource_->setMasterGain(JQDirector::sharedDirector()->volumeForSound(name));
    offscreenSpeechSource_->play();
}

// ---- music ------------------------------------------------------------------------

void HXAudioPlayer::playBackGroundMusicLoop(const std::string& name, bool loop) {
    // The sound switch decides whether music starts; setMusicIsPlaying only mutes or unmutes it.
    if (!isSoundEnabled(name)) return;
    backgroundMusic_->setAudioSourceFilePath(name);
    backgroundMusic_->setNumberOfLoops(loop ? -1 : 0);
    backgroundMusic_->play();
}

void HXAudioPlayer::stopBackGroundMusic(const std::string& name) {
    // A late stop for a track that has since been replaced does nothing, so the newer one plays
    // on.
    if (backgroundMusic_->audioSourceFilePath() == name) backgroundMusic_->stop();
}

// ---- all of it ----------------------------------------------------------------------

float HXAudioPlayer::volume() const { return JQDirector::sharedDirector()->masterGain(); }

void HXAudioPlayer::setVolume(float v) { JQDirector::sharedDirector()->setMasterGain(v); }

void HXAudioPlayer::pause() {
    simpleSoundsPlayer_->pause();
    loopedSoundsPlayer_->pause();
    backgroundMusic_->pause();
}

void HXAudioPlayer::resume() {
    simpleSoundsPlayer_->resume();
    loopedSoundsPlayer_->resume();
    backgroundMusic_->resume();
}

void HXAudioPlayer::update(float dt) {
    systemSoundsPlayer_->update(dt);
    simpleSoundsPlayer_->update(dt);
    loopedSoundsPlayer_->update(dt);
    backgroundMusic_->update(dt);

    // Ageing comes before the removal, so a 0.1 s window with steps of 0.04 s goes in the third
    // update, at 0.12. It does not look at pause, so windows keep running out while the game
    // sounds are paused.
    for (auto& [name, window] : soundsWithTimeControl_) window->setTimePassed(window->timePassed() + dt);
    std::erase_if(soundsWithTimeControl_, [](const auto& e) { return e.second->timePassed() >= e.second->duration(); });
    // Also drops records whose play got no source; after this, stopSound falls back to the window
    // of that name.
    std::erase_if(singleSounds_, [](const auto& e) {
        JQSource* s = e.second->source();
        return !s || !s->isPlaying();
    });
}
