#include "character/HXGrumboSpeech.h"

#include <algorithm>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboFlagsManager.h"
#include "character/NewGrumbo.h"
#include "engine/QKFileUtils.h"
#include "platform/Clock.h"
#include "platform/Value.h"

namespace {
constexpr size_t kSpokenKeysKept = 32;
constexpr size_t kRecentFilesKept = 3;
constexpr float kLineTime = 1.2f;  // how long a line keeps the mouth busy
}  // namespace

bool HXGrumboSpeech::initWithGrumbo(NewGrumbo* grumbo) {
    grumbo_ = grumbo;
    return grumbo != nullptr;
}

bool HXGrumboSpeech::canGrumboTalk() const {
    NewGrumbo* g = grumbo_.get();
    if (!g || paused_) return false;
    if (!g->canSpeak() || g->isKnockedOut()) return false;
    if (g->isFlagRaised(kHXFlagDisableSpeech) || g->isFlagRaised(kHXFlagElectroshoking)) return false;
    return true;
}

void HXGrumboSpeech::update(float dt) {
    if (paused_) return;
    if (talkingTime_ > 0) {
        talkingTime_ -= dt;
        if (talkingTime_ > 0) return;
        talkingTime_ = 0;
    }
    if (!queue_.empty()) {
        std::string key = queue_.front();
        queue_.pop_front();
        say(key, chooseLineForKey(key));
        return;
    }
    if (inactivitySpeechStarted_) {
        inactivityClock_ += dt;
        if (inactivityClock_ >= kInactivitySpeechInterval) {
            inactivityClock_ = 0;
            NewGrumbo* g = grumbo_.get();
            if (g && !g->isFlagRaised(kHXFlagDisableInactivitySpeech)) playRandomGrumboSoundForKey("Inactivity");
        }
    }
}

void HXGrumboSpeech::pause() { paused_ = true; }
void HXGrumboSpeech::resume() { paused_ = false; }

void HXGrumboSpeech::stop() {
    queue_.clear();
    talkingTime_ = 0;
}

std::string HXGrumboSpeech::chooseLineForKey(const std::string& key) {
    Ptr<Dictionary> speech = QKFileCache::dictionaryWithFileShared(kSpeechFile);
    Array* lines = speech ? speech->arrayForKey(key) : nullptr;
    if (!lines || lines->empty()) return "";
    std::vector<std::string> fresh;
    for (const Value& v : *lines) {
        const std::string& f = v.str();
        if (!f.empty() && std::find(recentFiles_.begin(), recentFiles_.end(), f) == recentFiles_.end())
            fresh.push_back(f);
    }
    if (fresh.empty()) fresh.push_back(lines->at(static_cast<size_t>(Random::range(0, int(lines->count()) - 1))).str());
    std::string file = fresh[static_cast<size_t>(Random::range(0, int(fresh.size()) - 1))];
    recentFiles_.push_back(file);
    if (recentFiles_.size() > kRecentFilesKept) recentFiles_.erase(recentFiles_.begin());
    return file;
}

void HXGrumboSpeech::say(const std::string& key, const std::string& file) {
    spokenKeys_.push_back(key);
    if (spokenKeys_.size() > kSpokenKeysKept) spokenKeys_.erase(spokenKeys_.begin());
    talkingTime_ = kLineTime;
    if (file.empty()) return;
    if (HXAudioPlayer* player = HXAudioPlayer::sharedPlayer(); player && player->voiceIsPlayng())
        player->playSingleSoundWithVolumeAndPitch(file, 1.0f, pitch_);
}

bool HXGrumboSpeech::playRandomGrumboSoundForKeyQueue(const std::string& key, bool queue) {
    if (queue) {
        if (!grumbo_) return false;
        if (talkingTime_ > 0) {
            queue_.push_back(key);
            return true;
        }
    } else if (!canGrumboTalk() || talkingTime_ > 0) {
        return false;
    }
    std::string file = chooseLineForKey(key);
    // A category without lines still counts as said, so that the doll's reactions
    // show in the record even before the voice lines exist.
    say(key, file);
    return true;
}

bool HXGrumboSpeech::playGrumboSound(const std::string& file) {
    if (!canGrumboTalk()) return false;
    say(file, file);
    return true;
}

void HXGrumboSpeech::playWeaponHitForKey(const std::string& category) {
    if (talkingTime_ > 0) return;
    Ptr<Dictionary> speech = QKFileCache::dictionaryWithFileShared(kSpeechFile);
    std::string key = "Hit/" + category;
    if (!category.empty() && speech && speech->arrayForKey(key)) {
        playRandomGrumboSoundForKey(key);
        return;
    }
    playRandomGrumboSoundForKey("Hit");
}

bool HXGrumboSpeech::playWeaponChooseSoundForCategory(const std::string& category) {
    Ptr<Dictionary> speech = QKFileCache::dictionaryWithFileShared(kSpeechFile);
    std::string key = "WeaponsChoise/" + category;
    if (!speech || !speech->arrayForKey(key)) return false;
    return playRandomGrumboSoundForKey(key);
}

void HXGrumboSpeech::playWeaponChooseSoundIsFriendly(bool friendly) {
    playRandomGrumboSoundForKey(friendly ? "GoodChoise" : "BadChoise");
}

void HXGrumboSpeech::startInactivitySpeech() {
    inactivitySpeechStarted_ = true;
    inactivityClock_ = 0;
}

void HXGrumboSpeech::stopInactivitySpeech() {
    inactivitySpeechStarted_ = false;
    inactivityClock_ = 0;
}
