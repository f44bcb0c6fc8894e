// The character's voice. Every line is a sound file of a category of
// "GrumboSpeech.plist" ({category: [file, ...]} or {category: {sub-category: [...]}},
// a path such as "WeaponsHit/Fire" reaching into the nested ones), played on one source
// that pans with the head while the face moves its mouth. A category never repeats its
// most recent lines, each line is followed by a short pause during which unqueued
// requests are refused, queued lines wait until the doll may talk, and while the doll
// is left alone it chats by itself every 6 to 11 s.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/NSBackRandomizer.h"
#include "platform/Object.h"

class NewGrumbo;
class JQSource;

class HXGrumboSpeech : public Object {
public:
    static constexpr const char* kSpeechFile = "GrumboSpeech.plist";
    static constexpr const char* kAnimationInfoFile = "AnimationInfoForSound.plist";
    static constexpr const char* kDefaultTalkAnimation = "GeneralTalk";
    static constexpr float kInactivityTalkPeriod = 0.1f;
    static constexpr float kHeliumPitch = 1.4f;

    HXGrumboSpeech();
    ~HXGrumboSpeech() override;
    bool initWithGrumbo(NewGrumbo* grumbo);

    // Called every frame by the character.
    void update(float dt);
    void pause();
    void resume();
    // Cuts the line playing; queued lines stay queued.
    void stop();

    // True when the doll may say a line now (alive, awake, not crying, frozen or shocked,
    // "DisableSpeech" down, the voice switch on and no line or pause running).
    bool canGrumboTalk() const;
    bool playRandomGrumboSoundForKey(const std::string& key) { return playRandomGrumboSoundForKeyQueue(key, false); }
    // False when the doll cannot talk now (and the line is not queued) or the category has no file.
    bool playRandomGrumboSoundForKeyQueue(const std::string& key, bool queue);
    // A not recently used file of the category, "" when it has none.
    std::string randomSoundNameForKey(const std::string& key);
    // Says a file; false when it cannot talk now.
    bool playGrumboSound(const std::string& file) { return playGrumboSoundQueue(file, false); }
    bool playGrumboSoundQueue(const std::string& file, bool queue);
    // Plays the file at once and keeps the voice busy for the pause (or the line, when longer).
    bool playGrumboSoundWithDelay(const std::string& file, float pause);
    // The cry of a doll going down: it cuts the line sounding and starts at once, knocked
    // out as the doll already is; the dead face keeps its mouth. Silent only where the doll
    // could not talk for another reason (voice off, "DisableSpeech", frozen head, ...).
    bool playDyingSoundForKey(const std::string& key);

    // The hit comment of a damage category ("" for none): 40% a pain line, else "WeaponsHit/<category>".
    void playWeaponHitForKey(const std::string& category);
    bool playWeaponChooseSoundForCategory(const std::string& category);
    void playWeaponChooseSoundIsFriendly(bool friendly);
    void playUpgradeSound();
    void playNoMoneySound();
    void playDecorateSound();
    void playGeneralPainSound();
    void playWellSound();

    void setGrumboPitch(float pitch) { grumboPitch_ = pitch; }
    float grumboPitch() const { return grumboPitch_; }
    float heliumEffectTime() const { return heliumEffectTime_; }
    void setHeliumEffectTime(float t) { heliumEffectTime_ = t; }
    void setIsEvilElementChosen(bool evil) { isEvilElementChosen_ = evil; }
    bool isEvilElementChosen() const { return isEvilElementChosen_; }

    bool isInactivitySpechStarted() const { return isInactivitySpechStarted_; }
    void startInactivitySpeech();
    void stopInactivitySpeech();
    void updateInactivityTalk(float dt);
    float nextTalkTime() const { return nextTalkTime_; }

    bool isPaused() const { return paused_; }
    // A line is sounding.
    bool isTalking() const;
    // The file of the line sounding, "" when none.
    const std::string& linePlaying() const { return isTalking() ? currentLine_ : kNoLine; }
    // What the voice took on, oldest first: the category of each line said or queued
    // (the file for a line asked for by name); kept short.
    const std::vector<std::string>& spokenKeys() const { return spokenKeys_; }
    size_t queuedCount() const { return soundsQueue_.size(); }
    const std::deque<std::string>& soundsQueue() const { return soundsQueue_; }
    JQSource* speechSource() const { return speechSource_.get(); }
    // Replaces the speech list (a voice for a test stage or a tool); forgets the no-repeat memories.
    void setSpeechList(Dictionary* list);
    // The no-repeat memory of a category (after its first line), 0 when none yet.
    uint32_t memoryForCategory(const std::string& key) const;
    float delayTime() const { return delayTime_; }

private:
    static const std::string kNoLine;
    bool sourceIsBusy() const;
    // canGrumboTalk without its knock-out and busy-source conditions.
    bool mayTalkWhenFree() const;
    bool startLine(const std::string& file, float pause, bool withMouth);
    // The category's file list, null when it is missing or not a list.
    Ptr<Array> soundsArrayForKey(const std::string& key) const;
    NSBackRandomizer* backRandomizerForCategory(const std::string& key, size_t files);
    void remember(const std::string& key);

    WeakPtr<NewGrumbo> grumbo_;
    float nextTalkTime_ = 0;
    bool isEvilElementChosen_ = true;
    bool isInactivitySpechStarted_ = false;
    Ptr<JQSource> speechSource_;
    float delayTime_ = 0;
    float lineTimeLeft_ = 0;
    float heliumEffectTime_ = 0;
    float grumboPitch_ = 1.0f;
    bool paused_ = false;
    std::deque<std::string> soundsQueue_;
    Ptr<Dictionary> speechList_;
    std::map<std::string, Ptr<NSBackRandomizer>> backRandomizers_;
    std::set<std::string> reportedKeys_;
    std::set<std::string> missingFiles_;
    std::string currentLine_;
    std::vector<std::string> spokenKeys_;
};
