// Falling asleep and vomiting, at fixed 1/60 s steps: the sleep comes after two minutes
// of idling, goes limp in its stages, snores only with the voice on, is woken by a finger
// or the cold and gives the face back; a vomit says its sound six times and ends after
// 36 s with the head's snow gone.
#include <algorithm>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboActionLay.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboActionSleep.h"
#include "character/HXGrumboActionVomit.h"
#include "character/HXGrumboFace.h"
#include "character/HXGrumboSpeech.h"
#include "damage/HXHittingUpEffect.h"
#include "damage/HXOldSnowEffect.h"
#include "engine/QKSpriteFrame.h"
#include "engine/QKSpriteFrameCache.h"
#include "tests/character/CharacterTestSupport.h"

namespace {
struct SleepTest : CharacterTest {
    HXGrumboActionManager* manager() const { return grumbo->actionManager(); }
    void SetUp() override {
        CharacterTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so this one has to
        // stop by itself before it uses a stage that may not be there.
        if (HasFatalFailure()) return;
        // The player is shared, so the voice is set for each test instead of being left as some
        // earlier test had it. Snoring depends on it.
        HXAudioPlayer::sharedPlayer()->setVoiceIsPlayng(true);
    }
    // Advances the action chain alone by 0.1 s, without a step of the physics.
    void tick() { manager()->updateActionChain(0.1f); }
    bool eyesShow(const std::string& frame) const {
        QKSpriteFrame* f = QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame);
        // A frame missing from the cache counts as not shown, so the check fails instead of
        // following a null pointer.
        return f && grumbo->face()->eyes()->isFrameDisplayed(f);
    }
    // Runs the sleep as the current action.
    Ptr<HXGrumboActionSleep> sleep() {
        auto s = make<HXGrumboActionSleep>();
        EXPECT_TRUE(s->initDefaultWithGrumbo(grumbo.get()));
        // The manager makes the sleep current, which starts it, while the returned Ptr keeps the
        // action alive after the manager drops it. That lets a test read isEnded(), and it also
        // delays the restoring of the face until the test lets go.
        manager()->replaceCurrentAction(s.get());
        return s;
    }
};
}  // namespace

TEST_F(SleepTest, TwoMinutesOfIdlingQueueTheSleepWhichKeepsTheVoiceUntilItRuns) {
    manager()->setIsInactivityChainActive(true);
    // One second past the two minutes. The queue is emptied next so that the single entry found
    // afterwards is the new pick.
    manager()->setInactivityTime(121);
    manager()->resetQueue();
    manager()->startRandomAction();
    ASSERT_EQ(manager()->queuedCount(), 1u);
    auto* queued = dynamic_cast<HXGrumboActionSleep*>(manager()->queue().front().get());
    ASSERT_TRUE(queued) << "the pick after two minutes is the sleep";
    EXPECT_TRUE(queued->isInactivityAction());
    EXPECT_TRUE(queued->isInterruptableWithGrumboTouch());
    EXPECT_FALSE(raised(kHXFlagDisableSpeech)) << "a sleep waiting for its turn leaves the voice alone";
    // Any one of the three will do: a doll that is already talking or sitting out a delay still
    // has its voice.
    EXPECT_TRUE(grumbo->speech()->canGrumboTalk() || grumbo->speech()->isTalking() || grumbo->speech()->delayTime() > 0);
    EXPECT_FALSE(queued->slabber()) << "and the face";
}

TEST_F(SleepTest, TheSleepGoesLimpInStagesSnoresAndDrools) {
    auto s = sleep();
    EXPECT_TRUE(raised(kHXFlagDisableSpeech));
    EXPECT_FALSE(grumbo->speech()->canGrumboTalk());
    // The drool sprite is made when the sleep starts but stays hidden until the animation stage.
    ASSERT_TRUE(s->slabber());
    EXPECT_FALSE(s->slabber()->visible());
    // The stage times may vary within these ranges, so the timing checks below compare with the
    // values this very action reports.
    EXPECT_NEAR(s->firstStageTime(), 0.5f, 0.2f);
    EXPECT_NEAR(s->secondStageTime(), 1.2f, 0.2f);
    EXPECT_GE(s->animationStageTime(), 2.5f);
    EXPECT_LT(s->animationStageTime(), 2.7f);
    const char* firstFlag = s->firstFlag().c_str();

    // Stage times counted in whole frames of 1/60 s.
    int frameOfFirst = -1, frameOfSecond = -1, frameOfSnore = -1;
    // 200 frames are 3.33 s, which is past the latest animation stage of 2.7 s. Counting from 1
    // makes i * kDt the time already run.
    for (int i = 1; i <= 200; ++i) {
        frames(1);
        // The test for a negative value keeps the first frame only; a stage that does not come
        // stays at -1 and fails the comparison below.
        if (frameOfFirst < 0 && raised(firstFlag)) frameOfFirst = i;
        if (frameOfSecond < 0 && raised(kHXFlagDisableAllReturnTorque)) frameOfSecond = i;
        if (frameOfSnore < 0 && s->isSnoring()) frameOfSnore = i;
    }
    // Stages can be noticed only at whole frames, hence the allowance of two.
    EXPECT_NEAR(frameOfFirst * kDt, s->firstStageTime(), 2 * kDt);
    EXPECT_NEAR(frameOfSecond * kDt, s->secondStageTime(), 2 * kDt);
    EXPECT_NEAR(frameOfSnore * kDt, s->animationStageTime(), 2 * kDt);
    EXPECT_TRUE(s->slabber()->visible()) << "the drool runs";
    EXPECT_TRUE(grumbo->face()->mouth()->getActionByTag(HXGrumboActionSleep::kMouthActionTag));
    EXPECT_TRUE(grumbo->getSpriteForPart(part(kGrumboPartBody))->getActionByTag(HXGrumboActionSleep::kBreathActionTag));
    EXPECT_TRUE(eyesShow(grumbo->face()->currentEyesSleep()));
    EXPECT_TRUE(grumbo->face()->isMoodFixed());
}

TEST_F(SleepTest, AFingerWakesTheDollAndTheFaceComesBack) {
    // Read before the sleep starts, because the sleep fixes the mood itself and has to give back
    // the earlier setting.
    const bool moodFixed = grumbo->face()->isMoodFixed();
    auto s = sleep();
    frames(200);
    // Waking proves something about the face only if the animation stage has already changed it.
    ASSERT_TRUE(s->animationStageDone());
    grumbo->setIsTakenByUser(true);
    tick();
    tick();
    EXPECT_TRUE(s->isEnded());
    EXPECT_FALSE(raised(kHXFlagDisableSpeech));
    EXPECT_FALSE(raised(kHXFlagDisableAllReturnTorque));
    s = nullptr;  // the manager has let it go too: the face is restored
    tick();
    EXPECT_TRUE(eyesShow(grumbo->face()->currentEyesAlive()));
    EXPECT_FALSE(grumbo->face()->mouth()->getActionByTag(HXGrumboActionSleep::kMouthActionTag));
    EXPECT_EQ(grumbo->face()->isMoodFixed(), moodFixed);
    grumbo->setIsTakenByUser(false);
}

TEST_F(SleepTest, ColdEndsTheSleepAndAKnockedOutSleeperGetsTheDeadEyes) {
    auto s = sleep();
    // Ten frames are 0.17 s, before even the first stage, so the cold must wake him without
    // waiting for the later ones.
    frames(10);
    grumbo->hittingEffect()->addTemperature(-0.1f);
    frames(1);
    EXPECT_TRUE(s->isEnded()) << "a temperature below 0 wakes him";

    // Adding the negative of the current temperature brings it to 0; otherwise the cold would end
    // the second sleep as well.
    grumbo->hittingEffect()->addTemperature(-grumbo->hittingEffect()->curTemperature());
    s = sleep();
    frames(10);
    // He must be knocked out before the sleep ends, since the restoring of the face chooses
    // between the living and the dead eyes.
    grumbo->setIsKnockedOut(true);
    manager()->stopCurrentAction();
    tick();
    s = nullptr;
    tick();
    EXPECT_TRUE(eyesShow(grumbo->face()->currentEyesDead()));
    grumbo->setIsKnockedOut(false);
}

TEST_F(SleepTest, WithTheVoiceOffThereIsNoSnoringButTheDroolAndBreathingRun) {
    HXAudioPlayer::sharedPlayer()->setVoiceIsPlayng(false);
    auto s = sleep();
    frames(200);
    EXPECT_FALSE(s->isSnoring());
    EXPECT_TRUE(s->slabber()->visible());
    EXPECT_TRUE(grumbo->getSpriteForPart(part(kGrumboPartBody))->getActionByTag(HXGrumboActionSleep::kBreathActionTag));
    // Back from the background with the voice on: the snoring starts again.
    HXAudioPlayer::sharedPlayer()->setVoiceIsPlayng(true);
    // Going to the background hides the drool, and coming back shows it and looks at the voice
    // setting afresh.
    s->applicationBecomesActive(false);
    EXPECT_FALSE(s->slabber()->visible());
    s->applicationBecomesActive(true);
    EXPECT_TRUE(s->isSnoring());
    EXPECT_TRUE(s->slabber()->visible());
}

TEST_F(SleepTest, AVomitComesSixTimesAndEndsAfter36SecondsWithTheHeadsSnowGone) {
    GrumboPartInfo* head = grumbo->partInfo(kGrumboPartHead);
    ASSERT_TRUE(head && head->oldSnow);
    head->oldSnow->addParticles(30);
    auto vomit = make<HXGrumboActionVomit>();
    ASSERT_TRUE(vomit->initDefaultWithGrumbo(grumbo.get()));
    manager()->replaceCurrentAction(vomit.get());
    EXPECT_TRUE(raised(kHXFlagDisableSpeech));
    // The first vomit counts from the very start.
    EXPECT_EQ(vomit->vomitCount(), 1);
    int lastCount = 1;
    // 35 s, one second short of the end. With a vomit every 6 s they come at 0, 6, 12, 18, 24 and
    // 30 s, so all six are over the mark by now.
    for (int i = 0; i < 35 * 60; ++i) {
        frames(1);
        lastCount = vomit->vomitCount();
    }
    EXPECT_EQ(lastCount, 6);
    EXPECT_FALSE(vomit->isEnded());
    EXPECT_EQ(head->oldSnow->getOnGrumboParticles(), 0) << "the sixth vomit clears the rest";
    // 70 more frames make about 36.2 s in all, just past the end.
    frames(70);
    EXPECT_TRUE(vomit->isEnded());
    EXPECT_FALSE(raised(kHXFlagDisableSpeech));
    EXPECT_EQ(grumbo->face()->mood(), 2);
}

TEST_F(SleepTest, FireEndsARunningVomit) {
    auto vomit = make<HXGrumboActionVomit>();
    ASSERT_TRUE(vomit->initDefaultWithGrumbo(grumbo.get()));
    manager()->replaceCurrentAction(vomit.get());
    // At 4 s the first stream is running and the second vomit is still 2 s away.
    frames(4 * 60);
    ASSERT_TRUE(vomit->vomitSys() && vomit->vomitSys()->active()) << "the stream runs";
    grumbo->particleEffect()->setFireGrumbo(true);
    tick();
    tick();
    EXPECT_TRUE(vomit->isEnded());
    EXPECT_FALSE(vomit->vomitSys()) << "the stream is gone";
    EXPECT_FALSE(raised(kHXFlagDisableSpeech));
    // This reaches 11 s after the start, so a timer left running would have raised the count at 6
    // s.
    frames(7 * 60);
    EXPECT_EQ(vomit->vomitCount(), 0) << "no vomit comes 6 s on";
}

// The chain left to itself, with only the lie-down and "nothing" to pick: a lie-down runs
// its 20 s without ending the idling, and two minutes after the chain began the doll sleeps.
TEST_F(SleepTest, LyingDownOnItsOwnKeepsTheIdleClockAndTwoMinutesEndInSleep) {
    for (int i = 0; i <= 5; ++i) manager()->banRandomAction(i);
    int layFrames = 0, longestLay = 0, chainFrames = 0;
    for (int i = 0; i < 150 * 60 && !manager()->isCurrentAction<HXGrumboActionSleep>(); ++i) {
        frames(1);
        if (manager()->isInactivityChainActive()) ++chainFrames;
        // Counts frames of lying in a row and falls back to 0 on any other action, so two short
        // lie-downs cannot pass for one long one.
        layFrames = manager()->isCurrentAction<HXGrumboActionLay>() ? layFrames + 1 : 0;
        longestLay = std::max(longestLay, layFrames);
    }
    EXPECT_GE(longestLay * kDt, 19.5f) << "a lie-down of the chain runs its time";
    ASSERT_TRUE(manager()->isCurrentAction<HXGrumboActionSleep>()) << "asleep within 150 s";
    // The sleep cannot be picked before two minutes, and a lie-down under way at that moment may
    // put it off by its 20 s, which leaves 141 s as the upper bound.
    EXPECT_GT(chainFrames * kDt, 120.0f);
    EXPECT_LT(chainFrames * kDt, 141.0f);
}
