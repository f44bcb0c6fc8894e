// The black widows and their companion: the bite and doom rule, the shake and its factors,
// the kill and melt (and another item chosen after the melt), the counters' reset, the cling
// seats and the per-part limit, the flight pulse; the mutant rabbits: the seat per part, the
// roll on landing, the bite ticks, the tear-off and a birth from a definition named apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "character/HXGrumboFace.h"
#include "character/HXGrumboFlagsManager.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "core/HXObjectFactory.h"
#include "damage/HXPoisonEffect.h"
#include "platform/Log.h"
#include "platform/StateDump.h"
#include "engine/QKAnimationFileCache.h"
#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "core/HXMenuNotifications.h"
#include "engine/QKActionManager.h"
#include "items/creatures/HXBlackWidow.h"
#include "items/creatures/HXBlackWidowIteractionController.h"
#include "items/creatures/HXMutantRabbit.h"
#include "items/creatures/HXMutantRabbitController.h"
#include "platform/NotificationCenter.h"
#include "tests/items/ItemsTestSupport.h"
#include "tests/items/MutantRabbitTestSupport.h"
#include "tests/items/WidowTestSupport.h"

namespace {
struct WidowsTest : WidowStageTest {
    // The controller is fetched anew at each call and not kept in a field, because a purge in the
    // middle of a test would leave a kept pointer aimed at the old one.
    HXBlackWidowIteractionController* companion() { return HXBlackWidowIteractionController::sharedController(); }
    void run(float seconds) {
        // Half a frame is added before the cast, so a product that lands just under a whole number
        // still gives the full count: 1.9 s makes 114 ticks, 0.2 s makes 12.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
            tick(1);
        }
    }
};
}  // namespace

TEST_F(WidowsTest, ABiteHurtsUntilTheDollIsNearDeathThenOnlyDoomsIt) {
    struct Case {
        // Health before the bite, the bite's damage, the doom expected and the health after. 150
        // bitten for 20 falls to 130; 99 bitten for 20 is doomed and stays at 99, not 79; a bite
        // of 160 on 150 would pass zero, so it dooms and takes nothing.
        float health, damage;
        bool doomed;
        float after;
    } cases[] = {{150, 20, false, 130}, {99, 20, true, 99}, {150, 160, true, 150}};
    for (const Case& c : cases) {
        // The doom is kept in the companion, so each row needs a new one. Otherwise the second
        // row's doom would carry over and the third would pass whatever its bite did.
        HXBlackWidowIteractionController::purgeSharedController();
        grumbo->setHealth(c.health);
        companion()->applyDamage(c.damage);
        EXPECT_EQ(companion()->isGrumboReadyToDie(), c.doomed) << c.health << " " << c.damage;
        EXPECT_FLOAT_EQ(grumbo->health(), c.after) << c.health << " " << c.damage;
    }
}

TEST_F(WidowsTest, TheShakeWeighsThePartsAndFlipsTwentyTimesASecondWhileASpiderLives) {
    // The expected impulse is (187.5, -37.5). The function is called on the class with all its
    // inputs given, so this part needs neither a widow nor a doomed doll.
    EXPECT_FLOAT_EQ(HXBlackWidowIteractionController::shakeImpulseFor(10, 1, -1, 0.5f, 0.5f).x, 1.25f * 150);
    EXPECT_FLOAT_EQ(HXBlackWidowIteractionController::shakeImpulseFor(10, 1, -1, 0.5f, 0.5f).y, -0.25f * 150);
    const float factors[] = {1.0f, 0.7f, 0.4f, 0.3f, 0.4f, 0.3f};  // torso, head, right arm, left arm, right leg, left leg
    // The loop index is the part number itself, so the order of the factors array has to follow
    // the numbering of the parts.
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(HXBlackWidowIteractionController::shakeFactorForPart(i), factors[i]);

    // w has to stay in scope to the end of the test: once the last widow of a doomed doll goes,
    // the doll is killed and there is no shake left to measure.
    Ptr<HXBlackWidow> w = widowAt(b2Vec2(5, 15));
    ASSERT_TRUE(w);
    // At 50 a bite of 10 dooms the doll at once, so no row of bites is needed to reach the shake.
    grumbo->setHealth(50);
    companion()->applyDamage(10);
    tick(1);
    ASSERT_TRUE(companion()->isShake());
    // A copy from the first shaking frame. The flips change signs, so the later comparison looks
    // at the size of x alone and holds whichever way the shake points by then.
    const b2Vec2 first = companion()->shakeImpulse();
    tick(60);
    // Twenty flips a second over about 61 frames come to some 20, and the first and last may fall
    // just outside the count, so 17 to 21 are accepted.
    EXPECT_NEAR(static_cast<int>(companion()->shakeFlips()), 19, 2);
    EXPECT_FLOAT_EQ(std::fabs(companion()->shakeImpulse().x), std::fabs(first.x));
    // The dump tells a tester the shake as it stands.
    const nlohmann::json dump = StateDump::collect()["blackWidows"];
    EXPECT_EQ(dump["count"], 1);
    EXPECT_EQ(dump["shaking"], true);
    EXPECT_EQ(dump["shakeFlips"], companion()->shakeFlips());
    EXPECT_FLOAT_EQ(grumbo->health(), 50);  // a doomed doll takes no more bites
}

TEST_F(WidowsTest, TheLastSpiderOfADoomedDollKillsItAndTwoSecondsLaterItMelts) {
    {
        // w is the test's only hold on this widow, so the end of the block is what makes the last
        // spider go. Declared outside the block, it would keep the doll doomed but alive.
        Ptr<HXBlackWidow> w = widowAt(b2Vec2(5, 15));
        grumbo->setHealth(50);
        companion()->applyDamage(10);
    }  // the last spider goes: no shaking first
    EXPECT_TRUE(grumbo->isKnockedOut());
    EXPECT_TRUE(HXBlackWidowKillPending);
    EXPECT_EQ(companion()->kills(), 1u);
    // The kill uses up the doom at once, while the pending flag stays up for the two seconds until
    // the melt. The two are separate states and should not be merged.
    EXPECT_FALSE(companion()->isGrumboReadyToDie());
    // 114 frames end just short of the melt at 120; the 12 frames run after the next check carry
    // the time past it to 126.
    run(1.9f);
    EXPECT_EQ(companion()->meltingParts(), 0u);
    run(0.2f);
    EXPECT_FALSE(HXBlackWidowKillPending);
    // One melting copy for each part: torso, head, two arms and two legs.
    EXPECT_EQ(companion()->meltingParts(), 6u);
    // While the copies melt in its place, the doll itself is held far up, near y = 50, with the
    // out-of-screen flag raised.
    EXPECT_TRUE(grumbo->isFlagRaised(kHXFlagOutOfScreen));
    EXPECT_NEAR(grumbo->body()->GetPosition().y, 50, 3);
    // Another item now: the copies go with it, and so the doll comes back at once.
    NotificationCenter::defaultCenter().postNotificationName(kControllerWillChangeNotification);
    EXPECT_FALSE(grumbo->isFlagRaised(kHXFlagOutOfScreen));
    EXPECT_LT(grumbo->body()->GetPosition().y, 20);
}

TEST_F(WidowsTest, AnItemChosenBeforeTheMeltLeavesTheDollKnockedOutButWholeAndTheNextSpiderStartsAfresh) {
    {
        Ptr<HXBlackWidow> w = widowAt(b2Vec2(5, 15));
        grumbo->setHealth(50);
        companion()->applyDamage(10);
    }
    // Sent before any frame has run, so the two-second wait has only begun. The change of item has
    // to drop the pending melt and not just hide it.
    NotificationCenter::defaultCenter().postNotificationName(kControllerWillChangeNotification);
    EXPECT_FALSE(HXBlackWidowKillPending);
    // 2.5 s is longer than the melt's wait, so a melt that was still scheduled would have shown
    // itself by the next check.
    run(2.5f);
    EXPECT_EQ(companion()->meltingParts(), 0u);
    EXPECT_TRUE(grumbo->isKnockedOut());
    // With no widow and nothing pending the companion stops its updates; making the next widow has
    // to start them again, or that widow's bites would lead to no shake and no kill.
    EXPECT_FALSE(companion()->isUpdateScheduled());
    Ptr<HXBlackWidow> next = widowAt(b2Vec2(5, 15));
    EXPECT_TRUE(companion()->isUpdateScheduled());
    // One and not two: the widow of the first block was counted out when it went, so the same
    // companion can serve the new one.
    EXPECT_EQ(companion()->blackWidowCount(), 1u);
    EXPECT_FALSE(companion()->isGrumboReadyToDie());
}

TEST_F(WidowsTest, ClingSeatsLimitsAndTheFullPartSendingItsFirstWidowAway) {
    // With the same second argument the trunk and the head give a seat at 1.2 and the arm one at
    // 0.3, so the part alone makes the difference here.
    EXPECT_FLOAT_EQ(HXBlackWidow::clingDistanceFor(kGrumboPartBody, 0.5f), 1.2f);
    EXPECT_FLOAT_EQ(HXBlackWidow::clingDistanceFor(kGrumboPartHead, 0.5f), 1.2f);
    EXPECT_FLOAT_EQ(HXBlackWidow::clingDistanceFor(kGrumboPartLeftArm, 0.5f), 0.3f);
    EXPECT_EQ(HXBlackWidow::clingLimitFor(kGrumboPartHead), 6);
    EXPECT_EQ(HXBlackWidow::clingLimitFor(kGrumboPartBody), 8);
    EXPECT_EQ(HXBlackWidow::clingLimitFor(kGrumboPartRightLeg), 3);
    // Whole turns in the first argument come off the second: 2π + 0.1 holds one turn, so 1.0
    // becomes 1.0 - 2π. The turns are cut towards zero, so -0.1 holds none and 1.0 stays; rounding
    // down would give 1.0 + 2π.
    EXPECT_FLOAT_EQ(HXBlackWidow::getClingAngelForBodyWithAngel(2 * b2_pi + 0.1f, 1.0f), 1.0f - 2 * b2_pi);
    EXPECT_FLOAT_EQ(HXBlackWidow::getClingAngelForBodyWithAngel(-0.1f, 1.0f), 1.0f);

    b2Body* arm = grumbo->leftArm();
    std::vector<Ptr<HXBlackWidow>> widows;
    // clingTo is called directly, so no contact is needed and the widows may start 2 m from the
    // arm. The vector keeps all of them alive, including the one that is sent away.
    for (int i = 0; i < 4; ++i) {
        widows.push_back(widowAt(arm->GetPosition() + b2Vec2(2, 0)));
        widows.back()->clingTo(arm);
    }
    ASSERT_TRUE(widows[0]->clingJoint());
    // The newcomer gets its seat even though the arm is full; room is made by sending off a widow
    // already there, not by turning the new one down.
    EXPECT_EQ(widows[3]->cState(), HXBlackWidow::kClinging);
    // The fourth on a limb sends one widow there away (the first in the part's joint list).
    auto sentAway = [&] {
        // A widow sent away is not gone yet. It has removeBlackWidow scheduled, and that is what
        // is counted here.
        int n = 0;
        for (auto& w : widows)
            if (isSelectorRun(w.get(), callfunc_selector(HXBlackWidow::removeBlackWidow))) ++n;
        return n;
    };
    EXPECT_EQ(sentAway(), 1);
    // Still four, since the widow sent away counts as being on the doll until its removal has run.
    EXPECT_EQ(companion()->blackWidowOnGrumbo(), 4u);
    // A part already past its limit (four here) still makes room.
    for (auto& w : widows) stopSelector(w.get(), callfunc_selector(HXBlackWidow::removeBlackWidow));
    // With the removals stopped, the arm still holds four and nothing is scheduled, so the one
    // counted after this fifth widow must come from its arrival. A test for exactly the limit,
    // instead of at or above it, would miss this case.
    widows.push_back(widowAt(arm->GetPosition() + b2Vec2(2, 0)));
    widows.back()->clingTo(arm);
    EXPECT_EQ(sentAway(), 1);
}

TEST_F(WidowsTest, ABitingWidowBitesAtOnceThenOnceASecondAndOnTheHeadGoesIntoTheMouth) {
    Ptr<HXBlackWidow> w = widowAt(grumbo->body()->GetPosition() + b2Vec2(2, 0));
    w->clingTo(grumbo->body());
    const float before = grumbo->health();
    // The first update after the cling already bites: the one-second wait lies between bites and
    // not before the first.
    w->update(kDt);
    EXPECT_EQ(w->bites(), 1u);
    EXPECT_FLOAT_EQ(grumbo->health(), before - w->damage());
    // With the first update this makes 60 frames, at the edge of one second but not past it. The
    // three that follow leave room for rounding in the summed frame times.
    for (int i = 0; i < 59; ++i) w->update(kDt);
    EXPECT_EQ(w->bites(), 1u);
    for (int i = 0; i < 3; ++i) w->update(kDt);
    EXPECT_EQ(w->bites(), 2u);

    Ptr<HXBlackWidow> h = widowAt(grumbo->head()->GetPosition() + b2Vec2(2, 0));
    h->clingTo(grumbo->head());
    // 62 frames are a little over a second, the time of one bite interval. The loop ends in the
    // frame the widow goes in, and the bound makes a widow that stays outside fail the check.
    for (int i = 0; i < 62 && !h->wentIntoMouth(); ++i) h->update(kDt);
    EXPECT_TRUE(h->wentIntoMouth());
}

TEST_F(WidowsTest, TheFlightPulseFollowsTheSpeed) {
    // Speed, then the pulse's duration and its two scales. In each row the scales add up to 2, so
    // what x loses y gains. The duration falls by 0.05 from speed 0 to 50; at that rate it would
    // be -0.08 at 200, but the row expects 0.01, so it has to stay above zero.
    struct Case {
        float v, d, sx, sy;
    } cases[] = {{0, 0.12f, 0.9f, 1.1f}, {50, 0.07f, 0.83f, 1.17f}, {200, 0.01f, 0.32f, 1.68f}};
    for (const Case& c : cases) {
        const HXBlackWidow::Squeeze s = HXBlackWidow::squeezeForSpeed(c.v);
        EXPECT_NEAR(s.duration, c.d, 1e-5f);
        EXPECT_NEAR(s.scaleX, c.sx, 1e-5f);
        EXPECT_NEAR(s.scaleY, c.sy, 1e-5f);
    }
}

TEST_F(WidowsTest, ATopEdgeHitHangsTheWidowOnAStrandThatStopsAtItsLengthAndFadesOnceItClings) {
    Ptr<HXBlackWidow> w = widowAt(b2Vec2(8, HXWorldSize.y - 3));
    EdgeFixtureData top;
    top.side = kEdgeSideTop;
    w->hitGround(&top);
    tick(2);  // the delayed call of the next frame
    // The strand has two stages: the revolute joint alone while it unrolls, and the distance joint
    // as well once its length is reached.
    ASSERT_TRUE(w->webRevoluteJoint());
    EXPECT_FALSE(w->webDistanceJoint());
    EXPECT_GE(w->webLength(), 1.0f);
    EXPECT_LT(w->webLength(), 11.0f);
    EXPECT_FLOAT_EQ(w->jointPositionOnTop().y, HXWorldSize.y);
    // The widow was made 3 m below the top and now hangs 1.5 m below it, so starting the strand
    // also moves its body.
    EXPECT_NEAR(w->objBody()->GetPosition().y, HXWorldSize.y - 1.5f, 1e-3f);
    // The strand's length is watched in update, so physics and widow are moved on together by
    // hand, one step each. The limit of 240 rounds, 4 s, makes a strand that does not stop fail
    // the next check and not hang the test.
    for (int i = 0; i < 240 && !w->webDistanceJoint(); ++i) {
        physics->step(kDt, 10, 3);
        w->update(kDt);
    }
    ASSERT_TRUE(w->webDistanceJoint());
    const float d = (w->jointPositionOnTop() - w->webBody()->GetPosition()).Length();
    EXPECT_NEAR(d, w->webLength(), 0.6f);  // stopped in the frame it passed its length
    ASSERT_TRUE(w->web());
    // Clinging now: the strand swings away and fades one step a frame.
    w->clingTo(grumbo->leftLeg());
    // Clinging gives up the revolute joint only. The distance joint stays and holds the strand's
    // body to its point on the ceiling while it swings and fades.
    EXPECT_FALSE(w->webRevoluteJoint());
    EXPECT_TRUE(w->webDistanceJoint());
    for (int i = 0; i < 10; ++i) w->update(kDt);
    // Full opacity is 255, and ten updates take one each: 255 - 10 = 245.
    EXPECT_EQ(w->webOpacity(), 245);
}

TEST_F(WidowsTest, AWidowClingingWhileItsStrandUnrollsFirstFixesTheStrandAtItsLength) {
    Ptr<HXBlackWidow> w = widowAt(b2Vec2(8, HXWorldSize.y - 3));
    // Calling initWeb directly leaves out the top-edge hit and its delayed call, so the strand
    // starts unrolling here and now.
    w->initWeb();
    for (int i = 0; i < 10; ++i) {
        physics->step(kDt, 10, 3);
        w->update(kDt);
    }
    // The case needs a strand still on its way. Had the distance joint been there already, the
    // cling below would not have to make it and the test would show nothing.
    ASSERT_TRUE(w->webRevoluteJoint() && !w->webDistanceJoint());
    w->clingTo(grumbo->leftLeg());
    ASSERT_TRUE(w->webDistanceJoint());
    // The joint takes the distance the strand has at this moment, not the full webLength it would
    // have run to.
    EXPECT_NEAR(w->webDistanceJoint()->GetLength(), (w->jointPositionOnTop() - w->webBody()->GetPosition()).Length(), 1e-3f);
}

TEST_F(WidowsTest, EdgesAfterTheFallRemoveAndTheCeilingLeavesAFallenWidowFallen) {
    Ptr<HXBlackWidow> w = widowAt(grumbo->leftArm()->GetPosition() + b2Vec2(2, 0));
    w->clingTo(grumbo->leftArm());
    w->decling();
    ASSERT_EQ(w->cState(), HXBlackWidow::kFallen);
    // decling has to count the widow out at once, though its body is still there and falling.
    EXPECT_EQ(companion()->blackWidowOnGrumbo(), 0u);
    EXPECT_EQ(grumbo->face()->currentMood(), HXGrumboFace::kMoodNeutral);  // the last one let go
    EdgeFixtureData top, floor;
    top.side = kEdgeSideTop;
    floor.side = kEdgeSideBottom;
    w->hitGround(&top);
    // The strand starts in a delayed call, so frames must pass before its absence means anything;
    // checked straight after hitGround, it would be missing in any case.
    tick(2);
    EXPECT_FALSE(w->webRevoluteJoint());
    w->hitGround(&floor);
    EXPECT_TRUE(isSelectorRun(w.get(), callfunc_selector(HXBlackWidow::removeBlackWidow)));
}

TEST_F(WidowsTest, NoWidowClingsToAFrozenDollWhileTheKillIsPendingOrWhileItIsShaken) {
    Ptr<HXBlackWidow> w = widowAt(grumbo->leftArm()->GetPosition() + b2Vec2(2, 0));
    // The flag is a global, set by hand here in place of a real kill. Lowering it again and asking
    // once more shows that the flag alone caused the refusal.
    HXBlackWidowKillPending = true;
    EXPECT_FALSE(w->shouldClingTo(grumbo->leftArm()));
    HXBlackWidowKillPending = false;
    EXPECT_TRUE(w->shouldClingTo(grumbo->leftArm()));
    // The frozen part is the right leg, while the widow goes for the left arm: one frozen part is
    // enough to keep widows off the whole doll. clingTo makes this check itself, so a caller that
    // does not ask shouldClingTo first still gets no joint.
    freezePart(grumbo->rightLeg(), 5);
    w->clingTo(grumbo->leftArm());
    EXPECT_FALSE(w->clingJoint());
}

TEST_F(WidowsTest, AnotherItemChosenMidBiteTakesTheWidowsAwayAndTheDollKeepsNoPoisonSource) {
    // Made by the factory, so that the registry holds the widow and the item switch below can take
    // it away.
    Ptr<HXGameObject> o = HXObjectFactory::sharedFactory()->createMissileObjectPositionVelocityAngleAngularVelocity(
        "BlackWidow", grumbo->leftArm()->GetPosition() + b2Vec2(2, 0), b2Vec2(0, 0), 0, 0);
    auto* w = dynamic_cast<HXBlackWidow*>(o.get());
    ASSERT_TRUE(w);
    w->clingTo(grumbo->leftArm());
    w->update(kDt);
    ASSERT_EQ(companion()->blackWidowOnGrumbo(), 1u);
    // The test's own hold has to go, or the widow would outlive the switch. From here on w may
    // point to a freed object and is not used again.
    o = nullptr;
    NotificationCenter::defaultCenter().postNotificationName(kControllerWillChangeNotification);
    registry()->itemControllerDidSwitch();
    run(1);
    // References waiting in the autorelease pool also keep a widow alive, so the pool is emptied
    // before the counts are read.
    AutoreleasePool::drain();
    EXPECT_EQ(companion()->blackWidowCount(), 0u);
    EXPECT_EQ(companion()->blackWidowOnGrumbo(), 0u);
    EXPECT_EQ(grumbo->poisonEffect()->poisonSources(), 0u);
}

TEST_F(WidowsTest, AWidowDefinedWithoutAShapeSaysSoOnce) {
    LogCapture log;
    Ptr<Dictionary> bare = defWith("BlackWidow", {}, {"ShapeName"});
    auto w = make<HXBlackWidow>();
    // A missing shape is logged but does not fail the init: the widow still gets a fixture, so it
    // can collide like any other.
    ASSERT_TRUE(w->initWithDictionaryPositionVelocityAngleAngularVelocity(bare.get(), b2Vec2(8, 10), b2Vec2(0, 0), 0, 0));
    EXPECT_TRUE(log.contains("HXBlackWidow: no ShapeName"));
    EXPECT_TRUE(w->objBody()->GetFixtureList());
}

TEST(SpiderNest, SpidersReachingTheGroundRunSidewaysAwayFromTheNest) {
    sQKParticle p{};
    p.position = Point(300, 40);
    p.mode.A.direction = Point(0, -100);
    // The speed of 100 is split by k, the share turned sideways. Here k is 1, so (0, -100) becomes
    // (100, 0); with k = 0.6 in the next case it becomes -60 sideways and -40 still down.
    HXSpiderSystem::steerParticle(p, 200, 40, 50);  // right of the nest, below the line, falling
    EXPECT_TRUE(p.flipX);
    EXPECT_FLOAT_EQ(p.mode.A.direction.x, 100);
    EXPECT_FLOAT_EQ(p.mode.A.direction.y, 0);
    p.position = Point(100, 40);
    p.mode.A.direction = Point(0, -100);
    HXSpiderSystem::steerParticle(p, 200, 1000, 50);  // left, spread wide: k = 0.6
    EXPECT_FALSE(p.flipX);
    EXPECT_FLOAT_EQ(p.mode.A.direction.x, -60);
    EXPECT_FLOAT_EQ(p.mode.A.direction.y, -40);
    p.position = Point(100, 80);  // above the line: left alone
    p.mode.A.direction = Point(5, -100);
    HXSpiderSystem::steerParticle(p, 200, 40, 50);
    EXPECT_FLOAT_EQ(p.mode.A.direction.x, 5);
    EXPECT_FLOAT_EQ(HXSpiderSystem::patterVolumeFor(0), 0.3f);
    EXPECT_FLOAT_EQ(HXSpiderSystem::patterVolumeFor(1), 0.18f);
    // 0.12 less for each step would give -0.06 at 3; the volume has to stop at 0.
    EXPECT_FLOAT_EQ(HXSpiderSystem::patterVolumeFor(3), 0);
}

// ---- mutant rabbits ------------------------------------------------------------------------------

TEST(MutantRabbitSeat, ThePartDecidesTheAngleAndTheAnchor) {
    const float p = 0.2f, pi = b2_pi;
    struct Case {
        // flip sets the sign of the offset from the part's angle p. A seat that is not straight
        // has its whole angle negated when flip equals right; for a limb the limb's own side
        // stands in for right. So the flipped right arm gives -(0.2 + π/4), about -0.985, and the
        // flipped left arm +0.985.
        int part;
        bool flip, right, straight;
        float angle, anchorX;
    } cases[] = {
        {kGrumboPartBody, true, false, false, p + pi / 2, 0},
        {kGrumboPartBody, false, false, false, p - pi / 2, 0},
        {kGrumboPartHead, true, false, true, p, 0},
        {kGrumboPartHead, true, true, false, -(p + pi / 3), -1},
        {kGrumboPartHead, true, false, false, p + pi / 3, 1},
        {kGrumboPartHead, false, false, false, -(p - pi / 3), 1},
        {kGrumboPartHead, false, true, false, p - pi / 3, -1},
        {kGrumboPartRightArm, true, false, false, -(p + pi / 4), 0},
        {kGrumboPartLeftArm, true, false, false, p + pi / 4, 0},
        {kGrumboPartLeftLeg, false, false, false, -(p - pi / 4), 0},
        {kGrumboPartRightLeg, false, false, false, p - pi / 4, 0},
    };
    for (const Case& c : cases) {
        const HXMutantRabbit::Seat s = HXMutantRabbit::seatFor(c.part, p, c.flip, c.right, c.straight);
        EXPECT_NEAR(s.angle, c.angle, 1e-5f) << c.part << c.flip << c.right << c.straight;
        EXPECT_FLOAT_EQ(s.anchor.x, c.anchorX);
        EXPECT_FLOAT_EQ(s.anchor.y, -1.5f);
    }
}

TEST(MutantRabbitRoll, ALandedRabbitRollsUpright) {
    // c is the distance of one full turn for the last argument 2, so a half turn travels 0.5 c and
    // a quarter 0.25 c.
    const float c = 245.04422698f * 2 / 2;
    HXMutantRabbit::Roll r = HXMutantRabbit::rollFor(180, 5, 2);  // upside down, moving right
    // Angle and rotation add up to whole turns, which is what leaves the rabbit upright: 180 + 180
    // = 360, -90 + 90 = 0, 90 - 90 = 0. The distance carries the sign of the rotation, so the
    // picture does not slide against its own roll.
    EXPECT_FLOAT_EQ(r.rotation, 180);
    EXPECT_FLOAT_EQ(r.distance, 0.5f * c);
    r = HXMutantRabbit::rollFor(-90, 5, 2);  // moving right, turned back: rolls back the short way
    EXPECT_FLOAT_EQ(r.rotation, 90);
    EXPECT_FLOAT_EQ(r.distance, 0.25f * c);
    r = HXMutantRabbit::rollFor(90, -5, 2);
    EXPECT_FLOAT_EQ(r.rotation, -90);
    EXPECT_FLOAT_EQ(r.distance, -0.25f * c);
}

namespace {
struct RabbitsTest : MutantRabbitStageTest {
    Ptr<HXMutantRabbit> rabbitAt(b2Vec2 at, const Dictionary* d = nullptr) {
        // The rabbit is built without the factory, so it has no definition name until a test sets
        // one. A null d means the catalogue's own definition.
        auto r = make<HXMutantRabbit>();
        if (!r->initWithDictionaryPosition(d ? d : def("MutantRabbit"), at)) return nullptr;
        r->setDelegate(controller.get());
        return r;
    }
    // The rabbit's body touching the part as a contact of the step would tell it.
    void touch(HXMutantRabbit* r, b2Body* part) {
        b2Body* own = r->objBody();
        // The body is laid on the part's centre and one step is run, because Box2D builds the
        // contact list only while stepping. Then each touching contact with that part is handed to
        // the rabbit.
        own->SetTransform(part->GetPosition(), 0);
        physics->step(kDt, 10, 3);
        for (b2ContactEdge* e = own->GetContactList(); e; e = e->next)
            if (e->other == part && e->contact->IsTouching()) r->handleBeginContact(e->contact);
    }
};
}  // namespace

TEST_F(RabbitsTest, ABiteTicksEveryThreeTenthsAndOnePartTakesOneRabbit) {
    GradedDefinition graded("MutantRabbit", 2);
    Ptr<HXMutantRabbit> first = rabbitAt(grumbo->leftArm()->GetPosition() + b2Vec2(3, 0));
    Ptr<HXMutantRabbit> second = rabbitAt(grumbo->leftArm()->GetPosition() + b2Vec2(15, 12));
    ASSERT_TRUE(first && second);
    first->setObjectDefinitionName("MutantRabbit");  // as the object factory names it
    first->update(kDt);  // a frame in flight: a thrown rabbit bites at its first contact
    second->update(kDt);
    touch(first.get(), grumbo->leftArm());
    // The contact only notes the wish to bite; the bite starts in the next update. Box2D allows no
    // new joint while a step is running, so the two stay apart.
    ASSERT_TRUE(first->needToBite());
    first->update(kDt);
    ASSERT_TRUE(first->isBiting());
    ASSERT_EQ(controller->bitedParts().size(), 1u);  // the arm, or the trunk it touches as well
    // The bitten part is looked up and not assumed to be the arm: the second rabbit must be put on
    // that very part, or it could find a free one and bite there.
    b2Body* bitten = grumbo->getPartForSymbolicName(controller->bitedParts()[0]);
    touch(second.get(), bitten);
    second->update(kDt);
    EXPECT_FALSE(second->isBiting());
    const float before = grumbo->health();
    for (int i = 0; i < 60; ++i) first->update(kDt);
    EXPECT_EQ(first->ticks(), 3u);  // 1 s: ticks past 0.3, 0.6 and 0.9 s
    EXPECT_FLOAT_EQ(grumbo->health(), before - 3 * 17.5f);
    EXPECT_EQ(HXGlobalStatistic::sharedStatistic()->lastMoneyLevel(), 2u) << "each tick pays with the rabbit's grade";
    // Yanked past 70 m/s it lets go and may not bite again for a second.
    first->objBody()->SetLinearVelocity(b2Vec2(80, 0));
    first->update(kDt);
    EXPECT_FALSE(first->isBiting());
    // Letting go also has to free the part in the controller's list, or no other rabbit could bite
    // there again.
    EXPECT_TRUE(controller->bitedParts().empty());
    EXPECT_FLOAT_EQ(first->biteDelay(), 1.0f);
}

TEST_F(RabbitsTest, ANewbornWaitsAndABirthFromADefinitionNamedApartFromItsIdMakesNone) {
    auto baby = make<HXMutantRabbit>();
    ASSERT_TRUE(baby->initWithDictionaryPositionUserData(def("MutantRabbit"), b2Vec2(10, 10), nullptr));
    EXPECT_FLOAT_EQ(baby->biteDelay(), 1.5f);
    // A birth looks up the definition by itemID, and no definition carries this name, so the
    // newborn cannot be made. The mother itself is built from the dictionary and is not affected.
    Ptr<Dictionary> apart = defWith("MutantRabbit", {{"itemID", Value("RabbitElsewhere")}});
    Ptr<HXMutantRabbit> r = rabbitAt(b2Vec2(10, 10), apart.get());
    ASSERT_TRUE(r);
    const size_t objects = registry()->gameObjects().size();
    LogCapture log;
    r->bornNewRabbit();
    EXPECT_TRUE(log.contains("no definition named \"RabbitElsewhere\""));
    EXPECT_EQ(r->births(), 0u);
    EXPECT_EQ(registry()->gameObjects().size(), objects);
}

TEST_F(RabbitsTest, ALandedRabbitLivesOnTheFloorIsPickedUpInItsBoxAndLeavesPastTheStagesSides) {
    Ptr<HXGameObject> o = HXObjectFactory::sharedFactory()->createNewObjectInPosition("MutantRabbit", b2Vec2(6, 6));
    auto* r = dynamic_cast<HXMutantRabbit*>(o.get());
    ASSERT_TRUE(r);
    for (int i = 0; i < 180 && !r->onGround(); ++i) {
        physics->step(kDt, 10, 3);
        r->update(kDt);
        tick(1);
    }
    ASSERT_TRUE(r->onGround());
    // 0.3 s are 18 frames: 17 stop just short of the idle state and 3 more pass it.
    tick(17);
    EXPECT_FALSE(r->isIdleAnimation());
    tick(3);  // 0.3 s after the landing
    EXPECT_TRUE(r->isIdleAnimation());
    EXPECT_TRUE(r->isBodyDetached());
    // In the idle state only the picture lives on the floor. The physics body is parked at x =
    // -100, so reading the rabbit's place from objBody would be wrong here.
    EXPECT_FLOAT_EQ(r->objBody()->GetPosition().x, -100);
    tick(30);  // the roll and the jump onto the floor line
    const float scale = QKDirector::sharedDirector()->contentScaleFactor();
    EXPECT_NEAR(std::fmod(std::fabs(r->bodyNode()->rotation()), 360.0f), 0, 0.5f);
    // The pick-up box: 75 points square from 25 left of and below the picture's position.
    const Point n = r->bodyNode()->position();
    auto metres = [](Point p) { return b2Vec2(p.x / HXPTMRatio, p.y / HXPTMRatio); };
    // The box runs from -25 to 50 on both axes, so 52 to the right and 27 below miss, and (-24,
    // 49) hits just inside a corner. The misses come first because a hit changes the rabbit: it
    // ends the idle state and brings the body back to the picture.
    EXPECT_FALSE(r->queryTouchPoint(metres(n + Point(52 * scale, 0))));
    EXPECT_FALSE(r->queryTouchPoint(metres(n + Point(0, -27 * scale))));
    ASSERT_TRUE(r->queryTouchPoint(metres(n + Point(-24 * scale, 49 * scale))));
    EXPECT_FALSE(r->isIdleAnimation());
    EXPECT_FALSE(r->isBodyDetached());
    EXPECT_NEAR(r->objBody()->GetPosition().x, n.x / HXPTMRatio, 1e-3f);

    // Another, idle, that wanders past the left side goes within 0.3 s.
    Ptr<HXGameObject> o2 = HXObjectFactory::sharedFactory()->createNewObjectInPosition("MutantRabbit", b2Vec2(12, 6));
    auto* r2 = dynamic_cast<HXMutantRabbit*>(o2.get());
    ASSERT_TRUE(r2);
    r2->startIdleAnim();
    // The idle actions would move the picture on by themselves; they are stopped so that it stays
    // where the test puts it.
    r2->bodyNode()->stopAllActions();
    // The limit lies 50 points past the left side: at -49 the rabbit stays, at -51 it goes. 20
    // frames are a little more than the 0.3 s in which it has to go.
    r2->bodyNode()->setPosition(Point(-49 * scale, 50));
    tick(20);
    auto holds = [this](HXGameObject* o) {
        for (const auto& g : registry()->gameObjects())
            if (g.get() == o) return true;
        return false;
    };
    EXPECT_TRUE(holds(r2));
    r2->bodyNode()->setPosition(Point(-51 * scale, 50));
    tick(20);
    EXPECT_FALSE(holds(r2));
}

TEST_F(RabbitsTest, ABirthMakesANewbornOfTheSameDefinitionBesideTheMotherThatWaitsBeforeItBites) {
    Ptr<HXMutantRabbit> mother = rabbitAt(b2Vec2(10, 10));
    ASSERT_TRUE(mother);
    mother->bornNewRabbit();
    EXPECT_EQ(mother->births(), 1u);
    HXMutantRabbit* baby = nullptr;
    // bornNewRabbit hands nothing back, so the newborn is found as the one rabbit in the registry
    // that is not its mother.
    for (const auto& o : registry()->gameObjects())
        if (auto* r = dynamic_cast<HXMutantRabbit*>(o.get()); r && r != mother.get()) baby = r;
    ASSERT_TRUE(baby);
    EXPECT_TRUE(baby->isNewborn());
    EXPECT_FLOAT_EQ(baby->biteDelay(), 1.5f);
    EXPECT_EQ(baby->delegate(), mother->delegate());
    // The point (1, 1) of a flipped mother's frame is (−1, 1).
    EXPECT_TRUE(mother->isFlip());
}

TEST_F(RabbitsTest, WithoutItsAnimationFilesThereIsNoRabbitAndALogLineSaysWhy) {
    TempDir empty{"grumbo-no-anims"};
    const std::string folder = QKBundle::resourceDirectory();
    // Animation files read by earlier tests would still be found in the cache, so it is emptied
    // before the folder changes, and again afterwards so that nothing of the empty folder stays.
    QKAnimationFileCache::sharedCache()->removeAllFiles();
    QKBundle::setResourceDirectory(empty.path());
    LogCapture log;
    auto r = make<HXMutantRabbit>();
    const bool made = r->initWithDictionaryPosition(def("MutantRabbit"), b2Vec2(10, 10));
    // The real folder is put back before the checks, so a failed one cannot leave later tests
    // without their files.
    QKBundle::setResourceDirectory(folder);
    QKAnimationFileCache::sharedCache()->removeAllFiles();
    EXPECT_FALSE(made);
    EXPECT_TRUE(log.contains("HXMutantRabbit: the animation file Rabbit_Fly_Attack is missing"));
}

TEST_F(RabbitsTest, AnotherItemChosenMidBiteLetsGoWithoutTellingTheControllerThatLeft) {
    Ptr<HXGameObject> o = HXObjectFactory::sharedFactory()->createNewObjectInPosition(
        "MutantRabbit", grumbo->leftLeg()->GetPosition() + b2Vec2(3, 0));
    auto* r = dynamic_cast<HXMutantRabbit*>(o.get());
    ASSERT_TRUE(r);
    r->setDelegate(controller.get());
    r->update(kDt);
    touch(r, grumbo->leftLeg());
    r->update(kDt);
    ASSERT_TRUE(r->isBiting());
    // As the loader does: the old controller goes, then the registry lets the rabbits go.
    layer->setSelectedItemController(nullptr);
    registry()->itemControllerDidSwitch();
    controller = nullptr;
    o = nullptr;
    tick(30);
    AutoreleasePool::drain();
    EXPECT_TRUE(registry()->gameObjects().empty());
    physics->step(kDt, 10, 3);  // no weld is left on the leg
    // The leg also carries the joints that hold the doll together, so the list is not expected to
    // be empty, only free of the weld a bite makes.
    for (const b2JointEdge* e = grumbo->leftLeg()->GetJointList(); e; e = e->next)
        EXPECT_NE(e->joint->GetType(), e_weldJoint);
}
