// The game's audio player: the switches, the no-repeat windows, panning by
// position, the sources it hands out, and the music.
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "audio/HXAudioPlayer.h"
#include "audio/JQDirector.h"
#include "engine/HXWorldGlobals.h"
#include "platform/UserDefaults.h"

using namespace audiotest;

namespace {

// Each test gets a new player with all switches on, over tones made for it. The tests move the
// player's time by calling its update themselves, and read results from its windows, records and
// busy sources.
class HXAudioPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The pan values expected further down are measured from x = 16.
        HXWorldCenter = Point(16, 10);
        UserDefaults* d = UserDefaults::standardUserDefaults();
        // The switches live in the user defaults, which outlast a test, so one that turned them
        // off would affect the next. They are set before the player is made, because it reads them
        // at its start.
        for (const char* key : {"soundIsOn", "voiseIsOn", "musicIsOn"}) d->setBoolForKey(true, key);
        // Three seconds is long enough for these tones to stay busy through a test, so the counts
        // of busy sources don't fall by themselves.
        makeToneResource("Pain1.wav", 440, 3);
        makeToneResource("Hahaha.wav", 440, 3);
        makeToneResource("HitWood.wav", 1250, 3);
        makeToneResource("ButtonClick.wav", 900, 3);
        makeToneResource("FireLoop.wav", 300, 0.5);
        player = make<HXAudioPlayer>();
    }
    // The shared scheduler outlives the test and must not go on updating this player.
    void TearDown() override { QKScheduler::sharedScheduler()->unscheduleUpdateForTarget(player.get()); }
    // No waiting is done: the player's clock moves by n times dt at once, while OpenAL plays on by
    // its own.
    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) player->update(dt);
    }
    size_t gameSounds() const { return player->simpleSoundsPlayer()->busySources().size(); }
    size_t interfaceSounds() const { return player->systemSoundsPlayer()->busySources().size(); }

    Ptr<HXAudioPlayer> player;
};
}  // namespace

TEST_F(HXAudioPlayerTest, SwitchesDecideWhatPlays) {
    // The voice line follows the voice switch alone and the effects follow the sound switch alone.
    // In the third row, sound off and voice on, Pain1.wav plays and HitWood.wav does not.
    struct Case {
        bool sound, voice, voiceLinePlays, effectPlays;
    } cases[] = {
        {true, true, true, true},
        {true, false, false, true},
        {false, true, true, false},
        {false, false, false, false},
    };
    for (const Case& c : cases) {
        player->setSoundIsPlayng(c.sound);
        player->setVoiceIsPlayng(c.voice);
        // Tones from earlier rows are still playing, so the growth in the count is checked and not
        // the count itself.
        size_t before = gameSounds();
        player->playSingleSound("Pain1.wav");
        EXPECT_EQ(gameSounds() - before, c.voiceLinePlays ? 1u : 0u) << c.sound << c.voice;
        before = gameSounds();
        player->playSingleSoundWithDelay("HitWood.wav", 0);
        EXPECT_EQ(gameSounds() - before, c.effectPlays ? 1u : 0u) << c.sound << c.voice;
        before = interfaceSounds();
        player->playSystemSound("ButtonClick.wav");
        EXPECT_EQ(interfaceSounds() - before, c.effectPlays ? 1u : 0u) << c.sound << c.voice;
        EXPECT_EQ(player->soundForFile("HitWood.wav") != nullptr, c.effectPlays);
        // Lets the zero-length window of HitWood.wav close, or it would block the effect in the
        // next row.
        frames(1);
    }
    // The last row turned both switches off, so both must be stored as false.
    UserDefaults* d = UserDefaults::standardUserDefaults();
    EXPECT_FALSE(d->boolForKey("soundIsOn"));
    EXPECT_FALSE(d->boolForKey("voiseIsOn"));
    // A new player starts from what is stored.
    auto next = make<HXAudioPlayer>();
    // TearDown covers the fixture's player alone, so this one is taken off the scheduler here.
    QKScheduler::sharedScheduler()->unscheduleUpdateForTarget(next.get());
    EXPECT_FALSE(next->soundIsPlayng());
    EXPECT_FALSE(next->voiceIsPlayng());
}

TEST_F(HXAudioPlayerTest, SoundSwitchOffMutesLoopedSoundsButKeepsThemRunning) {
    Ptr<JQSource> fire(player->playLoopedSound("FireLoop.wav"));
    // 40 frames are about 0.67 s, more than the 0.5 s the tone lasts once.
    frames(40);
    player->setSoundIsPlayng(false);
    frames(5);
    EXPECT_TRUE(fire->isPlaying());
    EXPECT_TRUE(fire->mute());
    player->setSoundIsPlayng(true);
    EXPECT_FALSE(fire->mute());
    // Off-screen speech follows the voice switch alone.
    player->setSoundIsPlayng(false);
    player->setVoiceIsPlayng(false);
    player->playOffscreenSpeechSoundNamed("Hahaha.wav");
    EXPECT_FALSE(player->offscreenSpeechSource()->isPlaying());
    player->setVoiceIsPlayng(true);
    player->playOffscreenSpeechSoundNamed("Hahaha.wav");
    EXPECT_TRUE(player->offscreenSpeechSource()->isPlaying());
    // Speech played this way must not put its buffer into the game sounds' cache.
    EXPECT_FALSE(player->simpleSoundsPlayer()->bufferCache()->bufferContainsSoundByKey("Hahaha.wav"));
}

TEST_F(HXAudioPlayerTest, NoRepeatWindowLetsOneOfTenQuickRequestsPlay) {
    // A frame passes after every second request, five in all or about 0.083 s, so the requests
    // after the first fall inside its 0.5 s window.
    for (int i = 0; i < 10; ++i) {
        player->playSingleSoundWithDelay("HitWood.wav", 0.5f);
        if (i % 2) frames(1);  // ten requests within 0.1 s
    }
    EXPECT_EQ(gameSounds(), 1u);
    // The window closes in the first frame whose time has reached 0.5 s.
    HXSoundObject* window = player->windowForSound("HitWood.wav");
    ASSERT_NE(window, nullptr);
    while (player->windowForSound("HitWood.wav")) frames(1);
    player->playSingleSoundWithDelay("HitWood.wav", 0.5f);
    // The first tone lasts 3 s and is still busy, so a second one makes two.
    EXPECT_EQ(gameSounds(), 2u);
}

TEST_F(HXAudioPlayerTest, AShorterWindowEndsTheOpenOneSooner) {
    // The shortened window still counts from when it opened. After 6 + 11 frames 0.283 s have
    // passed and it is open; two more make 0.317 s and it is closed. Stepping over frame 18,
    // exactly 0.3 s, keeps float rounding out of the result.
    player->playSingleSoundWithDelay("HitWood.wav", 2.0f);
    frames(6);
    player->playSingleSoundWithDelay("HitWood.wav", 0.3f);
    player->playSingleSoundWithDelay("HitWood.wav", 5.0f);  // never extends it
    EXPECT_FLOAT_EQ(player->windowForSound("HitWood.wav")->duration(), 0.3f);
    frames(11);
    EXPECT_NE(player->windowForSound("HitWood.wav"), nullptr);
    frames(2);
    EXPECT_EQ(player->windowForSound("HitWood.wav"), nullptr);
    // The later requests changed the window but played nothing.
    EXPECT_EQ(gameSounds(), 1u);
}

TEST_F(HXAudioPlayerTest, TimedSoundIsCutOffWhenItsWindowEnds) {
    player->playSingleSoundWithDuration("HitWood.wav", 1.0f);
    // The source is fetched while the window is open, since the window can't be asked for it once
    // it has closed.
    Ptr<JQSource> s(player->windowForSound("HitWood.wav")->source());
    // 58 frames are 0.967 s and four more make 1.033 s, either side of the 1 s limit and well
    // short of the tone's 3 s.
    frames(58);
    EXPECT_TRUE(s->isPlaying());
    frames(4);
    EXPECT_FALSE(s->isPlaying());
    // A plain delay blocks the windowed forms without playing anything.
    player->setDelayForSound(0.2f, "Pain1.wav");
    player->playSingleSoundWithDelay("Pain1.wav", 0.1f);
    EXPECT_EQ(player->windowForSound("Pain1.wav")->source(), nullptr);
}

TEST_F(HXAudioPlayerTest, PositionGivesThePanAndBack) {
    struct Case {
        // The values fit a pan of 0.7 for every 16 units from the centre, held to -1 and 1: x = 48
        // is 32 units off, which would be 1.4, and gives 1.
        float x, pan;
    } cases[] = {{16, 0}, {0, -0.7f}, {32, 0.7f}, {48, 1}, {-40, -1}};
    for (const Case& c : cases) {
        player->playSingleSoundWithDelayAndPos("HitWood.wav", 0, Point(c.x, 3));
        EXPECT_FLOAT_EQ(player->windowForSound("HitWood.wav")->source()->pan(), c.pan) << c.x;
        // Closes the zero-length window, so the next row gets a source with its own pan.
        frames(1);
    }
    Ptr<JQSource> s = JQSource::source();
    // A pan holds no height, so y comes back as the centre's 10 and not the 1 passed in, while x =
    // 20 survives the round trip.
    s->setB2Pos(Point(20, 1));
    EXPECT_FLOAT_EQ(s->b2Pos().x, 20);
    EXPECT_FLOAT_EQ(s->b2Pos().y, 10);
    // Before any physics world there is no centre: the middle, not a broken pan.
    HXWorldCenter = Point();
    // The zero centre doesn't reach the next test, because SetUp sets it again.
    s->setB2Pos(Point(20, 1));
    EXPECT_EQ(s->pan(), 0.0f);
}

TEST_F(HXAudioPlayerTest, RandomPitchStaysNearOne) {
    // The pitch is random, so it is sampled 50 times; the upper bound itself is excluded.
    for (int i = 0; i < 50; ++i) {
        player->playSingleSoundWithDelay("HitWood.wav", 0);
        float pitch = player->windowForSound("HitWood.wav")->source()->pitch();
        EXPECT_GE(pitch, 0.98f);
        EXPECT_LT(pitch, 1.02f);
        frames(1);
    }
}

TEST_F(HXAudioPlayerTest, MissingSoundsPlaySilenceAndKeepTheRules) {
    // A missing file still gets a record and a window, so callers can use them as usual. Its
    // length counts as 0, which is why both are gone after one frame.
    player->playSingleSound("NoSuchHit.wav");
    ASSERT_NE(player->singleSoundRecord("NoSuchHit.wav"), nullptr);
    EXPECT_EQ(player->getSoundLength("NoSuchHit.wav"), 0.0);
    player->playNoninterruptableSingleSound("NoSuchHit.wav");
    ASSERT_NE(player->windowForSound("NoSuchHit.wav"), nullptr);
    frames(1);
    EXPECT_EQ(player->windowForSound("NoSuchHit.wav"), nullptr);
    EXPECT_EQ(player->singleSoundRecord("NoSuchHit.wav"), nullptr);
    EXPECT_NEAR(player->getSoundLength("HitWood.wav"), 3.0, 1e-3);
    player->playNoninterruptableSingleSound("Pain1.wav");
    // This form keeps its window open for the length of the sound, 3 s here.
    EXPECT_NEAR(player->windowForSound("Pain1.wav")->duration(), 3.0, 1e-3);
}

TEST_F(HXAudioPlayerTest, StopSoundStopsTheLatestSourceOfTheName) {
    player->playSingleSound("HitWood.wav");
    // Taken before the second play, after which the record of that name points to the newer
    // source.
    JQSource* first = player->singleSoundRecord("HitWood.wav")->source();
    player->playSingleSound("HitWood.wav");
    JQSource* latest = player->singleSoundRecord("HitWood.wav")->source();
    player->stopSound("HitWood.wav");
    EXPECT_FALSE(latest->isPlaying());
    EXPECT_TRUE(first->isPlaying());
    player->playSingleSoundWithDelay("Pain1.wav", 1);
    player->stopSound("Pain1.wav");
    // Stopping the sound leaves its window open, so the window can still be asked for its source.
    EXPECT_FALSE(player->windowForSound("Pain1.wav")->source()->isPlaying());
}

TEST_F(HXAudioPlayerTest, PauseLeavesInterfaceSoundsAlone) {
    player->playSingleSound("HitWood.wav");
    player->playSystemSound("ButtonClick.wav");
    Ptr<JQSource> fire(player->playLoopedSound("FireLoop.wav"));
    frames(3);
    player->pause();
    EXPECT_EQ(player->singleSoundRecord("HitWood.wav")->source()->state(), AL_PAUSED);
    EXPECT_EQ(fire->state(), AL_PAUSED);
    // The player is new and has had one interface sound, so the front source is ButtonClick.wav.
    EXPECT_TRUE(player->systemSoundsPlayer()->busySources().front()->isPlaying());
    player->resume();
    EXPECT_TRUE(player->singleSoundRecord("HitWood.wav")->source()->isPlaying());
    EXPECT_TRUE(fire->isPlaying());
}

TEST_F(HXAudioPlayerTest, SeventeenGameSoundsInOneFrameStopTheOldest) {
    player->playSingleSound("Pain1.wav");
    Ptr<JQSource> oldest(player->singleSoundRecord("Pain1.wav")->source());
    // With Pain1.wav these make 16 busy sources, the most the game sounds get. The next request
    // has to take one over.
    for (int i = 0; i < 15; ++i) player->playSingleSound("HitWood.wav");
    EXPECT_TRUE(oldest->isPlaying());
    player->playSingleSound("ButtonClick.wav");
    EXPECT_EQ(gameSounds(), 16u);
    // The very same source object is handed out again, now with the new sound's buffer, so a
    // pointer kept from before refers to another sound.
    EXPECT_EQ(player->singleSoundRecord("ButtonClick.wav")->source(), oldest.get());
    EXPECT_EQ(oldest->buffer(), player->simpleSoundsPlayer()->bufferCache()->bufferForFile("ButtonClick.wav"));
}
