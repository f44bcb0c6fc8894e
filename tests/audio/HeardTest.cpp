// What the player makes heard, recorded by OpenAL's wave backend in a fresh run of
// this program, and a run with no audio device at all.
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "audio/HXAudioPlayer.h"
#include "audio/JQDirector.h"
#include "engine/HXWorldGlobals.h"
#include "platform/Log.h"

using namespace audiotest;

namespace {
// The fresh run is told to record to this path, and the test reads the same path once that run has
// ended, so each test here needs a name of its own.
std::string recordingPath(const std::string& name) { return rootDirectory() + "/" + name + ".wav"; }
}  // namespace

// The two sounds have different pitches, 440 Hz for the voice line and 1250 Hz for the effect, so
// a single recording shows which of them was heard.
TEST(Heard, SoundOffVoiceOnPlaysTheVoiceLineAndNotTheEffect) {
    makeToneResource("Well0.wav", 440, 0.4);
    makeToneResource("HeardHit.wav", 1250, 0.4);
    const std::string out = recordingPath("switches");
    // The body captures nothing and runs in a separate run, so the switches set in it do not reach
    // the shared player of this one. It reports by its return value: an empty string means nothing
    // went wrong, and text says what did.
    runInFreshProgram("wave", out, [] {
        HXAudioPlayer* player = HXAudioPlayer::sharedPlayer();
        player->setSoundIsPlayng(false);
        player->setVoiceIsPlayng(true);
        player->playSingleSound("Well0.wav");
        player->playSingleSoundWithDelay("HeardHit.wav", 0.5f);
        player->playSystemSound("HeardHit.wav");
        // 40 frames of 1/60 s are about 0.67 s, enough for the 0.4 s tones to end before the run
        // does.
        runFrames(40, 1.0f / 60, true);
        return std::string();
    });
    Recording r = readRecording(out);
    ASSERT_TRUE(r.ok);
    double end = static_cast<double>(r.samples.size()) / r.rate;
    // The level wanted from the voice is ten times the one allowed at the effect's pitch, so a
    // little spill between the two measurements does not decide the test.
    EXPECT_GT(toneLevel(r, 440, 0, end), 0.02);
    EXPECT_LT(toneLevel(r, 1250, 0, end), 0.002);
}

TEST(Heard, NoRepeatWindowLetsOneOfTenQuickRequestsBeHeard) {
    makeToneResource("HeardClick.wav", 800, 0.03);
    const std::string out = recordingPath("window");
    runInFreshProgram("wave", out, [] {
        HXAudioPlayer* player = HXAudioPlayer::sharedPlayer();
        for (int i = 0; i < 10; ++i) {
            player->playSingleSoundWithDelay("HeardClick.wav", 0.5f);
            // The frame advances after every second request, so the ten calls come as five pairs,
            // which tests repeats within one frame as well as across frames.
            if (i % 2) runFrames(1, 1.0f / 60, true);  // ten requests within 0.1 s
        }
        // The wait is capped at about 100 frames, so a window that never closed would give a wrong
        // burst count instead of a run that hangs.
        int frames = 0;
        while (player->windowForSound("HeardClick.wav") && frames++ < 100) runFrames(1, 1.0f / 60, true);
        player->playSingleSoundWithDelay("HeardClick.wav", 0.5f);
        // 12 frames are 0.2 s, which lets the 0.03 s click get into the recording before the run
        // ends.
        runFrames(12, 1.0f / 60, true);
        return std::string();
    });
    Recording r = readRecording(out);
    ASSERT_TRUE(r.ok);
    std::vector<Burst> bursts = findBursts(r, 0.02, 0.1);
    // This has to be an ASSERT, because the lines below index both bursts.
    ASSERT_EQ(bursts.size(), 2u);
    // The first stretch is one click like the second, not several on top of each other.
    EXPECT_NEAR(bursts[0].length, bursts[1].length, 0.01);
    // Identical clicks started together add up, so two of them would have about twice the peak and
    // miss the 20 % margin.
    EXPECT_NEAR(bursts[0].peak, bursts[1].peak, 0.2 * bursts[1].peak);
    // The window is 0.5 s, and 0.05 s of slack is left for frame and mixing granularity.
    EXPECT_GT(bursts[1].start - bursts[0].start, 0.45);
}

TEST(Heard, BackgroundMusicIsStreamedFromItsFile) {
    // Three seconds of tone outlast the 1.5 s of frames below, so the end of the file plays no
    // part in the measurement.
    makeToneResource("HeardMusic.wav", 660, 3, 44100, 2);
    const std::string out = recordingPath("music");
    runInFreshProgram("wave", out, [] {
        HXAudioPlayer* player = HXAudioPlayer::sharedPlayer();
        player->playBackGroundMusic("HeardMusic.wav");
        runFrames(90, 1.0f / 60, true);
        return std::string();
    });
    Recording r = readRecording(out);
    ASSERT_TRUE(r.ok);
    double end = static_cast<double>(r.samples.size()) / r.rate;
    // The level is measured from 0.6 s before the end, so a recording longer than 1.2 s puts that
    // stretch more than 0.6 s in, past a fade of 34 frames (about 0.57 s).
    ASSERT_GT(end, 1.2);
    // After the fade-in, at the music's own volume (the effects' master gain of 0.7
    // does not apply to it).
    EXPECT_NEAR(toneLevel(r, 660, end - 0.6, end - 0.1), 0.5, 0.1);
}

TEST(NoAudioDevice, TheGameRunsOnSilently) {
    // OpenAL is asked for a backend that does not exist, so no device can be opened.
    runInFreshProgram("no_such_backend", recordingPath("none"), [] {
        LogCapture log;
        HXWorldCenter = Point(16, 10);
        makeToneResource("SilentHit.wav", 440, 0.2);
        makeToneResource("SilentMusic.wav", 440, 0.5);
        HXAudioPlayer* player = HXAudioPlayer::sharedPlayer();
        JQDirector* director = JQDirector::sharedDirector();
        // This guards the premise: with a device open, the calls below would prove nothing about
        // running without one.
        if (director->hasDevice()) return std::string("a device was opened");
        player->playSingleSound("SilentHit.wav");
        player->playSingleSoundWithDelayAndPos("SilentHit.wav", 0.2f, Point(3, 4));
        player->playNoninterruptableSingleSound("SilentHit.wav");
        player->playSystemSound("SilentHit.wav");
        player->playOffscreenSpeechSoundNamed("Pain1.wav");
        player->playBackGroundMusic("SilentMusic.wav");
        Ptr<JQSource> loop(player->playLoopedSound("SilentHit.wav"));
        Ptr<JQLoopedSoundsPlayerPad> pad = player->createLoopedSoundsPlayerPad();
        pad->playLoopedSoundRewinded("SilentHit.wav");
        player->getSoundLength("SilentHit.wav");
        // One request more than the 16 sources the pool may keep busy, which is checked further
        // down.
        for (int i = 0; i < 17; ++i) player->playSingleSound("SilentHit.wav");
        runFrames(30);
        player->pause();
        // The interruption falls inside the pause and ends before the resume, so both kinds of
        // halt overlap without a device.
        JQAudioSession::sharedInstance()->beginInterruption();
        runFrames(5);
        JQAudioSession::sharedInstance()->endInterruption();
        player->resume();
        pad->stopAllLoopedSounds();
        // Letting go of the loop before the 60 frames gives its fade-out time to run, so the purge
        // after them meets a sound nobody holds.
        loop = nullptr;
        player->stopBackGroundMusic("SilentMusic.wav");
        runFrames(60);
        director->purgeUnusedSounds();
        player->setVolume(0.5f);
        if (player->simpleSoundsPlayer()->busySources().size() > 16) return std::string("the pool grew");
        size_t first = log.text().find("no audio device");
        // This check must come before the next one: npos + 1 wraps to 0, and the second search
        // would then start again from the beginning.
        if (first == std::string::npos) return "no log line about the missing device: " + log.text();
        if (log.text().find("no audio device", first + 1) != std::string::npos) return std::string("logged twice");
        return std::string();
    });
}
