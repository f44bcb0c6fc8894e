// The character's voice: lines of "GrumboSpeech.plist" by category, chosen at random
// without repeating the last ones, played through the audio player while the doll may
// talk (alive, "DisableSpeech" and "Electrodhoking" down, the voice switch on).
// Queued lines wait until the line playing ends. The idle talk starts after a while
// without activity and stops with any activity.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/Object.h"

class NewGrumbo;

class HXGrumboSpeech : public Object {
public:
    static constexpr const char* kSpeechFile = "GrumboSpeech.plist";
    static constexpr float kInactivitySpeechInterval = 6.0f;

    HXGrumboSpeech() = default;
    ~HXGrumboSpeech() override = default;
    bool initWithGrumbo(NewGrumbo* grumbo);

    void update(float dt);
    void pause();
    void resume();
    // Ends the line playing and forgets the queue.
    void stop();

    // True when the doll may talk now.
    bool canGrumboTalk() const;
    // A random, not recently used line of the category; false when it cannot talk now.
    bool playRandomGrumboSoundForKey(const std::string& key) { return playRandomGrumboSoundForKeyQueue(key, false); }
    // Queued lines play even while another line sounds (after it); false when nothing played or queued.
    bool playRandomGrumboSoundForKeyQueue(const std::string& key, bool queue);
    // A file of the voice, as a line.
    bool playGrumboSound(const std::string& file);
    // The hit comment of a damage category (any category may be empty).
    void playWeaponHitForKey(const std::string& category);
    bool playWeaponChooseSoundForCategory(const std::string& category);
    void playWeaponChooseSoundIsFriendly(bool friendly);
    void setGrumboPitch(float pitch) { pitch_ = pitch; }
    float grumboPitch() const { return pitch_; }
    void setIsEvilElementChosen(bool evil) { isEvilElementChosen_ = evil; }
    bool isEvilElementChosen() const { return isEvilElementChosen_; }

    bool isInactivitySpechStarted() const { return inactivitySpeechStarted_; }
    void startInactivitySpeech();
    void stopInactivitySpeech();

    bool isPaused() const { return paused_; }
    bool isTalking() const { return talkingTime_ > 0; }
    // What was said, oldest first ("Category" or the file for a direct line); kept short.
    const std::vector<std::string>& spokenKeys() const { return spokenKeys_; }
    size_t queuedCount() const { return queue_.size(); }

private:
    // The file of a line of the category, or "" when there is none.
    std::string chooseLineForKey(const std::string& key);
    void say(const std::string& key, const std::string& file);

    WeakPtr<NewGrumbo> grumbo_;
    float pitch_ = 1.0f;
    bool isEvilElementChosen_ = false;
    bool inactivitySpeechStarted_ = false;
    float inactivityClock_ = 0;
    bool paused_ = false;
    float talkingTime_ = 0;
    std::deque<std::string> queue_;
    std::vector<std::string> spokenKeys_;
    std::vector<std::string> recentFiles_;
};
