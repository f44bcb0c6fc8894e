// The game's one entry point for sound. Items, the character, the menus and the
// mini-games play every sound through the shared player by file name ("Pain1.wav"):
//   - game sounds on a pool of 16 sources (buffer cache of 30), with a no-repeat
//     window per name for sounds that many objects trigger at once, a pan from the
//     physics position and a small random pitch spread;
//   - interface sounds on their own pool of 8 (cache of 10), so that a burst of game
//     sounds never cuts off a button click;
//   - looped sounds, held by their users through sources or pads;
//   - background music with fades; off-screen speech on a source of its own.
// Three switches in the user defaults govern it: "soundIsOn" (every sound but the
// character's voice), "voiseIsOn" (the voice lines) and "musicIsOn" (mutes music).
// Positions are physics positions in metres.
#pragma once

#include <map>
#include <set>
#include <string>

#include "audio/HXSoundObject.h"
#include "audio/JQLongAudioSource.h"
#include "audio/JQLoopedSoundsPlayer.h"
#include "audio/JQLoopedSoundsPlayerPad.h"
#include "audio/JQSimpleSoundPlayer.h"
#include "audio/JQVolumeSource.h"
#include "engine/QKScheduler.h"
#include "platform/Geometry.h"

class HXAudioPlayer : public Object, public JQVolumeSource, public QKUpdatable {
public:
    static HXAudioPlayer* sharedPlayer();

    HXAudioPlayer();
    ~HXAudioPlayer() override;

    // ---- switches ---------------------------------------------------------
    // Voice lines play while the voice switch is on, whatever the sound switch says;
    // every other sound plays while the sound switch is on.
    bool isSoundEnabled(const std::string& name) const;
    bool soundIsPlayng() const { return soundIsPlayng_; }
    void setSoundIsPlayng(bool on);   // also mutes or unmutes the looped sounds
    bool voiceIsPlayng() const { return voiceIsPlayng_; }
    void setVoiceIsPlayng(bool on);
    bool musicIsPlaying() const { return musicIsPlaying_; }
    void setMusicIsPlaying(bool on);  // mutes or unmutes the music
    bool isVoiceSound(const std::string& name) const { return heroVoiceSounds_.count(name) != 0; }

    // ---- one-shot game sounds ------------------------------------------------
    void playSingleSound(const std::string& name) { playSingleSoundWithVolume(name, 1); }
    void playSingleSoundWithVolume(const std::string& name, float volume) {
        playSingleSoundWithVolumeAndPitch(name, volume, 1);
    }
    void playSingleSoundWithVolumeAndPitch(const std::string& name, float volume, float pitch);

    // Windowed: within `window` seconds of a play, further requests of the name are
    // dropped (a shorter window asked for meanwhile ends it sooner).
    void playSingleSoundWithDelay(const std::string& name, float window) {
        playSingleSoundWithDelayAndVolume(name, window, 1);
    }
    void playSingleSoundWithDelayAndVolume(const std::string& name, float window, float volume);
    void playSingleSoundWithDelayAndVolumeAndPitch(const std::string& name, float window, float volume, float pitch);
    void playSingleSoundWithDelayAndPos(const std::string& name, float window, Point position) {
        playSingleSoundWithDelayAndVolumeAndPos(name, window, 1, position);
    }
    void playSingleSoundWithDelayAndVolumeAndPos(const std::string& name, float window, float volume, Point position);
    void playSingleSoundWithDelayAndVolumeAndPitchAndPos(const std::string& name, float window, float volume,
                                                         float pitch, Point position);
    // Not started again before it has played through.
    void playNoninterruptableSingleSound(const std::string& name);
    // Cut off once `seconds` have passed.
    void playSingleSoundWithDuration(const std::string& name, float seconds);

    void stopSound(const std::string& name);
    // Opens a window without playing, which keeps the windowed forms quiet meanwhile.
    void setDelayForSound(float seconds, const std::string& name);

    // ---- interface sounds ------------------------------------------------------
    void playSystemSound(const std::string& name) { playSystemSoundVolume(name, 1); }
    void playSystemSoundVolume(const std::string& name, float volume) { playSystemSoundVolumePitch(name, volume, 1); }
    void playSystemSoundVolumePitch(const std::string& name, float volume, float pitch);

    // ---- looped sounds ---------------------------------------------------------
    // The caller holds the source for as long as the sound is to play.
    Ptr<JQSource> playLoopedSound(const std::string& name);
    void fastStopLoopSound(const std::string& name);
    Ptr<JQLoopedSoundsPlayerPad> createLoopedSoundsPlayerPad();

    // ---- sources for the caller ------------------------------------------------
    JQSource* soundForFile(const std::string& name);  // null when the name is off
    JQSource* soundForFileWithGainAndPitchAndPos(const std::string& name, float gain, float pitch, Point position);
    JQBuffer* bufferSingleSound(const std::string& name);  // loads it into the game pool's cache
    double getSoundLength(const std::string& name);
    void playOffscreenSpeechSoundNamed(const std::string& name);

    // ---- music -----------------------------------------------------------------
    void playBackGroundMusic(const std::string& name) { playBackGroundMusicLoop(name, true); }
    void playBackGroundMusicLoop(const std::string& name, bool loop);
    void stopBackGroundMusic(const std::string& name);

    // ---- all of it ---------------------------------------------------------------
    float volume() const;
    void setVolume(float v);  // the listener's master gain
    void pause();             // game pool, looped sounds and music; not the interface
    void resume();
    void update(float dt) override;
    float volumeForSound(const std::string& name) override { return 1.0f; }

    // What the player is made of (state dumps, tests).
    JQSimpleSoundPlayer* simpleSoundsPlayer() const { return simpleSoundsPlayer_.get(); }
    JQSimpleSoundPlayer* systemSoundsPlayer() const { return systemSoundsPlayer_.get(); }
    JQLoopedSoundsPlayer* loopedSoundsPlayer() const { return loopedSoundsPlayer_.get(); }
    JQLongAudioSource* backgroundMusic() const { return backgroundMusic_.get(); }
    JQSource* offscreenSpeechSource() const { return offscreenSpeechSource_.get(); }
    HXSoundObject* windowForSound(const std::string& name) const;
    HXSoundObject* singleSoundRecord(const std::string& name) const;

    static constexpr float kMasterGain = 0.7f;
    // The sound of a button press in the menus.
    static constexpr const char* kButtonClickSound = "button_click.wav";

private:
    static float randomPitch();
    bool voiceIsPlayng_ = true;
    bool soundIsPlayng_ = true;
    bool musicIsPlaying_ = true;
    std::map<std::string, Ptr<HXSoundObject>> singleSounds_;
    std::map<std::string, Ptr<HXSoundObject>> soundsWithTimeControl_;
    std::set<std::string> heroVoiceSounds_;
    Ptr<JQLoopedSoundsPlayer> loopedSoundsPlayer_;
    Ptr<JQSimpleSoundPlayer> simpleSoundsPlayer_;
    Ptr<JQSimpleSoundPlayer> systemSoundsPlayer_;
    Ptr<JQLongAudioSource> backgroundMusic_;
    Ptr<JQSource> offscreenSpeechSource_;
};
