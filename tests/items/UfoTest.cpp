// The UFO, its controller put on the layer as the item loader does, with the frames of the game
// scene running (the step, the doll, both schedulers), steered by the finger's touches.
#include <gtest/gtest.h>

#include <cmath>

#include "core/HXGlobalStatistic.h"
#include "core/HXPhysicsWorld.h"
#include "engine/HXWorldGlobals.h"
#include "packs/independence/HXUfoController.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

// Plays the saucer's visit frame by frame and checks its state, beam, fires and lift joint after
// each phase. Putting the controller on the layer in SetUp already calls the saucer, so a test
// starts with it arriving. From there framesUntil runs scene frames until a wanted state comes,
// and untilLifting chains the phases up to the lift. Single rules are tested by calling the
// controller's own update methods, with no frame in between. Money and the stolen counter live in
// a shared statistic that outlasts a test, so they are compared with values read beforehand.
struct UfoTest : CatalogueDollTest {
    HXUfoController* ufo = nullptr;
    void SetUp() override {
        setUpWithSheet("UFO");
        // A fatal assertion inside setUpWithSheet returns from that function alone, so SetUp has
        // to ask whether it failed before it builds on the layer.
        if (HasFatalFailure()) return;
        ufo = putControllerOnLayer<HXUfoController>(layer, controller, Dictionary::create({}).get());
    }
    void TearDown() override {
        // gtest runs TearDown even when SetUp gave up early, and ufo is still null then.
        if (ufo) ufo->controllerWillChangedTo(nullptr);
        CatalogueDollTest::TearDown();
    }
    void frame() { sceneFrame(); }
    // Frames until the state is reached (at most `seconds`); how many it took, or -1.
    int framesUntil(int state, float seconds = 6) {
        // The default 6 s gives 360 tries. The state is looked at after each frame, so the answer
        // is at least 1 even when the state already holds at the call.
        for (int i = 1; i <= static_cast<int>(seconds * 60); ++i) {
            frame();
            if (ufo->ufoState() == state) return i;
        }
        return -1;
    }
    // In points: the beam grows by the height of its texture rectangle, while its width grows by
    // scaleX.
    float beamLength() const { return ufo->beam()->textureRect().size.height; }
    void knockOut() { grumbo->applyDamageFromElementCategory(100000, ""); }
    // From a fresh visit to the lift: the beam fires, the doll is knocked out, 2 s pass.
    void untilLifting() {
        // framesUntil answers -1 when time runs out, so a result above 0 means the state came.
        ASSERT_GT(framesUntil(HXUfoController::kFiring), 0);
        knockOut();
        ASSERT_GT(framesUntil(HXUfoController::kLifting, 3), 0);
    }
};

TEST_F(UfoTest, TheVisitDescendsHoversAndGrowsItsBeamPerFrameToFullLengthThenWidth) {
    ASSERT_TRUE(ufo);
    // L is in metres and the texture rectangle in points, hence L * r in the comparisons below.
    const float r = HXPTMRatio, L = HXUfoController::beamFullLength();
    EXPECT_EQ(ufo->ufoState(), HXUfoController::kArriving) << "selecting the item calls the saucer";
    EXPECT_EQ(HXUfoController::beamWidth(), 84) << "content scale 1";
    EXPECT_FLOAT_EQ(L, 20.8f) << "a phone";
    EXPECT_FLOAT_EQ(ufo->beam()->textureRect().size.width, 84);
    // The 2.0 s descent, then 2.0 s of hovering and the spot's 0.45 s growth.
    const int descent = framesUntil(HXUfoController::kHovering);
    EXPECT_NEAR(descent, 120, 2);
    EXPECT_NEAR(ufo->ufoSprite()->position().y, (HXWorldSize.y + 0.2f) * r - ufo->ufoSprite()->contentSize().height, 1)
        << "at the hover height, bobbing from there";
    const int hover = framesUntil(HXUfoController::kGrowingBeam);
    // Counted from the first hovering frame: (2.0 + 0.45) s x 60 = 147 frames.
    EXPECT_NEAR(hover, 147, 2);
    EXPECT_FLOAT_EQ(ufo->beam()->scaleX(), 0.1f);
    // The beam grows 2.5 m a frame whatever the frame time, and stops at exactly L (the frame of
    // the shot may already have taken the first step).
    int growth = beamLength() > 0 ? 1 : 0;
    float last = beamLength();
    // The bound of 20 ends the loop if the beam stops growing short of L; the count of 9 below
    // then fails.
    while (beamLength() < L * r && growth < 20) {
        frame();
        ++growth;
        // The step that reaches L is cut from 2.5 m to 0.8 m, so the full step is checked just
        // while the beam is still shorter.
        if (beamLength() < L * r) {
            EXPECT_FLOAT_EQ(beamLength() - last, 2.5f * r) << "frame " << growth;
        }
        last = beamLength();
    }
    EXPECT_EQ(growth, 9) << "eight steps of 2.5 m, then the ninth is cut to 20.8 m";
    EXPECT_FLOAT_EQ(beamLength(), L * r);
    EXPECT_FLOAT_EQ(ufo->beamAdd()->textureRect().size.height, L * r);
    int widen = 0;
    while (ufo->beam()->scaleX() < 1 && widen < 20) {
        frame();
        ++widen;
    }
    // From 0.1 to 1 takes nine steps. The tolerance allows for a float sum that ends a hair under
    // 1 and needs a tenth.
    EXPECT_NEAR(widen, 9, 1) << "0.1 of scale a frame";
    EXPECT_EQ(framesUntil(HXUfoController::kFiring, 0.1f), 1);
}

TEST_F(UfoTest, APartBurnsInsideHalfTheBeamAndExactlyOnItsEdgeNeitherStartsNorStops) {
    ASSERT_TRUE(ufo);
    ASSERT_GT(framesUntil(HXUfoController::kFiring), 0);
    const float r = HXPTMRatio;
    b2Body* head = grumbo->head();
    QKParticleSystem* fire = ufo->fireSystemForPart(grumbo->getSymbolicNameForPart(head));
    ASSERT_TRUE(fire);
    // Pins the beam's middle at 200 points, sets the head dxPoints beside it and runs the burn
    // check directly, so no physics step moves either of them in between.
    auto putHeadAt = [&](float dxPoints) {
        ufo->beam()->setPosition(Point(200, ufo->beam()->position().y));
        head->SetTransform(b2Vec2((200 + dxPoints) / r, head->GetPosition().y), 0);
        ufo->checkFireingForGrumboPart(head);
    };
    putHeadAt(100);
    EXPECT_FALSE(fire->active());
    putHeadAt(42);  // exactly half of 84
    EXPECT_FALSE(fire->active()) << "on the edge a cold part stays cold";
    // Read after the two cold checks, so that the next call, the first one that burns, accounts
    // for the whole difference.
    const float health = grumbo->health();
    const long money = HXGlobalStatistic::sharedStatistic()->money();
    putHeadAt(41);
    EXPECT_TRUE(fire->active());
    EXPECT_FLOAT_EQ(grumbo->health(), health - 1) << "1 of fire damage a frame";
    putHeadAt(-41.5f);
    EXPECT_TRUE(fire->active());
    putHeadAt(42);
    EXPECT_TRUE(fire->active()) << "on the edge a burning part keeps burning";
    putHeadAt(43);
    EXPECT_FALSE(fire->active());
    for (int i = 0; i < 30; ++i) putHeadAt(0);
    EXPECT_GE(HXGlobalStatistic::sharedStatistic()->money(), money) << "burning pays";
}

TEST_F(UfoTest, TheSaucerFollowsTheFingerOnlyBeyondHalfAMetreATwentiethOfTheGapAFrame) {
    ASSERT_TRUE(ufo);
    ASSERT_GT(framesUntil(HXUfoController::kFiring), 0);
    const float r = HXPTMRatio;
    const float x0 = ufo->ufoSprite()->position().x;
    auto finger = down(1, b2Vec2((x0 + 0.5f * r) / r, 10));
    EXPECT_FLOAT_EQ(ufo->ufoXPos(), x0 + 0.5f * r);
    // Called without a frame, so the chase is the one thing that can move the sprite. The gap
    // equals the threshold, and the saucer moves just beyond it.
    ufo->updateChasing(kDt);
    EXPECT_FLOAT_EQ(ufo->ufoSprite()->position().x, x0) << "half a metre away: no step";
    move(finger, b2Vec2((x0 + 100) / r, 10));
    EXPECT_FLOAT_EQ(ufo->ufoXPos(), x0 + 100);
    ufo->updateChasing(kDt);
    // The gap is 100 points, and a twentieth of it is 5.
    EXPECT_FLOAT_EQ(ufo->ufoSprite()->position().x, x0 + 5);
    up(finger);
    auto other = down(2, b2Vec2(1, 10));
    EXPECT_FLOAT_EQ(ufo->ufoXPos(), r) << "a new finger steers once the first is lifted";
    up(other);
    for (int i = 0; i < 300; ++i) frame();
    // The chase stops once the gap is half a metre or less, so the saucer may rest that far from
    // the finger's x.
    EXPECT_NEAR(ufo->ufoSprite()->position().x, r, 0.5f * r + 1);
}

TEST_F(UfoTest, AtTheKnockOutTheSaucerLiftsTheDollOffTheTopAndItComesBackAwakeAfterTwoSeconds) {
    ASSERT_TRUE(ufo);
    const long stolen = HXGlobalStatistic::sharedStatistic()->getStatistcsForKey(HXUfoController::kStolenCounter);
    ASSERT_GT(framesUntil(HXUfoController::kFiring), 0);
    knockOut();
    // The firing saucer notices the knock-out in its next frame, not in the damage call.
    frame();
    EXPECT_EQ(ufo->ufoState(), HXUfoController::kBeamDying);
    EXPECT_TRUE(ufo->fireSystemForPart("GrumboHead") && !ufo->fireSystemForPart("GrumboHead")->active());
    EXPECT_NEAR(framesUntil(HXUfoController::kLifting, 3), 120, 2) << "2.0 s after the knock-out";
    EXPECT_LT(ufo->beamBottomAlpha(), 1.0f) << "the beam fades toward its lower end meanwhile";
    EXPECT_EQ(HXGlobalStatistic::sharedStatistic()->getStatistcsForKey(HXUfoController::kStolenCounter), stolen + 1);
    b2MouseJoint* joint = ufo->liftJoint();
    ASSERT_TRUE(joint);
    EXPECT_EQ(joint->GetBodyB(), grumbo->head());
    // The pull scales with the trunk's mass, though the joint holds the head.
    EXPECT_FLOAT_EQ(joint->GetMaxForce(), 30000 * grumbo->body()->GetMass());
    EXPECT_FLOAT_EQ(joint->GetStiffness() > 0 ? 1 : 0, 1);
    EXPECT_TRUE(grumbo->isFlagRaised("DisableGroundCollision"));
    // The target rises 0.1 m a frame; it follows the saucer to the right only.
    const float r = HXPTMRatio;
    b2Vec2 T = joint->GetTarget();
    ufo->ufoSprite()->setPosition(Point((T.x - 3) * r, ufo->ufoSprite()->position().y));
    ufo->updateLifting();
    EXPECT_FLOAT_EQ(joint->GetTarget().x, T.x) << "the saucer to the left: straight up";
    EXPECT_NEAR(joint->GetTarget().y, T.y + 0.1f, 1e-4f);
    T = joint->GetTarget();
    ufo->ufoSprite()->setPosition(Point((T.x + 2) * r, ufo->ufoSprite()->position().y));
    ufo->updateLifting();
    // updateLifting also moves the saucer, so the gap is measured after the call. The target
    // closes a tenth of it: with 1.9 m left it moves 0.19 m to the right.
    const float gap = ufo->ufoSprite()->position().x / r - T.x;  // after the saucer's own step
    EXPECT_GT(gap, 0.4f);
    EXPECT_NEAR(joint->GetTarget().x, T.x + 0.1f * gap, 1e-4f);
    ASSERT_GT(framesUntil(HXUfoController::kDeparted, 6), 0) << "let go above the top, the saucer leaves";
    EXPECT_EQ(ufo->liftJoint(), nullptr);
    EXPECT_FALSE(ufo->isGrumboRestored());
    EXPECT_TRUE(grumbo->isFlagRaised("OutOfScreen"));
    EXPECT_FALSE(grumbo->isFlagRaised("DisableGroundCollision"));
    EXPECT_LT(grumbo->body()->GetPosition().x, -50) << "parked off the field";
    // A touch during the departure does not call the saucer.
    up(down(1, b2Vec2(10, 10)));
    EXPECT_EQ(ufo->ufoState(), HXUfoController::kDeparted);
    EXPECT_NEAR(framesUntil(HXUfoController::kNone, 3), 120, 2);
    EXPECT_FALSE(grumbo->isKnockedOut()) << "back awake";
    EXPECT_TRUE(ufo->isGrumboRestored());
    EXPECT_FALSE(grumbo->isFlagRaised("OutOfScreen"));
    EXPECT_GT(grumbo->body()->GetPosition().x, 0) << "at its start position";
    up(down(1, b2Vec2(10, 10)));
    EXPECT_EQ(ufo->ufoState(), HXUfoController::kArriving) << "the first touch after the return calls it";
}

TEST_F(UfoTest, ClearingTheScreenOrLeavingTheItemDuringTheLiftDropsTheDollSafely) {
    ASSERT_TRUE(ufo);
    untilLifting();
    // The doll's bodies took the joint with them: the slot is cleared, nothing is destroyed twice.
    b2Joint* j = ufo->liftJoint();
    ASSERT_TRUE(j);
    HXPhysicsWorld::owning(HXWorld)->destroyJoint(j);
    EXPECT_EQ(ufo->liftJoint(), nullptr);
    // The joint is already gone here; the reset must still end the lift and lower the collision
    // flag.
    ufo->gameWillResetObjects();
    EXPECT_EQ(ufo->ufoState(), HXUfoController::kDeparted);
    EXPECT_FALSE(grumbo->isFlagRaised("DisableGroundCollision"));
    ASSERT_GT(framesUntil(HXUfoController::kNone, 3), 0);
    EXPECT_FALSE(grumbo->isKnockedOut());
    // Again, and this time the item is left while the joint holds the doll.
    up(down(1, b2Vec2(10, 10)));
    untilLifting();
    ASSERT_TRUE(ufo->liftJoint());
    // Leaving the item brings the doll back at once, without the two seconds that the reset above
    // needs. TearDown makes this call again, so it must bear repeating.
    ufo->controllerWillChangedTo(nullptr);
    EXPECT_EQ(ufo->liftJoint(), nullptr) << "destroyed at once";
    EXPECT_EQ(ufo->ufoState(), HXUfoController::kDeparted);
    EXPECT_TRUE(ufo->isGrumboRestored());
    for (int i = 0; i < 30; ++i) frame();
}

TEST_F(UfoTest, SelectedWhileTheDollIsKnockedOutTheBeamDiesOnItsFirstFiringFrame) {
    ASSERT_TRUE(ufo);
    // Undoes the selection made by SetUp. The pointer is cleared as well, so TearDown does not use
    // the old controller if an assertion below ends the test.
    ufo->controllerWillChangedTo(nullptr);
    takeControllerOffLayer(layer, controller);
    ufo = nullptr;
    knockOut();
    ASSERT_TRUE(grumbo->isKnockedOut());
    ufo = putControllerOnLayer<HXUfoController>(layer, controller, Dictionary::create({}).get());
    ASSERT_TRUE(ufo);
    ASSERT_GT(framesUntil(HXUfoController::kFiring), 0);
    // A doll already knocked out does not shorten the descent, the hover or the beam's growth; the
    // firing state is the first to react.
    frame();
    EXPECT_EQ(ufo->ufoState(), HXUfoController::kBeamDying);
    EXPECT_NEAR(framesUntil(HXUfoController::kLifting, 3), 120, 2);
}

}  // namespace
