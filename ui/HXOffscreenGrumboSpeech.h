// The doll's voice while a full-screen page covers the stage: a random line of one voice
// category every 6 to 11 s, without any animation of the doll. The bank screens use it with
// "Bank", the slot machine with "SlotsIdle"; they start and stop it with their screens.
// The shared scheduler holds the voice while it runs: owners call stop before letting go.
//
//   auto voice = HXOffscreenGrumboSpeech::speechWithSoundCategory("Bank");
//   voice->start();   // the first line in 0.1 s
//   ...
//   voice->stop();
#pragma once

#include <string>

#include "platform/Object.h"

class HXOffscreenGrumboSpeech : public Object {
public:
    static constexpr float kMinInterval = 6;
    static constexpr float kIntervalSpread = 5;

    static Ptr<HXOffscreenGrumboSpeech> speechWithSoundCategory(const std::string& category);
    bool initWithSoundCategory(const std::string& category);

    void start() { startWithDelay(0.1f); }
    void startWithDelay(float seconds);
    void stop();
    bool isRunning() const { return running_; }
    // One line of the category through the speech source, then the next in 6 to 11 s.
    void playGrumboSound(float dt);

    const std::string& categoryKey() const { return categoryKey_; }
    // What it said (tests and the state of the screens that own it).
    unsigned linesPlayed() const { return linesPlayed_; }
    const std::string& lastLine() const { return lastLine_; }

    std::string className() const override { return "HXOffscreenGrumboSpeech"; }

private:
    void scheduleIn(float seconds);

    std::string categoryKey_;
    bool running_ = false;
    unsigned linesPlayed_ = 0;
    std::string lastLine_;
};
