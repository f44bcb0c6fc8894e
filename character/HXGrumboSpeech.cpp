/*
 * Gives the doll its voice: it picks a line from a category of the speech list, plays it on a
 * single source and moves the mouth with it. Requests either start at once, if canGrumboTalk
 * allows, or wait in soundsQueue_ until update finds the doll free. Lines end up in startLine,
 * which sets the two clocks that update counts down: lineTimeLeft_ for the line itself and
 * delayTime_ for the pause before the next. A separate timer drives the idle chat through the same
 * random choice.
 */
#include "character/HXGrumboSpeech.h"

#include <algorithm>

#include "audio/HXAudioPlayer.h"
#include "audio/JQAudioFile.h"
#include "audio/JQBuffer.h"
#include "audio/JQDirector.h"
#include "audio/JQSource.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboActionSleep.h"
#include "character/HXGrumboActionVomit.h"
#include "character/HXGrumboFace.h"
#include "character/HXGrumboFlagsManager.h"
#include "character/NewGrumbo.h"
#include "damage/HXFreezeEffect.h"
#include "engine/NSObjectScheduling.h"
#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Value.h"

namespace {
constexpr size_t kSpokenKeysKept = 32;
constexpr int kCryingMood = 5;

}  // namespace

const std::string HXGrumboSpeech::kNoLine;

HXGrumboSpeech::HXGrumboSpeech() = default;

// The source is told to stop, so that a line does not outlast the voice that started it.
HXGrumboSpeech::~HXGrumboSpeech() {
    if (speechSource_) speechSource_->stop();
}

// Fails only without a character. A missing speech list is logged and leaves a voice that finds no
// lines.
bool HXGrumboSpeech::initWithGrumbo(NewGrumbo* grumbo) {
    grumbo_ = grumbo;
    speechSource_ = JQSource::source();
    if (Ptr<Dictionary> list = QKFileCache::dictionaryWithFileShared(kSpeechFile)) {
        // The dictionary comes from a shared cache, so the voice takes a deep copy of its own.
        Value copy = Value(list.get()).deepCopy();
        speechList_ = copy.dictionary();
    } else {
        QKLogLine(std::string("voice: no ") + kSpeechFile + ", the doll stays silent");
    }
    return grumbo != nullptr;
}

// The randomizers were sized for the old list's categories and the reported keys describe its
// gaps, so both start over with the new list.
void HXGrumboSpeech::setSpeechList(Dictionary* list) {
    speechList_ = list;
    backRandomizers_.clear();
    reportedKeys_.clear();
}

// A category from which no line has been picked yet has no randomizer and answers 0.
uint32_t HXGrumboSpeech::memoryForCategory(const std::string& key) const {
    auto it = backRandomizers_.find(key);
    return it == backRandomizers_.end() ? 0 : it->second->stackSize();
}

// The line's length is counted in game time (not by asking the source), so that the
// voice keeps the game's pace in slow motion, headless and without a sound device.
bool HXGrumboSpeech::isTalking() const { return lineTimeLeft_ > 0; }

// The pause may outlast the line, so the doll can be busy without talking.
bool HXGrumboSpeech::sourceIsBusy() const { return delayTime_ > 0 || isTalking(); }

bool HXGrumboSpeech::canGrumboTalk() const {
    NewGrumbo* g = grumbo_.get();
    if (!g || g->isKnockedOut() || sourceIsBusy()) return false;
    return mayTalkWhenFree();
}

// Everything that silences the doll apart from being knocked out or busy, which canGrumboTalk
// adds. playDyingSoundForKey uses this one directly, so a dying line can come from a knocked-out
// doll and cut into a line still running.
bool HXGrumboSpeech::mayTalkWhenFree() const {
    NewGrumbo* g = grumbo_.get();
    if (!g || paused_) return false;
    if (!g->canSpeak() || g->isFlagRaised(kHXFlagDisableSpeech)) return false;
    if (HXGrumboActionManager* actions = g->actionManager();
        actions && (actions->isCurrentAction<HXGrumboActionVomit>() || actions->isCurrentAction<HXGrumboActionSleep>()))
        return false;
    if (g->face() && g->face()->currentMood() == kCryingMood) return false;
    if (HXFreezeEffect* freeze = g->existingFreezeEffect(); freeze && freeze->isPartFrozen(kGrumboPartHead)) return false;
    if (g->frozenInBlock()) return false;
    if (g->isFlagRaised(kHXFlagElectroshoking)) return false;
    if (QKDirector::sharedDirector()->isPaused()) return false;
    return HXAudioPlayer::sharedPlayer()->voiceIsPlayng();
}

void HXGrumboSpeech::update(float dt) {
    // The clocks run down before the queue is looked at, so a waiting line can start in the same
    // update in which the last pause ends.
    delayTime_ -= dt;
    if (lineTimeLeft_ > 0) lineTimeLeft_ = std::max(0.0f, lineTimeLeft_ - dt);
    heliumEffectTime_ = std::max(heliumEffectTime_ - dt, -0.01f);
    NewGrumbo* g = grumbo_.get();
    if (speechSource_) {
        // Set on each update, not only when a line starts, so the pitch changes in the middle of a
        // line when the helium wears off.
        speechSource_->setPitch((heliumEffectTime_ > 0 ? kHeliumPitch : 1.0f) * grumboPitch_);
        if (g && g->head()) {
            const b2Vec2& p = g->head()->GetPosition();
            speechSource_->setB2Pos(Point{p.x, p.y});
        }
    }
    // At most one line leaves the queue per update. It is removed before it is played, so a file
    // that cannot be played is dropped and does not block the lines behind it.
    if (!soundsQueue_.empty() && canGrumboTalk()) {
        std::string file = soundsQueue_.front();
        soundsQueue_.pop_front();
        playGrumboSound(file);
    }
}

void HXGrumboSpeech::pause() {
    paused_ = true;
    if (speechSource_) speechSource_->pause();
}

void HXGrumboSpeech::resume() {
    paused_ = false;
    if (speechSource_) speechSource_->resume();
}

// Ends the line but leaves delayTime_ and the queue as they are: the doll still counts as busy
// until the pause has run out, and queued lines are spoken later.
void HXGrumboSpeech::stop() {
    if (speechSource_) speechSource_->stop();
    lineTimeLeft_ = 0;
}

// Walks the nested dictionaries along the slashes: "WeaponsHit/x" looks up the dictionary
// "WeaponsHit" and then the array "x" in it. A missing level on the way, an empty key or no list
// at all gives null.
Ptr<Array> HXGrumboSpeech::soundsArrayForKey(const std::string& key) const {
    if (!speechList_ || key.empty()) return nullptr;
    Dictionary* level = speechList_.get();
    size_t start = 0;
    while (level) {
        size_t slash = key.find('/', start);
        std::string part = key.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Value& v = level->objectForKey(part);
        if (slash == std::string::npos) return v.array();
        level = v.dictionary();
        start = slash + 1;
    }
    return nullptr;
}

// Made at the first use of a category and kept, so its memory follows the number of files at that
// moment. Five files give a memory of 3 and leave two to choose from; 12 files give 10, and so do
// 13 or more.
NSBackRandomizer* HXGrumboSpeech::backRandomizerForCategory(const std::string& key, size_t files) {
    Ptr<NSBackRandomizer>& r = backRandomizers_[key];
    if (!r) {
        // Small categories keep all but two files out after a line; big ones the last ten.
        uint32_t memory = (files >= 2 && files <= 12) ? static_cast<uint32_t>(files - 2) : 10u;
        r = NSBackRandomizer::randomizerWithStackSize(memory);
    }
    return r.get();
}

std::string HXGrumboSpeech::randomSoundNameForKey(const std::string& key) {
    Ptr<Array> files = soundsArrayForKey(key);
    if (!files || files->empty()) {
        // insert reports true only for a new key, so each empty category is logged once per speech
        // list.
        if (reportedKeys_.insert(key).second) QKLogLine("voice: no lines in category \"" + key + "\"");
        return "";
    }
    NSBackRandomizer* r = backRandomizerForCategory(key, files->count());
    return files->at(r->getRandomWithMaximum(static_cast<uint32_t>(files->count()))).str();
}

bool HXGrumboSpeech::playRandomGrumboSoundForKeyQueue(const std::string& key, bool queue) {
    // Asked before a file is picked, so that a refused request does not use up a line in the
    // category's memory.
    if (!queue && !canGrumboTalk()) return false;
    std::string file = randomSoundNameForKey(key);
    if (file.empty()) return false;
    if (!playGrumboSoundQueue(file, queue)) return false;
    remember(key);
    return true;
}

// For a queued line, true means only that it was accepted; it has not been played yet. A direct
// line gets a varying pause: a draw of 0.5 makes it 1.5 + 0.35 = 1.85 s.
bool HXGrumboSpeech::playGrumboSoundQueue(const std::string& file, bool queue) {
    if (!grumbo_ || file.empty()) return false;
    if (queue) {
        soundsQueue_.push_back(file);
        return true;
    }
    if (!canGrumboTalk()) return false;
    return playGrumboSoundWithDelay(file, 1.5f + 0.7f * Random::unit());
}

bool HXGrumboSpeech::playDyingSoundForKey(const std::string& key) {
    if (!mayTalkWhenFree()) return false;
    std::string file = randomSoundNameForKey(key);
    if (file.empty()) return false;
    // The current line is cut only once a replacement has been found, so a category without lines
    // leaves it running. The mouth is not moved for a dying line.
    stop();
    if (!startLine(file, 1.5f + 0.7f * Random::unit(), false)) return false;
    remember(key);
    return true;
}

bool HXGrumboSpeech::playGrumboSoundWithDelay(const std::string& file, float pause) {
    return startLine(file, pause, true);
}

// Starts a file on the source without asking whether the doll may talk; that is up to the callers.
// It returns false before touching the source when the file cannot be loaded, so a running line
// goes on.
bool HXGrumboSpeech::startLine(const std::string& file, float pause, bool withMouth) {
    if (missingFiles_.count(file)) return false;
    Ptr<JQAudioFile> audio = JQAudioFile::audioFileWithFileName(file);
    Data* samples = audio ? audio->data() : nullptr;
    Ptr<JQBuffer> buffer = samples ? JQBuffer::bufferWithAudioFile(audio.get()) : nullptr;
    if (!buffer) {  // the sound library has said which file is missing; it is not tried again
        missingFiles_.insert(file);
        return false;
    }
    // The line's length from the file itself (a source without a sound device knows none).
    const double bytesPerSecond = audio->sampleRate() * audio->chanelsCount() * (audio->bitsPerChanel() / 8);
    // A higher pitch plays the samples faster and shortens the line. For 44100 Hz, mono, 16 bit,
    // 176400 bytes at 88200 bytes per second last 2 s at pitch 1 and 1 s at pitch 2. The floor of
    // 0.01 and the test for zero bytes per second keep both divisions defined.
    const float pitch = (heliumEffectTime_ > 0 ? kHeliumPitch : 1.0f) * grumboPitch_;
    const float length =
        bytesPerSecond > 0 ? static_cast<float>(samples->bytes().size() / bytesPerSecond) / std::max(pitch, 0.01f) : 0;
    // One source serves all lines, so it is stopped before it gets the new buffer.
    speechSource_->stop();
    speechSource_->setBuffer(buffer.get());
    speechSource_->setMasterGain(JQDirector::sharedDirector()->volumeForSound(file));
    speechSource_->setPitch(pitch);
    speechSource_->play();
    currentLine_ = file;
    // The pause below starts together with the line and does not follow it: with a pause of 1.85
    // s, a line of 1 s keeps the doll busy for 1.85 s and a line of 3 s for 3 s.
    lineTimeLeft_ = length;
    // The source counts as busy while it plays too; kept in the pause, so that the
    // voice keeps its rhythm where no sound device plays the line.
    delayTime_ = std::max(pause, length);
    // The mouth gets the same computed length as lineTimeLeft_. A file without an entry in the
    // animation info keeps the default animation.
    if (NewGrumbo* g = grumbo_.get(); withMouth && g && g->face()) {
        std::string animation = kDefaultTalkAnimation;
        if (Ptr<Dictionary> info = QKFileCache::dictionaryWithFileShared(kAnimationInfoFile))
            if (Dictionary* entry = info->dictionaryForKey(file))
                animation = entry->stringValueForKeyDefaultValue("animationName", animation);
        g->face()->startTalkingForTimeAnimationName(length, animation);
    }
    return true;
}

// Holds the last 32 keys, oldest first; the 33rd pushes out the first.
void HXGrumboSpeech::remember(const std::string& key) {
    spokenKeys_.push_back(key);
    if (spokenKeys_.size() > kSpokenKeysKept) spokenKeys_.erase(spokenKeys_.begin());
}

// A draw of 0.3 gives a general pain line even for a named category, while 0.7 asks for the
// weapon's own lines.
void HXGrumboSpeech::playWeaponHitForKey(const std::string& category) {
    if (category.empty() || Random::unit() < 0.4f) {
        playGeneralPainSound();
        return;
    }
    playRandomGrumboSoundForKey("WeaponsHit/" + category);
}

// Most categories have no choice lines of their own: the item loader then falls back to a
// friendly or unfriendly line, so an empty category is no gap in the voice and is not logged.
bool HXGrumboSpeech::playWeaponChooseSoundForCategory(const std::string& category) {
    const std::string key = "WeaponsChoise/" + category;
    Ptr<Array> files = soundsArrayForKey(key);
    if (!files || files->empty()) return false;
    return playRandomGrumboSoundForKey(key);
}

void HXGrumboSpeech::playWeaponChooseSoundIsFriendly(bool friendly) {
    playRandomGrumboSoundForKey(friendly ? "GoodChoise" : "BadChoise");
}

void HXGrumboSpeech::playUpgradeSound() {
    playRandomGrumboSoundForKey("Upgrade");
    if (HXAudioPlayer* player = HXAudioPlayer::sharedPlayer()) player->playSystemSound("Buy.wav");
}

// The system sound stands in when the doll cannot talk, so the two are not played together.
void HXGrumboSpeech::playNoMoneySound() {
    if (canGrumboTalk()) {
        playRandomGrumboSoundForKey("NoMoney");
        return;
    }
    if (HXAudioPlayer* player = HXAudioPlayer::sharedPlayer()) player->playSystemSound("NoMoney.wav");
}

void HXGrumboSpeech::playDecorateSound() { playRandomGrumboSoundForKey("Decor"); }
void HXGrumboSpeech::playGeneralPainSound() { playRandomGrumboSoundForKey("Pain"); }
// Queued, so relief waits for its turn when the doll is busy.
void HXGrumboSpeech::playWellSound() { playRandomGrumboSoundForKeyQueue("Relief", true); }

void HXGrumboSpeech::startInactivitySpeech() {
    isInactivitySpechStarted_ = true;
    NSObjectScheduling::scheduleInterval(this, schedule_selector(HXGrumboSpeech::updateInactivityTalk),
                                         kInactivityTalkPeriod);
}

void HXGrumboSpeech::stopInactivitySpeech() {
    isInactivitySpechStarted_ = false;
    NSObjectScheduling::unschedule(this, schedule_selector(HXGrumboSpeech::updateInactivityTalk));
}

void HXGrumboSpeech::updateInactivityTalk(float dt) {
    NewGrumbo* g = grumbo_.get();
    if (!g) {  // the character is gone: so is the chat (the timer holds the voice)
        stopInactivitySpeech();
        return;
    }
    // Returns before the countdown, so the time to the next chat line stands still while the flag
    // is up.
    if (g->isFlagRaised(kHXFlagDisableInactivitySpeech)) return;
    nextTalkTime_ -= dt;
    if (nextTalkTime_ >= 0) return;
    // The first match wins: with the bank open even a drunken doll speaks a "Bank" line.
    const char* key = g->isBankOpened()                  ? "Bank"
                      : g->isFlagRaised(kHXFlagDrunken)  ? "Champange"
                      : isEvilElementChosen_             ? "Bored"
                                                         : "AntiBored";
    playRandomGrumboSoundForKey(key);
    // Set whether or not a line was spoken, so a doll that could not talk waits a full interval
    // before the next try; a draw of 0.5 gives 8.5 s.
    nextTalkTime_ = 6.0f + 5.0f * Random::unit();
}
