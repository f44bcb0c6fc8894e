// The music source and its streaming player: fades, stop and rewind, loops.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "AudioTestSupport.h"
#include "audio/JQLongAudioSource.h"
#include "platform/Log.h"

using namespace audiotest;

namespace {

// Fades move only inside update(), a fixed step per call, so a test can count them in frames
// whatever the real clock does.
void frames(JQLongAudioSource* m, int n) {
    for (int i = 0; i < n; ++i) m->update(kFrame);
}
}  // namespace

TEST(JQLongAudioSource, PlayFadesInStopFadesOutThenRewinds) {
    makeToneResource("MusicFade.wav", 330, 4, 22050, 2);
    auto music = make<JQLongAudioSource>("MusicFade.wav");
    // The player belongs to the music source, and the pointer is only borrowed while the source
    // lives.
    JQStreamPlayer* p = music->audioSourcePlayer();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(music->audioSourceFilePath(), "MusicFade.wav");
    EXPECT_EQ(p->volume(), 0.0f);
    // The queue is filled when the file is loaded, before play() is called, so playback can start
    // without reading first.
    EXPECT_EQ(p->queuedFrames(), JQStreamPlayer::kChunkFrames * JQStreamPlayer::kQueueLength);

    music->play();
    frames(music.get(), 1);
    EXPECT_NEAR(p->volume(), 0.03f, 1e-5);
    // Each frame adds 0.03. After 33 frames the volume is 0.99, and the 34th step would give 1.02,
    // which is capped at exactly 1.
    frames(music.get(), 33);
    EXPECT_EQ(p->volume(), 1.0f);
    EXPECT_TRUE(p->isPlaying());

    // The jump to 2 s makes the rewind visible, because after so few frames the position would be
    // close to 0 anyway.
    p->setCurrentTime(2.0);
    music->stop();
    // 33 steps down leave about 0.01, so the player must still run. The next step reaches zero,
    // and only then does it stop and rewind.
    frames(music.get(), 33);
    EXPECT_TRUE(p->isPlaying());
    EXPECT_GT(p->volume(), 0.0f);
    frames(music.get(), 1);
    EXPECT_EQ(p->volume(), 0.0f);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(p->currentTime(), 0.0);
}

TEST(JQLongAudioSource, MuteFadesToSilenceAndKeepsPlaying) {
    makeToneResource("MusicMute.wav", 330, 4);
    auto music = make<JQLongAudioSource>("MusicMute.wav");
    music->play();
    frames(music.get(), 40);
    music->setMute(true);
    frames(music.get(), 40);
    JQStreamPlayer* p = music->audioSourcePlayer();
    EXPECT_EQ(p->volume(), 0.0f);
    // This is the difference from stop(): the fade also ends at zero, but the player goes on and
    // keeps its place in the tune.
    EXPECT_TRUE(p->isPlaying());
    music->setMute(false);
    frames(music.get(), 40);
    EXPECT_EQ(p->volume(), 1.0f);
    // Stopped during its own fade-in: the fade turns round where it is.
    music->stop();
    music->play();
    frames(music.get(), 2);
    music->stop();
    // The volume is read after stop() and compared one update later, so the check is on the
    // direction of the fade, not on its value.
    float v = p->volume();
    frames(music.get(), 1);
    EXPECT_LT(p->volume(), v);
}

TEST(JQLongAudioSource, TheSamePathAgainHaltsWithoutRewinding) {
    makeToneResource("MusicSame.wav", 330, 4);
    auto music = make<JQLongAudioSource>("MusicSame.wav");
    music->play();
    frames(music.get(), 40);
    JQStreamPlayer* p = music->audioSourcePlayer();
    p->setCurrentTime(1.5);
    // Setting the path already in use keeps the same player. It halts at once, without a fade, and
    // stays at 1.5 s, whereas stop() would fade out and go back to the start.
    music->setAudioSourceFilePath("MusicSame.wav");
    EXPECT_EQ(music->audioSourcePlayer(), p);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(p->volume(), 0.0f);
    EXPECT_NEAR(p->currentTime(), 1.5, 0.01);
}

TEST(JQLongAudioSource, StoppedBeforeItWasHeardStillStops) {
    makeToneResource("MusicEarly.wav", 330, 4);
    auto music = make<JQLongAudioSource>("MusicEarly.wav");
    music->play();
    // No update has run yet, so the volume is still zero and there is nothing to fade. The next
    // update has to finish the stop all the same, or the music would play on silently.
    music->stop();
    frames(music.get(), 1);
    EXPECT_FALSE(music->isPlaying());
}

TEST(JQStreamPlayer, LoopCountDecidesHowOftenTheFileIsQueued) {
    // 1000.0 / 22050 seconds at 22050 Hz make 1000 frames, so the queued totals below are simple
    // multiples of the file.
    makeToneResource("MusicShort.wav", 330, 1000.0 / 22050);
    struct Case {
        int loops;
        // The loop count is the number of repeats after the first pass, so 2 queues 3 * 1000
        // frames. With -1 the file repeats without end and fills the queue, one pass to each place
        // in it.
        long queued;
    } cases[] = {{0, 1000}, {2, 3000}, {-1, 1000L * JQStreamPlayer::kQueueLength}};
    for (const Case& c : cases) {
        // As the music source does it: prepared first, the loop count set after.
        auto music = make<JQLongAudioSource>("MusicShort.wav");
        music->setNumberOfLoops(c.loops);
        // The queue was already filled with the old loop count when the source was made, so it is
        // prepared again for the new one.
        music->audioSourcePlayer()->prepareToPlay();
        EXPECT_EQ(music->audioSourcePlayer()->queuedFrames(), c.queued) << c.loops;
    }
}

TEST(JQStreamPlayer, PlaysToItsEndAndRewinds) {
    makeToneResource("MusicOnce.wav", 330, 0.05);
    auto music = make<JQLongAudioSource>("MusicOnce.wav");
    music->play();
    // OpenAL plays on its own clock, so the loop has to sleep for real between updates. The limit
    // of 400 rounds of 5 ms gives about 2 s for a sound of 0.05 s.
    for (int i = 0; i < 400 && music->isPlaying(); ++i) {
        music->update(kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(music->audioSourcePlayer()->currentTime(), 0.0);
}

TEST(JQLongAudioSource, MusicInMpegStreamsLikeWav) {
    // Long tunes ship as MP3: they must queue and play through the same player.
    makeToneResource("MusicMpeg.mp3", 330, 2, 44100, 1, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III);
    auto music = make<JQLongAudioSource>("MusicMpeg.mp3");
    JQStreamPlayer* p = music->audioSourcePlayer();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->queuedFrames(), JQStreamPlayer::kChunkFrames * JQStreamPlayer::kQueueLength);
    music->play();
    frames(music.get(), 40);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(p->volume(), 1.0f);
}

TEST(JQLongAudioSource, UnreadableMusicLeavesNoPlayer) {
    writeFile(resourcePath("MusicBroken.wav"), "no music here");
    // Four channels make a valid file whose layout has no mono or stereo format, so this one fails
    // later than the missing and the unreadable ones.
    makeToneResource("MusicSurround.wav", 330, 0.1, 22050, 4);
    for (const char* name : {"MusicMissing.wav", "MusicBroken.wav", "MusicSurround.wav"}) {
        LogCapture log;
        auto music = make<JQLongAudioSource>(name);
        EXPECT_EQ(music->audioSourcePlayer(), nullptr) << name;
        // The path is cleared together with the player, so a later request for the same name is
        // not mistaken for music already loaded.
        EXPECT_EQ(music->audioSourceFilePath(), "") << name;
        EXPECT_TRUE(log.contains(name)) << name;
        // With no player, play() and update() must still be harmless, since callers do not ask
        // first.
        music->play();
        music->update(kFrame);
        EXPECT_FALSE(music->isPlaying());
    }
}
