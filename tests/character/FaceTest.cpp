// The face: mood steps and their timing, talk animations and the return to the mood,
// crying, the dead face and the crazy eyes.
#include <gtest/gtest.h>

#include "character/HXGrumboFace.h"
#include "character/HXGrumboSpeech.h"
#include "engine/QKAction.h"
#include "engine/QKSprite.h"
#include "engine/QKSpriteFrameCache.h"
#include "platform/Log.h"
#include "tests/character/CharacterTestSupport.h"

namespace {
// Checks the face as a mood that changes in timed steps and a mouth and eyes that are animated to
// match. Two clocks matter: later() advances the mood timing alone, while wait() ticks the
// scheduler that runs the animations and delayed calls. Talking, crying and death each take over
// the mouth for a while, and the tests check that the right mood and frame come back afterwards.
// Crying also reaches outside the face, to the idle flag and the speech.
struct FaceTest : CharacterTest {
    HXGrumboFace* face() const { return grumbo->face(); }
    // Moves the face's clock on (its mood timing) without running its animations.
    void later(float seconds) { face()->update(seconds); }
};
}  // namespace

TEST_F(FaceTest, HitsLowerTheMoodAStepASecondAndNeverBelowSad) {
    ASSERT_TRUE(face());
    EXPECT_EQ(face()->mood(), HXGrumboFace::kMoodHappy);
    later(1);
    // Ten hits at one instant count as one step, from happy (3) to neutral (2); the other nine
    // fall within the same second.
    for (int i = 0; i < 10; ++i) face()->decreaseMood();
    EXPECT_EQ(face()->mood(), HXGrumboFace::kMoodNeutral);
    later(1);
    for (int i = 0; i < 10; ++i) face()->decreaseMood();
    EXPECT_EQ(face()->mood(), HXGrumboFace::kMoodSad);
    // Five seconds rule out the step timing as the reason: the mood stays because sad is the floor
    // for hits.
    later(5);
    face()->decreaseMood();
    EXPECT_EQ(face()->mood(), HXGrumboFace::kMoodSad);
    face()->forcedSetMood(HXGrumboFace::kMoodVeryHappy);
    later(5);
    face()->decreaseMood();
    EXPECT_EQ(face()->mood(), HXGrumboFace::kMoodVeryHappy) << "a very happy doll shrugs hits off";
}

TEST_F(FaceTest, ACalmDollClimbsAStepEverySixteenSeconds) {
    face()->forcedSetMood(HXGrumboFace::kMoodSad);
    // Times add up until the mood changes: 15 s is too short, 1 more makes 16 and gives mood 2,
    // the next 16 give 3. The last 16 change nothing, since very happy has not been allowed yet.
    const struct {
        float seconds;
        int mood;
    } steps[] = {{15, 1}, {1, 2}, {16, 3}, {16, 3}};
    for (const auto& s : steps) {
        later(s.seconds);
        face()->checkMoodForCnange();
        EXPECT_EQ(face()->mood(), s.mood) << "after " << s.seconds;
    }
    face()->setVeryHappyMoodAllowed(true);
    later(16);
    face()->checkMoodForCnange();
    EXPECT_EQ(face()->mood(), HXGrumboFace::kMoodVeryHappy);
}

TEST_F(FaceTest, EachMoodHasItsMouth) {
    const struct {
        int mood;
        const char* mouth;
    } moods[] = {{0, "Grumbo_mimic_8_((((.png"}, {1, "Grumbo_mimic_5_(.png"},   {2, "Grumbo_mimic_4_l.png"},
                 {3, "Grumbo_mimic_3_).png"},    {4, "Grumbo_mimic_0_)))).png"}, {5, "Grumbo_mimic_8_((((.png"},
                 {6, "Grumbo_mimic_4_l.png"},    {-1, "Grumbo_mimic_4_l.png"}};  // any other: the neutral one
    for (const auto& m : moods) EXPECT_EQ(HXGrumboFace::mouthFrameNameForMood(m.mood), m.mouth) << "mood " << m.mood;
}

TEST_F(FaceTest, AMoodChangeAnimatesTheMouthThroughTheFramesBetween) {
    face()->setMood(HXGrumboFace::kMoodSad);  // frames 5, 4, 3
    // The animation runs on the scheduler, so later() would leave the mouth where it was.
    wait(0.2f);
    EXPECT_EQ(face()->mouthFrameName(), "Grumbo_mimic_5_(.png");
    // The name is the face's own record; this checks that the sprite really shows that frame.
    EXPECT_TRUE(face()->mouth()->isFrameDisplayed(QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("Grumbo_mimic_5_(.png")));
}

TEST_F(FaceTest, ATalkFillsItsTimeWithWholeCyclesAndEndsOnTheMoodFrame) {
    // "GeneralTalk": 0.06 s a frame, 2 start, 8 cycle and 1 end frames.
    const struct {
        double seconds;
        float animation;
    } talks[] = {{0.1, 3 * 0.06f}, {0.5, 3 * 0.06f}, {1.0, 11 * 0.06f}, {2.0, 27 * 0.06f}, {3.0, 43 * 0.06f}};
    // Start and end frames take 0.18 s and a cycle 0.48 s, and the cycles are rounded down. For
    // 1.0 s, 0.82 / 0.48 leaves one cycle: 2 + 8 + 1 = 11 frames. For 3.0 s, 2.82 / 0.48 leaves
    // five: 43 frames. At 0.1 s the three fixed frames still play, longer than asked.
    for (const auto& t : talks) {
        SCOPED_TRACE(t.seconds);
        Ptr<QKFiniteTimeAction> action = face()->getActionName(t.seconds, "GeneralTalk");
        ASSERT_TRUE(action);
        EXPECT_NEAR(action->duration(), t.animation, 1e-4f);
    }
    face()->forcedStopTalking();
    ASSERT_TRUE(face()->startTalkingForTimeAnimationName(1.0, "GeneralTalk"));
    EXPECT_TRUE(face()->isGrumboTalking());
    // Only the mood clock moves on, so the mouth's talk action is still under way when the mood
    // changes.
    later(2);
    face()->setMood(HXGrumboFace::kMoodNeutral);  // during the talk: the mouth is left alone
    EXPECT_TRUE(face()->mouth()->getActionByTag(HXGrumboFace::kMouthActionTag));
    EXPECT_EQ(face()->currentTalkType(), "GeneralTalk");
    // Longer than the 1 s talk. The mouth must end on the mood set during the talk, not on the one
    // it began with.
    wait(1.5f);
    EXPECT_FALSE(face()->isGrumboTalking());
    EXPECT_EQ(face()->mouthFrameName(), "Grumbo_mimic_4_l.png") << "back to the neutral mouth";
}

TEST_F(FaceTest, AnUnknownTalkAnimationKeepsTheMouthStillWithOneLogLine) {
    LogCapture log;
    const std::string before = face()->mouthFrameName();
    EXPECT_FALSE(face()->startTalkingForTimeAnimationName(1.0, "NoSuchTalk"));
    // The second call checks that a missing animation is logged once and not on each request.
    EXPECT_FALSE(face()->startTalkingForTimeAnimationName(1.0, "NoSuchTalk"));
    EXPECT_FALSE(face()->isGrumboTalking());
    EXPECT_EQ(face()->mouthFrameName(), before);
    EXPECT_TRUE(log.contains("NoSuchTalk"));
    EXPECT_EQ(std::count(log.text().begin(), log.text().end(), '\n'), 1);
}

TEST_F(FaceTest, CryingSilencesTheDollForTenSecondsAndKeepsItFromIdling) {
    face()->startCrying();
    EXPECT_TRUE(face()->isCrying());
    EXPECT_EQ(face()->mood(), HXGrumboFace::kMoodCrying);
    EXPECT_TRUE(raised(kHXFlagIdle));
    EXPECT_FALSE(grumbo->speech()->canGrumboTalk());
    face()->startCrying();  // nothing new
    // Still one holder: a second hold would need a second release and could keep the idle flag up
    // after the crying.
    EXPECT_EQ(flag(kHXFlagIdle)->holdersCount(), 1);
    wait(1);
    EXPECT_GT(face()->cryParticleCount(), 0u) << "tears fall";
    // 10.2 s in total, just past the ten seconds of crying.
    wait(9.2f);
    EXPECT_FALSE(face()->isCrying());
    EXPECT_EQ(face()->mood(), HXGrumboFace::kMoodSad);
    EXPECT_FALSE(raised(kHXFlagIdle));
    face()->startCrying();
    EXPECT_FALSE(face()->isCrying()) << "waits for the last tear";
}

TEST_F(FaceTest, TheDeadFaceEndsCryingAndComesBackAlive) {
    face()->startCrying();
    face()->setDead(true);
    EXPECT_FALSE(face()->isCrying());
    wait(0.2f);
    const std::string dead = face()->mouthFrameName();
    // The dead mouth has two frames, and either may be showing at this moment.
    EXPECT_TRUE(dead == "Grumbo_mimic_x_x.png" || dead == "Grumbo_mimic_x_x_1.png") << dead;
    EXPECT_TRUE(face()->eyes()->isFrameDisplayed(QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("Grumbo_Eyes_X.png")));
    face()->setDead(false);
    wait(0.3f);
    // A mirror flag left on the sprite would turn the living mouth's frames around as well.
    EXPECT_FALSE(face()->mouth()->flipX());
    EXPECT_TRUE(face()->eyes()->isFrameDisplayed(QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("Grumbo_Eyes.png")));
}

TEST_F(FaceTest, CrazyEyesSwitchOnceAndGoAway) {
    QKSprite* eyes = face()->eyes();
    // Without animation the change is complete on return, so it can be checked with no wait.
    face()->setCrazyEyesWithAnimation(true, false);
    ASSERT_TRUE(face()->isCrazyEyesTurnOn());
    const size_t children = eyes->children().size();
    EXPECT_EQ(children, 2u);
    EXPECT_EQ(eyes->opacity(), 0);
    // A repeated switch that was not ignored would add two more children, making four.
    face()->setCrazyEyesWithAnimation(true, true);  // no change: nothing happens
    EXPECT_EQ(eyes->children().size(), children);
    face()->setCrazyEyesWithAnimation(false, false);
    EXPECT_EQ(eyes->children().size(), 0u);
    EXPECT_EQ(eyes->opacity(), 255);
}
