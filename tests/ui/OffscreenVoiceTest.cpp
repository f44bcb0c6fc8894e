// The doll's voice behind a full-screen page: a line of the category every 6 to 11 s,
// none once stopped.
#include <gtest/gtest.h>

#include "character/HXGrumboSpeech.h"
#include "platform/Clock.h"
#include "tests/character/CharacterTestSupport.h"
#include "ui/HXOffscreenGrumboSpeech.h"

TEST_F(CharacterTest, TheOffscreenVoiceSpeaksEverySixToElevenSecondsUntilStopped) {
    // A fixed seed makes the random delays the same on every run.
    Random::seed(9);
    auto voice = HXOffscreenGrumboSpeech::speechWithSoundCategory("Bank");
    ASSERT_TRUE(voice);
    ASSERT_FALSE(grumbo->speech()->randomSoundNameForKey("Bank").empty()) << "the category has lines";
    voice->start();
    wait(0.05f);
    EXPECT_EQ(voice->linesPlayed(), 0u) << "the first line comes after the delay";
    // The first line falls between 0.05 and 0.15 seconds after the start.
    wait(0.1f);
    EXPECT_EQ(voice->linesPlayed(), 1u);
    std::vector<float> times;
    // The first line is already counted and 0.15 seconds have passed, so the loop records only
    // later lines.
    unsigned seen = 1;
    float t = 0.15f;
    for (; t < 80; t += kDt) {
        wait(kDt);
        if (voice->linesPlayed() != seen) {
            seen = voice->linesPlayed();
            times.push_back(t);
        }
    }
    // Even at the longest gap of 11 seconds, 80 seconds hold seven further lines, so six leaves a
    // margin.
    ASSERT_GE(times.size(), 6u);
    float previous = 0.1f;
    for (float at : times) {
        // Lines are noticed only once per step, so each gap may be off by a step at either end.
        EXPECT_GE(at - previous, 6 - 2 * kDt);
        EXPECT_LE(at - previous, 11 + 2 * kDt);
        previous = at;
    }
    voice->stop();
    const unsigned stoppedAt = voice->linesPlayed();
    // Twenty seconds outlast the longest gap, so a line still pending would show.
    wait(20);
    EXPECT_EQ(voice->linesPlayed(), stoppedAt);

    auto quiet = HXOffscreenGrumboSpeech::speechWithSoundCategory("Bank");
    quiet->start();
    quiet->stop();
    wait(15);
    EXPECT_EQ(quiet->linesPlayed(), 0u) << "start then stop at once says nothing";
    EXPECT_FALSE(HXOffscreenGrumboSpeech::speechWithSoundCategory("")) << "no category, no voice";
}
