// The voice: the no-repeat memory of a category, the pause after a line and the queue,
// who may talk, hit comments, idle chat and helium, and bad speech lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "audio/HXAudioPlayer.h"
#include "audio/JQSource.h"
#include "character/HXGrumboFace.h"
#include "character/HXGrumboSpeech.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "tests/character/CharacterTestSupport.h"

namespace {
// Three real lines, an empty category, a line whose file is missing, and a nested one.
constexpr const char* kSpeech = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>Three</key><array><string>Pain1.wav</string><string>Pain2.wav</string><string>Pain3.wav</string></array>
  <key>Pain</key><array><string>Pain4.wav</string></array>
  <key>Relief</key><array><string>Well0.wav</string></array>
  <key>Empty</key><array/>
  <key>Missing</key><array><string>NoSuchLine.wav</string></array>
  <key>WeaponsHit</key><dict><key>Fire</key><array><string>Hit_Fire1.wav</string></array></dict>
  <key>Bank</key><array><string>Bank1.wav</string></array>
  <key>Champange</key><array><string>Drunk1.wav</string></array>
  <key>Bored</key><array><string>Bored1.wav</string></array>
  <key>AntiBored</key><array><string>AntiBored1.wav</string></array>
</dict></plist>)";

// Builds a speech list with made-up file names: {"Two", 2} gives Two0.wav and Two1.wav. The test
// using it draws names and plays nothing, so the names need not belong to real files.
Ptr<Dictionary> listOf(const std::map<std::string, int>& categories) {
    auto list = Dictionary::create();
    for (const auto& [key, n] : categories) {
        auto files = make<Array>();
        for (int i = 0; i < n; ++i) files->add(Value(key + std::to_string(i) + ".wav"));
        list->setObjectForKey(Value(files.get()), key);
    }
    return list;
}

// SetUp() runs the base set-up first, because voice() is reached through grumbo, and then replaces
// the speech list with the one above, so the tests know which categories hold lines.
struct VoiceTest : CharacterTest {
    HXGrumboSpeech* voice() const { return grumbo->speech(); }
    void SetUp() override {
        CharacterTest::SetUp();
        Value list = plist::parse(kSpeech, "test speech");
        ASSERT_TRUE(list.dictionary());
        voice()->setSpeechList(list.dictionary());
        // The player is shared between tests and one of them switches the voice off, so the
        // setting is put back on here.
        HXAudioPlayer::sharedPlayer()->setVoiceIsPlayng(true);
    }
    // Lets the line and its pause run out without stepping the world.
    void quiet() {
        // stop() ends the line, and one step of 3 s outlasts the longest pause of 2.2 s. The
        // update may also start a waiting line, which matters to tests that use the queue.
        voice()->stop();
        voice()->update(3.0f);
    }
    // The check for an empty list is needed because back() on an empty container is undefined.
    std::string lastKey() const { return voice()->spokenKeys().empty() ? "" : voice()->spokenKeys().back(); }
};
}  // namespace

TEST_F(VoiceTest, ACategoryOfThreeNeverSaysTheSameLineTwiceInARow) {
    std::set<std::string> used;
    std::string previous;
    // With one line remembered, two of the three stay open at each draw, so 60 draws are ample for
    // all three to turn up.
    for (int i = 0; i < 60; ++i) {
        std::string file = voice()->randomSoundNameForKey("Three");
        ASSERT_FALSE(file.empty());
        EXPECT_NE(file, previous) << "draw " << i;
        used.insert(file);
        previous = file;
    }
    EXPECT_EQ(used.size(), 3u);
}

TEST_F(VoiceTest, TheMemoryGrowsWithTheCategoryUpToTenLines) {
    const std::map<std::string, int> sizes = {{"One", 1}, {"Two", 2}, {"Three", 3}, {"Twelve", 12}, {"Thirty", 30}};
    // From two lines up the values fit n - 2 capped at ten: 2 gives 0, 3 gives 1, 12 gives 10 and
    // 30 stays at 10. A single line gives 10, as an unsigned 1 - 2 under the same cap would, and
    // must still be drawn.
    const std::map<std::string, uint32_t> memory = {{"One", 10}, {"Two", 0}, {"Three", 1}, {"Twelve", 10}, {"Thirty", 10}};
    voice()->setSpeechList(listOf(sizes).get());
    for (const auto& [key, expected] : memory) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(voice()->randomSoundNameForKey(key).empty());
        EXPECT_EQ(voice()->memoryForCategory(key), expected);
    }
    // A single line repeats.
    EXPECT_EQ(voice()->randomSoundNameForKey("One"), "One0.wav");
    EXPECT_EQ(voice()->randomSoundNameForKey("One"), "One0.wav");
}

TEST_F(VoiceTest, ALineBlocksUnqueuedRequestsForItsPauseWhileQueuedOnesWait) {
    ASSERT_TRUE(voice()->canGrumboTalk());
    EXPECT_TRUE(voice()->playRandomGrumboSoundForKey("Three"));
    EXPECT_NE(voice()->delayTime(), 0);
    EXPECT_GE(voice()->delayTime(), 1.5f);
    EXPECT_FALSE(voice()->playRandomGrumboSoundForKey("Three")) << "busy";
    // The request that was just refused succeeds with the queue flag: true here means accepted,
    // not spoken.
    EXPECT_TRUE(voice()->playRandomGrumboSoundForKeyQueue("Relief", true));
    EXPECT_EQ(voice()->queuedCount(), 1u);
    // One second is less than the shortest pause of 1.5 s, so the queue cannot have moved yet. The
    // 90 frames below bring the total to 150, or 2.5 s.
    frames(60);  // 1 s: still in the pause
    EXPECT_EQ(voice()->queuedCount(), 1u);
    frames(90);  // 2.5 s: past the longest pause (2.2 s), or the line when longer
    EXPECT_EQ(voice()->queuedCount(), 0u) << "can talk " << voice()->canGrumboTalk() << ", delay " << voice()->delayTime()
                                          << ", knocked out " << grumbo->isKnockedOut() << ", mood " << grumbo->face()->mood()
                                          << ", speaks " << grumbo->canSpeak();
    EXPECT_EQ(lastKey(), "Relief");
    EXPECT_FALSE(voice()->playRandomGrumboSoundForKey("Three")) << "the queued line has its own pause";
}

TEST_F(VoiceTest, AQueuedLineWaitsUntilTheDollMayTalkAgain) {
    grumbo->knockOut(2);
    // Clears any line or pause still running, so the refusals below come from the knock-out alone.
    quiet();
    EXPECT_FALSE(voice()->canGrumboTalk());
    EXPECT_FALSE(voice()->playRandomGrumboSoundForKey("Three"));
    EXPECT_TRUE(voice()->playRandomGrumboSoundForKeyQueue("Relief", true));
    // Taken as a baseline, so the checks below follow changes in the queue and not a fixed length.
    const size_t waiting = voice()->queuedCount();
    voice()->update(kDt);
    EXPECT_EQ(voice()->queuedCount(), waiting) << "knocked out: nothing is said";
    grumbo->wakeUp();
    // quiet() and the update after it step the voice twice, yet one line leaves the queue: a line
    // that starts brings its own pause, which holds back the next.
    quiet();
    voice()->update(kDt);
    EXPECT_EQ(voice()->queuedCount(), waiting - 1);
    // With the voice switched off unqueued lines are refused and queued ones wait.
    quiet();
    HXAudioPlayer::sharedPlayer()->setVoiceIsPlayng(false);
    EXPECT_FALSE(voice()->playRandomGrumboSoundForKey("Three"));
    EXPECT_TRUE(voice()->playRandomGrumboSoundForKeyQueue("Relief", true));
    voice()->update(kDt);
    // One line has left the queue and one has joined it, so the count is back at the baseline.
    EXPECT_EQ(voice()->queuedCount(), waiting);
    HXAudioPlayer::sharedPlayer()->setVoiceIsPlayng(true);
}

TEST_F(VoiceTest, BadCategoriesAndMissingFilesKeepTheDollSilentWithOneLogLine) {
    // Five ways to have no line: an empty array, an unknown key, a dictionary where an array is
    // needed, a path whose last part is unknown, and a line whose file is missing.
    const char* keys[] = {"Empty", "NoSuchCategory", "WeaponsHit", "WeaponsHit/Nope", "Missing"};
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        // A new capture for each key. Two failed requests must leave exactly one newline, so the
        // second failure is silent.
        LogCapture log;
        EXPECT_FALSE(voice()->playRandomGrumboSoundForKey(key));
        EXPECT_FALSE(voice()->playRandomGrumboSoundForKey(key));
        EXPECT_EQ(voice()->linePlaying(), "");
        EXPECT_TRUE(voice()->canGrumboTalk()) << "nothing was said, so nothing blocks the voice";
        const std::string& text = log.text();
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    }
}

TEST_F(VoiceTest, AHitCommentIsAPainLineOrTheCategorysOwn) {
    int pain = 0, fire = 0, silent = 0;
    for (int i = 0; i < 200; ++i) {
        // Without this the pause of the previous round would refuse the comment and also keep
        // delayTime() above zero.
        quiet();
        voice()->playWeaponHitForKey("Fire");
        // The pause is checked before lastKey(), which after a silent round would still name the
        // line of an earlier one.
        if (voice()->delayTime() <= 0) ++silent;
        else if (lastKey() == "Pain") ++pain;
        else if (lastKey() == "WeaponsHit/Fire") ++fire;
    }
    EXPECT_EQ(silent, 0);
    // 40 % of 200 is 80, with a standard deviation of about 7, so the bounds of 40 and 120 lie
    // more than five deviations away and chance hardly ever breaks them.
    EXPECT_GT(pain, 40);   // about 40 %
    EXPECT_LT(pain, 120);
    EXPECT_EQ(pain + fire, 200);
    // A category without its own lines: a pain line or nothing.
    int said = 0;
    for (int i = 0; i < 50; ++i) {
        quiet();
        voice()->playWeaponHitForKey("FishBite");
        if (voice()->delayTime() > 0) {
            ++said;
            EXPECT_EQ(lastKey(), "Pain");
        }
    }
    EXPECT_GT(said, 5);
    EXPECT_LT(said, 40);
}

TEST_F(VoiceTest, IdleChatPicksItsCategoryFromTheDollsState) {
    // The first row sets all three states and expects Bank, so an open bank wins over the others.
    // The last two rows differ in evil alone.
    struct Case {
        bool bank;
        bool drunk;
        bool evil;
        const char* key;
    } cases[] = {{true, true, true, "Bank"},
                 {false, true, false, "Champange"},
                 {false, false, true, "Bored"},
                 {false, false, false, "AntiBored"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        quiet();
        grumbo->setIsBankOpened(c.bank);
        voice()->setIsEvilElementChosen(c.evil);
        // The handler lives for one row. The row after the drunken one expects Bored, so the flag
        // must not outlast its handler.
        HXFlagsHandler hand;
        if (c.drunk) hand.addFlagForKey(kHXFlagDrunken);
        // Countdowns stay below 11 s, so 20 s ends one in a single call. Speaking then draws a new
        // countdown from 6 s up to, but not including, 11 s.
        voice()->updateInactivityTalk(20);  // the countdown runs out
        EXPECT_EQ(lastKey(), c.key);
        EXPECT_GE(voice()->nextTalkTime(), 6.0f);
        EXPECT_LT(voice()->nextTalkTime(), 11.0f);
    }
    grumbo->setIsBankOpened(false);
}

TEST_F(VoiceTest, HeliumRaisesThePitchForItsTimeOnly) {
    voice()->setGrumboPitch(0.75f);
    voice()->setHeliumEffectTime(0.5f);
    // 0.1 s of the 0.5 s has passed, so helium still multiplies the set pitch: 1.4 * 0.75 = 1.05.
    voice()->update(0.1f);
    EXPECT_FLOAT_EQ(voice()->speechSource()->pitch(), 1.4f * 0.75f);
    voice()->update(1.0f);
    // The step overshoots the remaining 0.4 s by 0.6 s, yet the time rests at the fixed value
    // -0.01 instead of running on to -0.6.
    EXPECT_FLOAT_EQ(voice()->heliumEffectTime(), -0.01f);
    EXPECT_FLOAT_EQ(voice()->speechSource()->pitch(), 0.75f);
}
