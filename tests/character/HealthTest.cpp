// Health, knock-out, wake-up and death; the per-part pools; the reset family.
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboFace.h"
#include "character/HXGrumboSpeech.h"
#include "engine/QKFileUtils.h"
#include "platform/NotificationCenter.h"
#include "tests/character/CharacterTestSupport.h"

namespace {
// Checks the life cycle of the doll: damage, knock-out, waking, torn parts and the resets that put
// it back. Overall health decides the knock-out, while each part has a separate pool that decides
// whether it may be torn off. A knock-out starts a delayed wake-up, which restores health, face
// and joints, so many tests place their waits just before and just after such a delay. wait() is
// enough for timers; frames() is used where the physics or per-frame damage matters.
struct HealthTest : CharacterTest {
    bool spoke(const std::string& key) const {
        const auto& keys = grumbo->speech()->spokenKeys();
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    }
};
}  // namespace

TEST_F(HealthTest, KnocksOutOnlyWhenHealthFallsBelowZero) {
    // The rows run in order on one doll, each starting from the health the last one left: 2100 -
    // 100 = 2000, + 50 = 2050, - 2050 = 0, then -0.01. Subtracting NaN would leave a health that
    // compares false with zero for good, so that hit must be dropped.
    struct Step {
        float damage;
        bool knocksOut;
        float healthAfter;
    } steps[] = {
        {100, false, 2000},
        {-50, false, 2050},  // a negative hit heals
        {std::numeric_limits<float>::quiet_NaN(), false, 2050},  // not a number: ignored
        {2050, false, 0},    // exactly the rest: at 0, still standing
        {0.01f, true, -0.01f},
        {500, false, -0.01f},  // ignored while knocked out
    };
    int posted = 0;
    auto observer = make<Object>();
    NotificationCenter::defaultCenter().addObserver(observer.get(), kGrumboKnockoutNotification,
                                                    [&](Notification*) { ++posted; });
    for (const Step& s : steps) {
        SCOPED_TRACE(s.damage);
        // True is returned for the hit that knocks the doll out, not for later ones, although
        // health is still below zero.
        EXPECT_EQ(grumbo->applyDamageFromElementCategory(s.damage, kHXDamageCategoryObjects), s.knocksOut);
        EXPECT_NEAR(grumbo->health(), s.healthAfter, 1e-3f);
    }
    // The callback writes to a local counter, so it must be removed before this test returns.
    NotificationCenter::defaultCenter().removeObserver(observer.get());
    EXPECT_TRUE(grumbo->isKnockedOut());
    EXPECT_EQ(posted, 1);
    EXPECT_TRUE(grumbo->face()->isDead());
    frames(120);
    EXPECT_TRUE(spoke("Dying"));
}

TEST_F(HealthTest, TheDyingCrySoundsAtTheKnockOutOverTheLineHeWasSaying) {
    HXAudioPlayer::sharedPlayer()->setVoiceIsPlayng(true);
    HXGrumboSpeech* voice = grumbo->speech();
    // A line must already be sounding when the hit lands, or the cry would have nothing to cut
    // off.
    ASSERT_TRUE(voice->playRandomGrumboSoundForKey("Pain"));
    frames(1);
    const std::string pain = voice->linePlaying();
    ASSERT_FALSE(pain.empty());
    EXPECT_TRUE(grumbo->applyDamageFromElementCategory(kFullHealth + 1, kHXDamageCategoryObjects));
    frames(1);
    // The cry is picked from a list, so the file playing is compared with every entry under
    // "Dying".
    std::set<std::string> dying;
    Ptr<Dictionary> list = QKFileCache::dictionaryWithFileShared(HXGrumboSpeech::kSpeechFile);
    ASSERT_TRUE(list && list->arrayForKey("Dying"));
    for (const Value& file : *list->arrayForKey("Dying")) dying.insert(file.str());
    EXPECT_TRUE(dying.count(voice->linePlaying())) << "sounding at the knock-out: \"" << voice->linePlaying() << "\"";
    EXPECT_TRUE(grumbo->face()->isDead()) << "the dead face stays on while he cries";
    frames(6);  // past the first frame of the dying mouth (0.04 s)
    const std::string mouth = grumbo->face()->mouthFrameName();
    EXPECT_TRUE(mouth == "Grumbo_mimic_x_x.png" || mouth == "Grumbo_mimic_x_x_1.png") << "a dead mouth, not a talking one: " << mouth;
    frames(static_cast<int>(15.5f * 60));  // a knock-out by a hit lasts 15 s
    ASSERT_FALSE(grumbo->isKnockedOut());
    bool criedAwake = false;
    // Checked frame by frame for a second, because a cry that starts and ends between two distant
    // checks would be missed.
    for (int i = 0; i < 60; ++i) {
        frames(1);
        criedAwake = criedAwake || dying.count(voice->linePlaying());
    }
    EXPECT_FALSE(criedAwake) << "nothing of the death is left for the waking";
    for (const std::string& file : voice->soundsQueue()) EXPECT_FALSE(dying.count(file)) << file;
}

TEST_F(HealthTest, AHitWhileKnockedOutChangesNothing) {
    grumbo->knockOut(5);
    // Taken after the knock-out, so that its own cry and face are not mistaken for an effect of
    // the hit.
    const size_t said = grumbo->speech()->spokenKeys().size();
    const int mood = grumbo->face()->mood();
    EXPECT_FALSE(grumbo->applyDamageFromElementCategory(300, "Fire"));
    EXPECT_FLOAT_EQ(grumbo->health(), kFullHealth);
    EXPECT_EQ(grumbo->face()->mood(), mood);
    EXPECT_EQ(grumbo->speech()->spokenKeys().size(), said);
}

TEST_F(HealthTest, WakesUpWholeAfterItsTimeAndASecondKnockOutDoesNotMoveIt) {
    EXPECT_TRUE(grumbo->applyDamageFromElementCategory(3000, ""));
    wait(10);
    // 10 + 4 = 14 s is still inside the first 15, and 1.5 more is past them. Had this call
    // restarted the timer, the doll would lie until second 70.
    grumbo->knockOut(60);  // no effect: still the first 15 s
    wait(4);
    EXPECT_TRUE(grumbo->isKnockedOut());
    wait(1.5f);
    EXPECT_FALSE(grumbo->isKnockedOut());
    EXPECT_FLOAT_EQ(grumbo->health(), kFullHealth);
    EXPECT_FALSE(grumbo->face()->isDead());
    // An item may end a long knock-out at once.
    grumbo->knockOut(100);
    grumbo->wakeUp();
    EXPECT_FALSE(grumbo->isKnockedOut());
    wait(0.2f);
    grumbo->wakeUp();  // awake: nothing
    EXPECT_FALSE(grumbo->isKnockedOut());
}

TEST_F(HealthTest, PartPoolsRefillOnlyWhenEmptyAndDoNotTouchHealth) {
    // The head's pool holds 200: 100 leaves 100, and 120 more empties it. It returns to a full
    // 200, not 180, so the excess is not carried over. The arm goes from 150 to 10 and stays
    // there.
    EXPECT_FALSE(grumbo->applyDamageForPartDestroyable(100, kGrumboPartHead, false));
    EXPECT_FALSE(grumbo->applyDamageForPartDestroyable(140, kGrumboPartLeftArm, false));
    EXPECT_TRUE(grumbo->applyDamageForPartDestroyable(120, kGrumboPartHead, false));
    EXPECT_FLOAT_EQ(grumbo->grumboPartsHealth(kGrumboPartHead), 200) << "the emptied pool is refilled";
    EXPECT_FLOAT_EQ(grumbo->grumboPartsHealth(kGrumboPartLeftArm), 10) << "the others keep what they lost";
    EXPECT_FLOAT_EQ(grumbo->health(), kFullHealth);
    // 9 is outside the range of parts and has to be turned down before it is used to look up a
    // pool.
    EXPECT_FALSE(grumbo->applyDamageForPartDestroyable(5, 9, true)) << "not a part";
}

TEST_F(HealthTest, ADestroyableHitWhileKnockedOutTearsThePartUnlessHeWakesFirst) {
    grumbo->knockOut(15);
    // With the doll knocked out and the last argument true, emptying the pool also schedules a
    // tear, so the joint is still there right after the call.
    EXPECT_TRUE(grumbo->applyDamageForPartDestroyable(151, kGrumboPartRightLeg, true));
    EXPECT_TRUE(grumbo->partJoint(kGrumboPartRightLeg, 0)) << "it goes a moment later";
    wait(0.15f);
    EXPECT_EQ(grumbo->partJoint(kGrumboPartRightLeg, 0), nullptr);
    EXPECT_TRUE(grumbo->isJointDestroyedForPart(part(kGrumboPartRightLeg)));
    // The other arm: hit, then woken within the moment; the rebuild cancels the tear.
    EXPECT_TRUE(grumbo->applyDamageForPartDestroyable(151, kGrumboPartLeftArm, true));
    grumbo->wakeUp();
    // Twice the wait that was enough to tear the leg, so a tear that had not been cancelled would
    // show by now.
    wait(0.3f);
    EXPECT_TRUE(grumbo->partJoint(kGrumboPartLeftArm, 0));
    EXPECT_TRUE(grumbo->partJoint(kGrumboPartRightLeg, 0)) << "waking up joined the torn leg again";
    EXPECT_FALSE(grumbo->isGrumboHasDisassembledParts());
}

TEST_F(HealthTest, WakingUpTurnsTheTrunkUprightAndPutsATornDollBackOnItsFeet) {
    frames(60);
    grumbo->knockOut(15);
    // The missing head makes the wake-up rejoin the doll, and a rejoined doll is also moved to its
    // start point.
    grumbo->destroyAllJointsForPartAndHidePart(part(kGrumboPartHead));
    // Tilted and moved away from the start, so that both the angle and the position checks need
    // the wake-up to do its work.
    physics->setBodyTransform(part(kGrumboPartBody), b2Vec2(8, 4), 2.0f);
    grumbo->wakeUp();
    EXPECT_NEAR(part(kGrumboPartBody)->GetAngle(), 0, 1e-4f);
    EXPECT_NEAR(part(kGrumboPartBody)->GetPosition().x, grumbo->startPoint().x, 1e-3f) << "joined again: reset";
    EXPECT_TRUE(grumbo->partJoint(kGrumboPartHead, 0));
    EXPECT_EQ(grumbo->face()->mood(), 3);
}

TEST_F(HealthTest, BurningHurtsEveryFrame) {
    grumbo->particleEffect()->setFireGrumbo(true);
    frames(10);
    // Ten frames cost 1.0 health, 0.1 for each frame of 1/60 s.
    EXPECT_NEAR(grumbo->health(), kFullHealth - 1.0f, 1e-3f);
    grumbo->particleEffect()->setFireGrumbo(false);
    frames(10);
    EXPECT_NEAR(grumbo->health(), kFullHealth - 1.0f, 1e-3f);
}

TEST_F(HealthTest, ResetPositionPutsTheFallenDollBackStanding) {
    physics->setBodyTransform(part(kGrumboPartBody), b2Vec2(5, 3), 1.5f);
    // A reset that moved the bodies but kept their speed would send the head flying again at the
    // next step.
    part(kGrumboPartHead)->SetLinearVelocity(b2Vec2(30, 5));
    grumbo->resetPosition();
    EXPECT_NEAR(part(kGrumboPartBody)->GetPosition().x, grumbo->startPoint().x, 1e-4f);
    EXPECT_NEAR(part(kGrumboPartBody)->GetPosition().y, 12.0625f, 1e-4f);
    EXPECT_FLOAT_EQ(part(kGrumboPartBody)->GetAngle(), 0);
    EXPECT_FLOAT_EQ(part(kGrumboPartHead)->GetLinearVelocity().Length(), 0);
    EXPECT_DOUBLE_EQ(grumbo->inactivityTime(), 0);
}

TEST_F(HealthTest, ResetIsIgnoredWhileTheDollFliesIntoTheBin) {
    grumbo->runTrashAnimation();
    EXPECT_TRUE(grumbo->isTrashAnimationRun());
    // At 15 points to a metre the 480-point view is 32 m wide, so x = -100 is far outside it.
    EXPECT_NEAR(part(kGrumboPartBody)->GetPosition().x, -100, 1e-3f);
    // Honouring this reset would bring the doll back on stage while the animation is still
    // running.
    grumbo->resetPosition();
    EXPECT_NEAR(part(kGrumboPartBody)->GetPosition().x, -100, 1e-3f);
    // Long enough for the animation to end; the doll then returns to its start point without
    // another call.
    wait(0.6f);
    EXPECT_FALSE(grumbo->isTrashAnimationRun());
    EXPECT_NEAR(part(kGrumboPartBody)->GetPosition().x, grumbo->startPoint().x, 1e-3f) << "it reappears";
}
