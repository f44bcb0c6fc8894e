/*
 * Keeps a chain of single-use timers going: scheduleIn arms the scheduler, playGrumboSound disarms
 * it, speaks one line and arms it again with a new random wait, and stop breaks the chain.
 */
#include "ui/HXOffscreenGrumboSpeech.h"

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboSpeech.h"
#include "character/NewGrumbo.h"
#include "core/HXGlobalStatistic.h"
#include "engine/QKScheduler.h"
#include "platform/Clock.h"
#include "platform/Log.h"

Ptr<HXOffscreenGrumboSpeech> HXOffscreenGrumboSpeech::speechWithSoundCategory(const std::string& category) {
    auto s = make<HXOffscreenGrumboSpeech>();
    if (!s->initWithSoundCategory(category)) return nullptr;
    return s;
}

bool HXOffscreenGrumboSpeech::initWithSoundCategory(const std::string& category) {
    if (category.empty()) {
        QKLog("off-screen voice: no voice category given");
        return false;
    }
    categoryKey_ = category;
    return true;
}

void HXOffscreenGrumboSpeech::scheduleIn(float seconds) {
    // A NaN, infinite or negative delay becomes zero.
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    QKScheduler::sharedScheduler()->scheduleSelectorForTargetIntervalPaused(
        schedule_selector(HXOffscreenGrumboSpeech::playGrumboSound), this, seconds, false);
    running_ = true;
}

void HXOffscreenGrumboSpeech::startWithDelay(float seconds) { scheduleIn(seconds); }

void HXOffscreenGrumboSpeech::stop() {
    running_ = false;
    QKScheduler::sharedScheduler()->unscheduleSelectorForTarget(
        schedule_selector(HXOffscreenGrumboSpeech::playGrumboSound), this);
}

void HXOffscreenGrumboSpeech::playGrumboSound(float) {
    Ptr<HXOffscreenGrumboSpeech> keep(this);  // unscheduling drops the scheduler's hold
    // The scheduled selector would otherwise repeat at the old interval; stopping first lets the
    // next wait differ.
    stop();
    HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic();
    NewGrumbo* grumbo = statistic ? statistic->grumbo() : nullptr;
    // Without a doll, a speech source or a matching sound the turn passes silently, and the chain
    // goes on.
    if (grumbo && grumbo->speech()) {
        const std::string file = grumbo->speech()->randomSoundNameForKey(categoryKey_);
        if (!file.empty()) {
            HXAudioPlayer::sharedPlayer()->playOffscreenSpeechSoundNamed(file);
            lastLine_ = file;
            ++linesPlayed_;
        }
    }
    // A random value of 0.5 gives a wait of 6 + 5 * 0.5 = 8.5 s.
    scheduleIn(kMinInterval + kIntervalSpread * Random::unit());
}
