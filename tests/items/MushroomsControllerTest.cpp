// The mushrooms game as the player meets it: chosen as the selected item, its frames run by the
// schedulers, the doll's misses coming from the floor and its tramples from the mushrooms.
// Values from the game's rules: the head held by its joint, the tilt steering (turned over when
// the device is held the other way up) within 1 m and 31 m, the first eight mushrooms, jump
// heights, misses costing legs, arms, trunk, the bonus giving the last level back, the drifts
// after 40 s, the single payout and the best kept, the message switch given back.
#include <gtest/gtest.h>

#include <cmath>

#include "character/HXGrumboFace.h"
#include "character/NewGrumbo.h"
#include "core/HXAcceleration.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXModHandler.h"
#include "minigames/HXDeathMushroom.h"
#include "minigames/HXGeneralMushroom.h"
#include "minigames/HXJumperMushroom.h"
#include "minigames/HXMashroomBonus.h"
#include "minigames/HXMushroomFactory.h"
#include "minigames/HXMushroomsController.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "tests/items/MiniGameRulesSupport.h"

namespace {

// The switch, the money and the best score live in shared objects that outlast a game, so the
// tests set the switch and best score themselves and compare money with an earlier reading.
struct MushroomsControllerTest : MushroomsStageTest {
    static UserDefaults* defaults() { return UserDefaults::standardUserDefaults(); }
    static long money() { return HXGlobalStatistic::sharedStatistic()->money(); }
};

TEST_F(MushroomsControllerTest, TheHeadHangsFromItsJointTheFirstEightAreGeneralAndTheSwitchComesBackWhenTheGameGoes) {
    // Set before the start, because the game stores the player's value under the kept key and then
    // turns the switch off.
    defaults()->setBoolForKey(true, HXMushroomsController::kMessageKey);
    start();
    ASSERT_TRUE(game->grumboJoint());
    EXPECT_EQ(game->grumboJoint()->GetBodyB(), grumbo->head());
    // The joint's strength scales with the head's mass, so a heavier head needs no new number
    // here.
    EXPECT_NEAR(game->grumboJoint()->GetMaxForce(), 30000 * grumbo->head()->GetMass(), 1);
    ASSERT_EQ(game->mushrooms().size(), 8u);
    for (const auto& m : game->mushrooms()) EXPECT_EQ(m->className(), "HXGeneralMushroom");
    EXPECT_EQ(game->currentJumpHeight(), 21);
    EXPECT_FALSE(defaults()->boolForKey(HXMushroomsController::kMessageKey)) << "messages are off in the game";
    EXPECT_TRUE(defaults()->boolForKey(HXMushroomsController::kKeptMessageKey)) << "the switch is kept while it runs";
    takeControllerOffLayer(layer.get(), controller);
    EXPECT_TRUE(defaults()->boolForKey(HXMushroomsController::kMessageKey));
    // The kept key must be gone, not merely false: its presence is what marks a switch waiting to
    // be given back.
    EXPECT_TRUE(defaults()->objectForKey(HXMushroomsController::kKeptMessageKey).isNull());
}

TEST_F(MushroomsControllerTest, ARunKilledMidGameGetsTheSwitchBackAtTheNextStart) {
    // What a killed run leaves: the switch off, the kept value on.
    defaults()->setBoolForKey(false, HXMushroomsController::kMessageKey);
    defaults()->setBoolForKey(true, HXMushroomsController::kKeptMessageKey);
    // Running init again stands for the next launch; no mushrooms game is started in this test, so
    // the restore can't depend on one.
    ASSERT_TRUE(HXGlobalStatistic::sharedStatistic()->init());
    EXPECT_TRUE(defaults()->boolForKey(HXMushroomsController::kMessageKey));
    EXPECT_TRUE(defaults()->objectForKey(HXMushroomsController::kKeptMessageKey).isNull());
    // Nothing kept: the switch stays as the player set it.
    defaults()->setBoolForKey(false, HXMushroomsController::kMessageKey);
    // Without a kept value the call must write nothing, or a player who had turned messages off
    // would find them on.
    HXMushroomsController::restoreKeptMessageSwitch();
    EXPECT_FALSE(defaults()->boolForKey(HXMushroomsController::kMessageKey));
}

TEST_F(MushroomsControllerTest, TiltSteersAgainstTheSampleTurnedOverUpsideDownAndStaysWithinOneAndThirtyOneMetres) {
    start();
    HXModHandler* motion = HXModHandler::sharedHandler();
    b2MouseJoint* joint = game->grumboJoint();
    // 16 is midway between the limits of 1 and 31, so neither can hide a steering step.
    joint->SetTarget(b2Vec2(16, joint->GetTarget().y));
    tick(kDt);
    EXPECT_FLOAT_EQ(joint->GetTarget().x, 16) << "no sample yet: no steering";
    // The sample's y, the side the device is held, the target's x before one tick and its x after
    // it.
    struct Case { float y; int side; float from, expected; };
    // One tick moves the target 1.2 m for each unit of y: 0.5 takes 16 to 15.4, and side 1 turns
    // the sign over. The last two cases would reach 0.3 and 31.7 and are held at 1 and 31.
    const Case cases[] = {
        {0.5f, 0, 16, 15.4f}, {-0.5f, 0, 16, 16.6f}, {0.5f, 1, 16, 16.6f}, {-0.5f, 1, 16, 15.4f},
        {1, 0, 1.5f, 1}, {-1, 0, 30.5f, 31},
    };
    for (const Case& c : cases) {
        motion->setPreviosAcceleration(HXAcceleration::accelerationWithXYZ(0, c.y, 0).get());
        motion->setGroundSide(c.side);
        // Put back for each case, since the tick before has moved the target.
        joint->SetTarget(b2Vec2(c.from, joint->GetTarget().y));
        tick(kDt);
        EXPECT_NEAR(joint->GetTarget().x, c.expected, 1e-4) << c.y << " side " << c.side;
    }
}

TEST_F(MushroomsControllerTest, MissesCostLegsArmsTrunkTheBonusGivesTheLastBackAndTheFourthEndsTheGameWithOnePayout) {
    start();
    const long before = money();
    // The doll is still rising after the start, so this call is ignored. That is why riseToTheTop
    // comes before each miss and trample meant to count.
    game->grumboMissedMusroom();
    EXPECT_EQ(game->grumboFallCount(), 0) << "a miss counts only while falling";
    // The mushrooms come in from the sides: until the doll has landed on one, the floor only
    // bounces him.
    riseToTheTop();
    game->grumboMissedMusroom();
    // Direction 1 is upward: the floor threw him back even though the fall cost nothing.
    EXPECT_EQ(game->grumboDirection(), 1);
    EXPECT_EQ(game->grumboFallCount(), 0);
    // Lost parts are torn off in the controller's frame, not in the call that reports the miss, so
    // a tick goes before the joint checks.
    tick(kDt);
    EXPECT_FALSE(grumbo->isJointDestroyedForPart(grumbo->leftLeg()));
    // An owning copy, because mushroomRemoved takes the mushroom out of the game's list while the
    // test still uses it.
    Ptr<HXMushroom> first = game->mushrooms().front();
    riseToTheTop();
    // This landing ends the free falls. The single point scored here is also what the payout at
    // the end of the test is measured by.
    ASSERT_TRUE(game->mushroomTrampled(first.get()));
    game->mushroomRemoved(first.get());
    ASSERT_EQ(game->currentScore(), 1);
    tick(kDt);

    riseToTheTop();
    game->grumboMissedMusroom();
    EXPECT_EQ(game->grumboDirection(), 1);
    EXPECT_EQ(game->grumboFallCount(), 1);
    tick(kDt);
    EXPECT_TRUE(grumbo->isJointDestroyedForPart(grumbo->leftLeg()));
    EXPECT_TRUE(grumbo->isJointDestroyedForPart(grumbo->rightLeg()));
    EXPECT_FALSE(grumbo->isJointDestroyedForPart(grumbo->leftArm()));

    // The bonus is caught by touching the head: the legs come back in the controller's next frame.
    HXMashroomBonus* bonus = game->bonus();
    ASSERT_TRUE(bonus && bonus->objBody());
    // One update longer than the whole period makes the bonus active without playing through the
    // wait.
    bonus->update(HXMashroomBonus::kPeriod + 0.1f);
    ASSERT_TRUE(bonus->isActive());
    const b2Vec2 at = bonus->objBody()->GetPosition();
    grumbo->head()->SetTransform(at, 0);
    // The joint's target moves along with the head; otherwise the joint would pull the head off
    // the bonus during the step.
    game->grumboJoint()->SetTarget(at);
    // Only the physics is stepped, so the flag raised by the contact can be seen before the
    // controller's tick uses it up.
    physics->step(kDt, 10, 3);
    EXPECT_TRUE(bonus->isNeedToInitJoints()) << "the head touched the active bonus";
    tick(kDt);
    EXPECT_EQ(game->grumboFallCount(), 0);
    EXPECT_FALSE(bonus->isNeedToInitJoints());
    EXPECT_FALSE(grumbo->isJointDestroyedForPart(grumbo->leftLeg()));

    // The count is back at 0, so these three misses take the legs, the arms and the trunk, and the
    // next one ends the game.
    for (int miss = 1; miss <= 3; ++miss) {
        riseToTheTop();
        game->grumboMissedMusroom();
        tick(kDt);
    }
    EXPECT_TRUE(grumbo->isJointDestroyedForPart(grumbo->leftArm()));
    // Losing the trunk may show on the joint of either the body or the head, so both are accepted.
    EXPECT_TRUE(grumbo->isJointDestroyedForPart(grumbo->body()) || grumbo->isJointDestroyedForPart(grumbo->head()));
    EXPECT_FALSE(game->isGameOver());
    riseToTheTop();
    game->grumboMissedMusroom();
    tick(kDt);
    EXPECT_TRUE(game->isGameOver());
    EXPECT_TRUE(game->isMenuActive());
    EXPECT_EQ(money(), before + 1) << "a score of 1 pays a buck";
}

TEST_F(MushroomsControllerTest, TramplesBounceOnlyAFallTheJumperRaisesTheJumpAndTheDeathKindEndsTheGameOncePaid) {
    // A low best of 1, so that this run's score beats it and has to be stored.
    HXGlobalStatistic::sharedStatistic()->setStatisticsIntegerValueForKey(1, HXMushroomsController::kBestKey);
    start();
    // Made by the test and handed straight to the game; it never stands among the game's eight
    // mushrooms.
    Ptr<HXMushroom> jumper = make<HXJumperMushroom>();
    ASSERT_TRUE(jumper->init());
    EXPECT_FALSE(game->mushroomTrampled(jumper.get())) << "rising: refused";
    riseToTheTop();
    ASSERT_TRUE(game->mushroomTrampled(jumper.get()));
    EXPECT_EQ(game->grumboDirection(), 1);
    // The jumper adds 10 to the usual jump height of 21.
    EXPECT_EQ(game->currentJumpHeight(), 31);
    EXPECT_FALSE(game->mushroomTrampled(jumper.get())) << "the same contact again, the doll rising";
    // Copied first, because mushroomRemoved changes the list that the loop would otherwise be
    // walking.
    for (const auto& m : std::vector<Ptr<HXMushroom>>(game->mushrooms().begin(), game->mushrooms().begin() + 2))
        game->mushroomRemoved(m.get());
    game->mushroomRemoved(jumper.get());
    // Points come with the removal, not the trample: the two general mushrooms pay 1 each without
    // having been stepped on.
    EXPECT_EQ(game->currentScore(), 1 + 1 + jumper->price());
    tick(kDt);
    EXPECT_EQ(game->mushrooms().size(), 8u) << "the removed are replaced";

    const long before = money();
    Ptr<HXMushroom> death = make<HXDeathMushroom>();
    ASSERT_TRUE(death->init());
    riseToTheTop();
    ASSERT_TRUE(game->mushroomTrampled(death.get()));
    EXPECT_TRUE(game->isGameOver());
    // The payout happens inside the trample itself, with no tick between, and equals the score.
    EXPECT_EQ(money(), before + game->currentScore());
    EXPECT_EQ(HXGlobalStatistic::sharedStatistic()->getStatistcsForKey(HXMushroomsController::kBestKey), game->currentScore());
    // Remembered here because restartGame sets the score to 0, while the money checks below still
    // need it.
    const int score = game->currentScore();
    game->mushroomRemoved(death.get());
    EXPECT_EQ(game->currentScore(), score) << "nothing is paid after the end";

    game->restartGame();
    EXPECT_FALSE(game->isGameOver());
    EXPECT_EQ(game->currentScore(), 0);
    EXPECT_EQ(game->grumboFallCount(), 0);
    EXPECT_EQ(game->mushrooms().size(), 8u);
    for (const auto& m : game->mushrooms()) EXPECT_EQ(m->className(), "HXGeneralMushroom");
    // A restart also brings back the free falls, which last until the doll's first landing.
    riseToTheTop();
    game->grumboMissedMusroom();
    EXPECT_EQ(game->grumboFallCount(), 0) << "the new game's first falls cost nothing again";
    EXPECT_EQ(money(), before + score) << "restarting pays nothing more";
    game->closeGame();
    EXPECT_EQ(money(), before + score) << "nor does quitting";
}

TEST_F(MushroomsControllerTest, AfterFortySecondsTheSpeedAndCountDriftWithinTheirBounds) {
    start();
    // The updates are called directly in half-second steps: 78 * 0.5 = 39 s, just short of the 40
    // s where the drift begins.
    for (int i = 0; i < 78; ++i) game->update(0.5f);  // 39 s of play
    EXPECT_FLOAT_EQ(game->speedDifficult(), 1.95f) << "until 40 s the speed follows the kind difficulty (39 / 20)";
    EXPECT_FLOAT_EQ(game->mushroomFactory()->difficult(), 1.95f);
    EXPECT_EQ(game->mushroomsCount(), 8);
    // The bounds alone would also hold for a count stuck at 8, so the loop must see it fall to 6
    // or lower at least once.
    bool sank = false;
    // Another 200 s, up to 239 s of play; the small slack on the speed allows for float rounding.
    for (int i = 0; i < 400; ++i) {
        game->update(0.5f);
        EXPECT_GE(game->speedDifficult(), -1e-4f);
        EXPECT_LE(game->speedDifficult(), 3 + 1e-4f);
        EXPECT_GE(game->mushroomsCount(), 3);
        EXPECT_LE(game->mushroomsCount(), 8);
        sank = sank || game->mushroomsCount() <= 6;
    }
    EXPECT_TRUE(sank);
    // Play time over 20 reaches 3 at 60 s and stays there, unlike the speed, which goes on
    // drifting.
    EXPECT_FLOAT_EQ(game->mushroomFactory()->difficult(), 3) << "the hardest mix from 60 s on";
}

TEST_F(MushroomsControllerTest, GoingInactiveMidGamePausesAtOnceAndResumeGoesOn) {
    start();
    // No tick runs before the checks, so the menu and the director's pause must both take effect
    // within the call.
    game->pauseInstant(nullptr);
    EXPECT_TRUE(game->isMenuActive());
    EXPECT_TRUE(QKDirector::sharedDirector()->isPaused());
    game->resumeGame();
    EXPECT_FALSE(game->isMenuActive());
    EXPECT_FALSE(QKDirector::sharedDirector()->isPaused());
}

}  // namespace
