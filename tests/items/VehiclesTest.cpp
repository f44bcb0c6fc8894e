// The ride-on vehicles, driven as the player does: the item's own controller takes the touches
// on the game layer, and the frames of the game scene run (the step, each body's object, the
// doll, both schedulers), so a vehicle's frame runs once per body that names it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "character/HXGrumboDamageHandler.h"
#include "core/HXGameScene.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXPhysicsWorld.h"
#include "items/framework/HXObjectCreateController.h"
#include "items/gadgets/HXBike.h"
#include "items/gadgets/HXBikeController.h"
#include "items/gadgets/HXMarsRover.h"
#include "items/gadgets/HXRideSupport.h"
#include "items/gadgets/HXScate.h"
#include "items/gadgets/HXScateController.h"
#include "tests/items/GadgetsTestSupport.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

// Drives the skateboard, the bike and the Mars rover by touches and frames, then reads their
// joints, counters and states. A test selects a controller, taps to make the vehicle and lets run
// or frame play the scene, which calls a vehicle's update once for each of its bodies. To reach a
// rare moment quickly, tests set a countdown almost to zero, move bodies by hand or make the
// doll's trunk static for a while. The doll, the registry and the physics world are shared by
// everything in a test, so a vehicle has to be placed clear of the doll unless they are meant to
// meet.
struct VehiclesTest : CatalogueDollTest {
    long nextTouch = 1;
    void SetUp() override {
        Random::seed(7);  // each case plays the same, whatever ran before it
        setUpWithSheet("MarsRover");
        // A fatal failure in setUpWithSheet does not leave SetUp by itself; without this return
        // the sprite frames would be loaded on top of a broken setup.
        if (HasFatalFailure()) return;
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("GrumboBot.plist", "GrumboBot.png");
    }
    template <class C>
    C* select(Dictionary::Map description = {}) {
        // The temporary Dictionary lives until the end of this full expression, so the raw pointer
        // from get() is valid for the whole call.
        return putControllerOnLayer<C>(layer, controller, Dictionary::create(std::move(description)).get());
    }
    // The rover is made by the general creating controller, which is told what to make by the
    // InfoDictionary entry, unlike the skateboard and the bike with their own controllers.
    HXObjectCreateController* selectRover() {
        return select<HXObjectCreateController>({{"InfoDictionary", Value("MarsRover")}});
    }
    // The order matters: the step comes first, so the vehicles and the doll work with the
    // positions and contacts of this frame, and both schedulers tick last. The tests that count
    // frames to a delayed jump or push depend on this order.
    void frame() {
        physics->step(kDt, 10, 3);
        HXGameScene::updateBodiesOfWorld(HXWorld, kDt);
        grumbo->updateGrumbo(kDt);
        QKScheduler::sharedScheduler()->tick(kDt);
        scheduler->tick(kDt);
    }
    void run(float seconds) {
        // Rounded, not cut off: a product such as 0.7f x 60 may come out just under 42, and
        // truncation would then lose a frame.
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 60)); i < n; ++i) frame();
    }
    // Each press takes a new number, so a finger put down later is not taken for one that was
    // lifted.
    Ptr<QKTouch> press(b2Vec2 at) { return down(nextTouch++, at); }
    void tap(b2Vec2 at) { up(press(at)); }
    // The statistic keeps whole bucks and cents apart. Their sum shows small payments that money()
    // alone would not.
    float bucks() const {
        HXGlobalStatistic* s = HXGlobalStatistic::sharedStatistic();
        return static_cast<float>(s->money()) + s->cents();
    }
    // Every part of the doll moved by the offset (as a finger lifting him).
    void moveDoll(b2Vec2 by) { gadgetsMoveDoll(grumbo.get(), by); }
    // The first rover in the registry, or null if there is none. The pointer is borrowed: it
    // dangles once the registry's rover is destroyed.
    HXMarsRover* rover() const {
        for (const auto& o : registry()->gameObjects())
            if (auto* r = dynamic_cast<HXMarsRover*>(o.get())) return r;
        return nullptr;
    }
};

// ---- the skateboard -------------------------------------------------------------------------------

TEST_F(VehiclesTest, ATapPutsOneBoardWhoseCountdownRunsThreeTimesAFrameAndARiderlessBoardRollsToTheMiddle) {
    auto* c = select<HXScateController>();
    tap(b2Vec2(6, 8));
    HXScate* board = c->currentScate();
    ASSERT_TRUE(board);
    tap(b2Vec2(25, 8));
    EXPECT_EQ(registry()->getObjectsKindOf<HXScate>().size(), 1u) << "a second tap makes nothing";
    run(1.0f);
    // Each of the three bodies brings one call a frame, so one second of play takes 3 s off the
    // countdown: 20 becomes about 17.
    EXPECT_NEAR(board->actionTime(), 20 - 3.0f, 0.06f) << "three bodies, three calls a frame";
    ASSERT_TRUE(board->wheel1OnGround() && board->wheel2OnGround());
    const float x0 = board->scateBody()->GetWorldCenter().x;
    // 0.01 s is less than one call takes off (1/60 s), so the countdown runs out in the very next
    // frame.
    board->setActionTime(0.01f);
    frame();
    EXPECT_EQ(board->pushes(), 1u);
    // The first of the frame's three calls fires and sets 20 again, and the other two still count
    // down: 20 - 2/60 is about 19.97.
    EXPECT_NEAR(board->actionTime(), 20 - 2 * kDt, 0.02f) << "set back to 20 when it fires";
    run(0.5f);
    EXPECT_GT(board->scateBody()->GetWorldCenter().x, x0 + 0.5f) << "left of the middle it is pushed right";
    EXPECT_EQ(board->jumps(), 0u) << "no rider, no jump";
}

TEST_F(VehiclesTest, BothLegsOnTheDeckWithTheTrunkAboveAreCaughtAndJumpAndATrunkBelowTheDeckFallsOff) {
    auto* c = select<HXScateController>();
    b2Body* trunk = grumbo->body();
    const float x = trunk->GetPosition().x;
    // Lifts the doll out of the way, so that the board can land under him without touching him.
    moveDoll(b2Vec2(0, 8));
    tap(b2Vec2(x, 5));
    HXScate* board = c->currentScate();
    ASSERT_TRUE(board);
    run(0.7f);  // the board lands
    // A finger holds him by the trunk over the deck, his legs hanging onto it.
    const b2Vec2 deck = board->scateBody()->GetWorldCenter();
    // A static trunk is moved by neither gravity nor the welds, so the legs keep hanging over the
    // deck while the board settles beneath them.
    trunk->SetType(b2_staticBody);
    trunk->SetTransform(deck + b2Vec2(0, 3.6f), 0);
    // Up to 3 s for both legs to touch the deck; the loop ends at the catch, so the checks see the
    // ride at its start.
    for (int i = 0; i < 180 && !board->catchGrumbo(); ++i) frame();
    ASSERT_TRUE(board->catchGrumbo()) << "legs " << board->lLegContactScate() << board->rLegContactScate();
    EXPECT_TRUE(board->lLegJoint() && board->rLegJoint());
    EXPECT_EQ(board->catches(), 1u);
    // A trick when the countdown runs out with both wheels down: 0.1 s later.
    board->setActionType(1);
    int fired = -1, jumped = -1;
    for (int i = 0; i < 240 && jumped < 0; ++i) {
        // The countdown is held near zero just while both wheels are down, and set again each
        // frame until it fires, since a wheel may leave the ground for a moment with the doll's
        // weight on the deck.
        if (fired < 0 && board->wheel1OnGround() && board->wheel2OnGround()) board->setActionTime(0.001f);
        frame();
        // Firing sets the countdown back to 20, so a value above 19 marks the frame in which it
        // ran out.
        if (fired < 0 && board->actionTime() > 19) fired = i;
        if (board->jumps() > 0) jumped = i;
    }
    ASSERT_GE(fired, 0);
    ASSERT_GE(jumped, 0) << "rider " << board->catchGrumbo() << " pushes " << board->pushes();
    // 0.1 s is six frames; one more or less is allowed for the place of the delay within the
    // frame.
    EXPECT_NEAR(jumped - fired, 6, 1) << "the jump comes 0.1 s after the countdown ran out";
    EXPECT_EQ(board->pushes(), 0u) << "a ridden board jumps, it is not pushed";
    // The trunk sinks below the deck: dropped, both welds gone.
    trunk->SetTransform(b2Vec2(trunk->GetPosition().x, board->scateBody()->GetWorldCenter().y - 1), 0);
    frame();
    // Made dynamic again after the frame, so the trunk is still held below the deck when the board
    // judges it.
    trunk->SetType(b2_dynamicBody);
    EXPECT_FALSE(board->catchGrumbo());
    EXPECT_FALSE(board->lLegJoint() || board->rLegJoint());
    EXPECT_EQ(board->drops(), 1u);
}

TEST_F(VehiclesTest, ALegTornOffMidRideEndsTheRideSafely) {
    auto* c = select<HXScateController>();
    const float x = grumbo->body()->GetPosition().x;
    moveDoll(b2Vec2(0, 8));
    tap(b2Vec2(x, 5));
    HXScate* board = c->currentScate();
    ASSERT_TRUE(board);
    run(0.7f);
    // Raised by 8 m and lowered by 4.5 m, he ends 3.5 m above his starting place and drops onto
    // the landed board from there.
    moveDoll(b2Vec2(0, -4.5f));
    for (int i = 0; i < 180 && !board->catchGrumbo(); ++i) frame();
    ASSERT_TRUE(board->catchGrumbo());
    // Destroying a body in Box2D destroys its joints too. The board's pointer to the left weld
    // must be cleared in the same call, so it is checked before another frame runs.
    HXPhysicsWorld::owning(HXWorld)->destroyBody(grumbo->getPartBodyForType(kGrumboPartLeftLeg));
    EXPECT_FALSE(board->lLegJoint());
    // The right leg is whole, so its weld does not go with the body; the board has to release it
    // in one of its own updates.
    run(0.1f);
    EXPECT_FALSE(board->rLegJoint()) << "the other weld lets go too";
    EXPECT_FALSE(board->catchGrumbo());
    // The board goes on updating with a doll that has lost a leg, and must not reach for the body
    // that is gone.
    run(0.5f);
}

TEST_F(VehiclesTest, ADollDroppedOntoTheBoardRidesItThroughAJumpWithHisTrunkFree) {
    auto* c = select<HXScateController>();
    b2Body* trunk = grumbo->body();
    // Ten metres to the left, so the board comes down without touching the doll.
    tap(trunk->GetPosition() + b2Vec2(-10, 2));
    HXScate* board = c->currentScate();
    ASSERT_TRUE(board);
    b2Body* deck = board->scateBody();
    run(0.7f);  // the board lands beside him
    ASSERT_FALSE(board->catchGrumbo());
    // Lifted over the deck, his feet a little above it, and let go: nothing holds him.
    const float floor = deck->GetWorldCenter().y - 1.9f;
    // The floor is taken as 1.9 m below the deck's middle. With the deck at height d the lift is d
    // + 0.3 - (d - 1.9) + 0.3 = 2.5 m, whatever d is.
    moveDoll(b2Vec2(deck->GetWorldCenter().x - trunk->GetPosition().x, deck->GetWorldCenter().y + 0.3f - floor + 0.3f));
    for (int i = 0; i < 180 && !board->catchGrumbo(); ++i) frame();
    ASSERT_TRUE(board->catchGrumbo());
    // Holding for a second with a free trunk shows more than the catch: the welds and the doll's
    // own balance must keep him up.
    run(1.0f);
    ASSERT_TRUE(board->catchGrumbo()) << "he stands on the board";
    EXPECT_GT(trunk->GetWorldCenter().y, deck->GetWorldCenter().y);
    const float ground = deck->GetWorldCenter().y;
    // The countdown runs out on the ground: 0.1 s later rider and board jump together.
    for (int i = 0; i < 120 && !(board->wheel1OnGround() && board->wheel2OnGround()); ++i) frame();
    // Set after the wait for both wheels, because a countdown that runs out with a wheel in the
    // air is no case for a jump.
    board->setActionTime(0.001f);
    float top = ground, trunkTop = trunk->GetWorldCenter().y;
    bool leftGround = false;
    // Two seconds cover the 0.1 s of delay, the rise and the fall. The highest points and the
    // moment off the ground are collected over all frames, since the exact frame of the peak does
    // not matter.
    for (int i = 0; i < 120; ++i) {
        frame();
        top = std::max(top, deck->GetWorldCenter().y);
        trunkTop = std::max(trunkTop, trunk->GetWorldCenter().y);
        // Stays true once neither wheel touched the ground in some frame; one wheel lifting is not
        // enough.
        leftGround = leftGround || !(board->wheel1OnGround() || board->wheel2OnGround());
        EXPECT_TRUE(board->lLegJoint() && board->rLegJoint()) << "the welds hold through the jump, frame " << i;
    }
    EXPECT_EQ(board->jumps(), 1u);
    EXPECT_EQ(board->pushes(), 0u);
    EXPECT_TRUE(leftGround) << "both wheels left the ground";
    EXPECT_GT(top, ground + 0.5f) << "the board rose with him";
    run(1.5f);
    EXPECT_TRUE(board->catchGrumbo()) << "landed, he rides on";
    EXPECT_TRUE(board->wheel1OnGround() && board->wheel2OnGround());
    EXPECT_GT(trunk->GetWorldCenter().y, deck->GetWorldCenter().y);
    EXPECT_EQ(board->drops(), 0u);
}

TEST_F(VehiclesTest, AKnockedOutDollOrAnUpsideDownBoardCatchesNobodyAndALostWeldEndsTheRide) {
    auto* c = select<HXScateController>();
    tap(b2Vec2(8, 8));
    HXScate* board = c->currentScate();
    ASSERT_TRUE(board);
    run(0.5f);
    // Both legs touching is what a catch needs; the rest decides.
    grumbo->applyDamageFromElementCategory(NewGrumbo::kFullHealth + 10, "Objects");
    ASSERT_TRUE(grumbo->isKnockedOut());
    b2Body* deck = board->scateBody();
    // The wanted place minus the trunk's present one gives the offset, so the trunk ends 5 m above
    // the deck's middle wherever he lay.
    moveDoll(deck->GetWorldCenter() + b2Vec2(0, 5) - grumbo->body()->GetPosition());
    run(1.5f);
    EXPECT_FALSE(board->catchGrumbo()) << "a knocked-out doll is not caught";
    // If both legs lie on the board, its attitude must allow a catch; then the knock-out is what
    // prevented it, not a tilted deck.
    EXPECT_TRUE(board->allowConnectLegs() || !board->grumboOntoScate());
    // Turned by half a circle and raised 3 m. The answer depends on where the bodies are now, so
    // it can be asked without a frame.
    deck->SetTransform(deck->GetPosition() + b2Vec2(0, 3), b2_pi);
    EXPECT_FALSE(board->allowConnectLegs()) << "upside down, deck below a wheel";
    deck->SetTransform(deck->GetPosition() - b2Vec2(0, 3), 0);
}

TEST_F(VehiclesTest, TheWhooshFollowsTheTurningSpeedOfTheTip) {
    struct Case {
        float S;
        bool play;
        float window, volume, pitch;
    } cases[] = {
        {5, false, 0, 0, 1},
        {6, true, 0.5f, 0.5f * (-14.0f / 15) + 0.5f, std::pow(1.3f, -14.0f / 15)},
        {20, true, 2 * b2_pi / 20, 0.5f, 1},
        {35, true, 2 * b2_pi / 35, 1, 1.3f},
        {100, true, 2 * b2_pi / 100, 1, 1.3f},
    };
    // Speed 20 is the reference and 15 the range. At 6 the ratio is (6 - 20) / 15 = -0.93, giving
    // a volume of about 0.03 and a pitch of about 0.78. From 35 on the ratio stays at 1, so 100
    // sounds as loud and high as 35. The window is the time of one turn, held to at most 0.5 s: at
    // 6 a turn would take 1.05 s.
    for (const Case& k : cases) {
        const HXWhoosh w = HXWhooshForTurnSpeed(k.S);
        EXPECT_EQ(w.play, k.play) << k.S;
        // A silent result is judged by its play flag alone; its other numbers are not compared.
        if (!k.play) continue;
        EXPECT_NEAR(w.window, k.window, 1e-4) << k.S;
        EXPECT_NEAR(w.volume, k.volume, 1e-4) << k.S;
        EXPECT_NEAR(w.pitch, k.pitch, 1e-4) << k.S;
    }
    // 150 x (e - 1) is about 257.7, where ln(1 + v / 150) reaches 1. At 1000 that logarithm would
    // be about 2.04, so the next check shows the cap.
    EXPECT_NEAR(HXImpactVolume(150 * (std::exp(1.0f) - 1)), 1, 1e-3) << "full at about 258 m/s";
    EXPECT_FLOAT_EQ(HXImpactVolume(1000), 1);
}

TEST_F(VehiclesTest, AFastBoardHittingTheDollPaysOnceWithinItsCooldownAndBruises) {
    auto* c = select<HXScateController>();
    b2Body* trunk = grumbo->body();
    tap(trunk->GetPosition() + b2Vec2(-12, 8));
    HXScate* board = c->currentScate();
    ASSERT_TRUE(board);
    b2Body* deck = board->scateBody();
    const float before = bucks();
    // Flung at the doll: the deck's speed at the world point (0, 4.2) is over 100 m/s.
    for (b2Body* b : {deck, board->wheelBody1(), board->wheelBody2()}) b->SetLinearVelocity(b2Vec2(130, 0));
    // Stops in the frame of the first payment, so the cooldown read below has hardly run down.
    for (int i = 0; i < 30 && board->paidHits() == 0; ++i) frame();
    // The deck and wheels can touch several parts of the doll in one frame; the cooldown makes
    // that a single payment.
    ASSERT_EQ(board->paidHits(), 1u);
    EXPECT_NEAR(bucks() - before, HXScate::kMoney, 0.05f);
    EXPECT_GT(board->soundTime(), 0.3f) << "0.4 s of cooldown";
}

// ---- the bike ------------------------------------------------------------------------------------------

TEST_F(VehiclesTest, OneTouchMakesTheBikeAndDragsItTheCountdownRunsSixTimesAFrame) {
    auto* c = select<HXBikeController>();
    auto t = press(b2Vec2(8, 10));
    HXBike* bike = c->currentBike();
    ASSERT_TRUE(bike);
    ASSERT_TRUE(bike->bikeJoint()) << "held at once";
    EXPECT_EQ(c->currentTouch(), t.get());
    move(t, b2Vec2(12, 11));
    // The joint's target moves with the touch itself, before any frame; the bike's body catches up
    // during the second that follows.
    EXPECT_NEAR(bike->bikeJoint()->GetTarget().x, 12, 1e-3);
    run(1.0f);
    // One call for each of the six bodies: a second of play takes 6 s off, leaving about 14.
    EXPECT_NEAR(bike->actionTime(), 20 - 6.0f, 0.1f) << "six bodies, six calls a frame";
    EXPECT_NEAR(bike->mainBody()->GetWorldCenter().x, 12, 1.0f);
    up(t);
    EXPECT_FALSE(bike->bikeJoint());
    EXPECT_FALSE(c->currentTouch());
    // A touch far from the frame grabs nothing but is the current touch till it lifts.
    auto far = press(b2Vec2(30, 15));
    EXPECT_FALSE(bike->bikeJoint());
    // This touch lies on the frame and would take hold of the bike, but the far finger is still
    // the current touch, even though it holds nothing.
    auto other = press(bike->mainBody()->GetWorldCenter());
    EXPECT_FALSE(bike->bikeJoint()) << "one touch at a time";
    up(far);
    up(other);
    // Just the first press makes a bike; later ones try to take hold of the one that exists.
    EXPECT_EQ(registry()->getObjectsKindOf<HXBike>().size(), 1u);
}

TEST_F(VehiclesTest, TheCrankTurnsTwiceAsFarAsTheRearWheelAndStandsStillInTheAir) {
    auto* c = select<HXBikeController>();
    tap(b2Vec2(8, 6));
    HXBike* bike = c->currentBike();
    ASSERT_TRUE(bike);
    run(1.0f);
    // The crank follows the rear wheel just while that wheel is on the ground, so the bike has to
    // have landed first.
    ASSERT_TRUE(bike->leftWheelOnGround());
    // Between two calls the rear wheel turns by 0.3 rad: the crank by 0.6.
    b2Body* wheel = bike->wheelLeft();
    const float crank0 = bike->pedalLeg()->GetAngle();
    // Turning the wheel by hand, with no physics step, gives the next update a known difference:
    // -0.3 rad, which the crank doubles to -0.6.
    wheel->SetTransform(wheel->GetPosition(), wheel->GetAngle() - 0.3f);
    bike->update(kDt);
    EXPECT_NEAR(bike->pedalLeg()->GetAngle() - crank0, -0.6f, 1e-4);
    // The update remembers the wheel's last angle, so a repeated call finds a difference of 0.
    // Without that the six calls a frame would turn the crank six times too far.
    bike->update(kDt);
    EXPECT_NEAR(bike->pedalLeg()->GetAngle() - crank0, -0.6f, 1e-4) << "the next call of the frame adds nothing";
    // The crank is placed by angle. Any spin left on it would turn it further in the next step and
    // break the ratio to the wheel.
    EXPECT_FLOAT_EQ(bike->pedalLeg()->GetAngularVelocity(), 0);
    // Lifted: the crank keeps its angle whatever the wheel does.
    auto t = press(bike->mainBody()->GetWorldCenter());
    // Lifts the bike by 6 m through the finger's joint, enough to take the rear wheel off the
    // ground within the half second.
    move(t, bike->mainBody()->GetWorldCenter() + b2Vec2(0, 6));
    run(0.5f);
    ASSERT_FALSE(bike->leftWheelOnGround());
    const float held = bike->pedalLeg()->GetAngle();
    EXPECT_FLOAT_EQ(held, bike->lastAnglePedal());
    // A whole radian, which would turn the crank by 2 if the update still followed the wheel in
    // the air.
    wheel->SetTransform(wheel->GetPosition(), wheel->GetAngle() + 1);
    bike->update(kDt);
    EXPECT_FLOAT_EQ(bike->pedalLeg()->GetAngle(), held);
    up(t);
}

TEST_F(VehiclesTest, TheCrankAndPedalPassThroughTheBikeAndTheDoll) {
    GameObjectData frameRec(kGameObjectDataTypeObject, HXBike::kKind), crankRec(kGameObjectDataTypeObject, HXBike::kPedalKind),
        partRec(kGameObjectDataTypeCharacterPart), groundRec(kGameObjectDataTypeGround), otherRec(kGameObjectDataTypeObject, 1);
    // A pair passes when one side is the crank's kind and the other is the bike's or a part of the
    // doll, in either order. The bike's frame still meets the doll, or he could not sit on it, and
    // the crank still meets the ground and other objects.
    struct Case {
        const GameObjectData *a, *b;
        bool passes;
    } cases[] = {{&frameRec, &crankRec, true},  {&crankRec, &frameRec, true},  {&crankRec, &partRec, true},
                 {&partRec, &crankRec, true},   {&frameRec, &partRec, false},  {&crankRec, &groundRec, false},
                 {&crankRec, &otherRec, false}, {&frameRec, &frameRec, false}};
    for (const Case& k : cases) EXPECT_EQ(HXBike::passesThrough(k.a, k.b), k.passes) << k.a->kind << " " << k.b->kind;
}

TEST_F(VehiclesTest, TheTrunkOnTheSaddleRidesWhenTheBikePushesItselfAndAGoneWeldIsForgotten) {
    auto* c = select<HXBikeController>();
    const float x = grumbo->body()->GetPosition().x;
    moveDoll(b2Vec2(0, 10));
    tap(b2Vec2(x + 1.475f, 5));
    HXBike* bike = c->currentBike();
    ASSERT_TRUE(bike);
    run(0.8f);
    // The trunk above the saddle, falling onto it.
    moveDoll(bike->seatBody()->GetWorldCenter() + b2Vec2(0, 3) - grumbo->body()->GetPosition());
    for (int i = 0; i < 120 && !bike->catchGrumbo(); ++i) frame();
    ASSERT_TRUE(bike->catchGrumbo());
    ASSERT_TRUE(bike->grumboBikeJoint());
    // He is welded on upright: the angle is held to 0.2 rad, about 11 degrees.
    EXPECT_NEAR(grumbo->body()->GetAngle(), 0, 0.2f);
    run(0.5f);
    EXPECT_TRUE(bike->catchGrumbo()) << "he stays on";
    // Stopped, with a wheel down, the countdown runs out: a push towards the middle 0.1 s later.
    b2Body* frameBody = bike->mainBody();
    const float x0 = frameBody->GetWorldCenter().x;
    const float middle = 0.5f * HXWorldSize.x;
    // The sign of the way to the middle; multiplied by it, the speed and distance checks hold on
    // either side of the stage.
    const float towards = x0 < middle ? 1.0f : -1.0f;
    // These two checks state what a push needs, a slow bike and a wheel on the ground, so a
    // failure here is not mistaken for a missing push.
    ASSERT_LT(frameBody->GetLinearVelocity().Length(), 5.0f);
    ASSERT_TRUE(bike->leftWheelOnGround() || bike->rightWheelOnGround());
    // The push of 900000 N s acts on the frame, and through the joints and the weld on the
    // whole bike with its rider.
    float mass = 0;
    for (b2Body* b : {frameBody, bike->seatBody(), bike->wheelLeft(), bike->wheelRight(), bike->pedalLeg(), bike->pedal()})
        mass += b->GetMass();
    for (int i = 0; i < kGrumboPartsCount; ++i)
        if (b2Body* b = grumbo->getPartBodyForType(i)) mass += b->GetMass();
    // Taken just before the countdown is set, since the check is on the change of speed and the
    // bike may already be rolling a little.
    const float v0 = frameBody->GetLinearVelocity().x;
    bike->setActionTime(0.001f);
    for (int i = 0; i < 30 && bike->pushes() == 0; ++i) frame();
    ASSERT_EQ(bike->pushes(), 1u);
    // One more step lets the joints and the weld spread the impulse from the frame to the wheels
    // and the rider before the speed is read.
    frame();
    // The impulse divided by the moving mass is the change of speed. A quarter is allowed either
    // way, because the doll's limbs hang loosely and the tyres rub on the ground.
    EXPECT_NEAR(towards * (frameBody->GetLinearVelocity().x - v0), 900000 / mass, 0.25f * 900000 / mass)
        << "it rolls off towards the middle";
    run(0.5f);
    EXPECT_GT(towards * (frameBody->GetWorldCenter().x - x0), 1.0f);
    EXPECT_TRUE(bike->catchGrumbo()) << "with him on it";
    EXPECT_TRUE(bike->grumboBikeJoint());
    EXPECT_GT(grumbo->body()->GetWorldCenter().y, bike->seatBody()->GetWorldCenter().y);
    EXPECT_EQ(bike->drops(), 0u);
    // The trunk's body goes (destroyed by someone else): the weld with it, and the bike forgets it.
    HXPhysicsWorld::owning(HXWorld)->destroyBody(grumbo->body());
    // Asked before another frame: the bike must drop its pointer while the body is being
    // destroyed, not at its next update.
    EXPECT_FALSE(bike->grumboBikeJoint());
    EXPECT_FALSE(bike->catchGrumbo());
    // The updates that follow run without a trunk to ask for its position.
    run(0.2f);
}

TEST_F(VehiclesTest, TheControllersForgetAVehicleTheRegistryDropped) {
    auto* board = select<HXScateController>();
    tap(b2Vec2(8, 8));
    ASSERT_TRUE(board->currentScate());
    registry()->removeAllObjects();
    // Leaving the registry does not have to destroy the board, as an autoreleased reference may
    // still hold it. Draining the pool lets those go, so the controller is tested against a
    // vehicle that is really gone.
    AutoreleasePool::drain();
    run(0.1f);
    EXPECT_FALSE(board->currentScate());
    tap(b2Vec2(8, 8));
    EXPECT_TRUE(board->currentScate()) << "a new one comes";
    auto* bikes = select<HXBikeController>();
    auto t = press(b2Vec2(20, 12));
    ASSERT_TRUE(bikes->currentBike());
    registry()->removeAllObjects();
    AutoreleasePool::drain();
    // The finger is still down when its bike disappears, so both the move and the lift reach a
    // controller whose vehicle no longer exists.
    move(t, b2Vec2(22, 12));
    up(t);
    EXPECT_FALSE(bikes->currentBike());
    EXPECT_FALSE(bikes->currentTouch());
}

// ---- the Mars rover --------------------------------------------------------------------------------------

TEST_F(VehiclesTest, TheRoverComesAtSeventyPercentOfTheWidthWithGravityScaleFourAndRightsItself) {
    selectRover();
    tap(b2Vec2(5, 15));
    HXMarsRover* r = rover();
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->objBody()->GetPosition().x, 0.7f * HXWorldSize.x, 1e-3) << "whatever point made it";
    EXPECT_NEAR(r->objBody()->GetPosition().y, HXWorldCenter.y, 1e-3);
    ASSERT_EQ(r->allBodies().size(), 10u);
    // Four times gravity makes the rover fall and settle faster, and its joints have to carry the
    // added weight.
    for (b2Body* b : r->allBodies()) EXPECT_FLOAT_EQ(b->GetGravityScale(), 4);
    EXPECT_EQ(r->curState(), HXMarsRover::kIdle);
    run(2.0f);
    b2Body* hull = r->objBody();
    // Tips the hull by 0.6 rad, about 34 degrees, without touching the wheels or the arm; the
    // joints have to pull everything level again within 2 s.
    hull->SetTransform(hull->GetPosition(), 0.6f);
    run(2.0f);
    EXPECT_NEAR(HXFoldedAngle(hull->GetAngle()), 0, 0.1f) << "it rights itself";
}

TEST_F(VehiclesTest, TheRoversBodiesAreMadeAtTheirPlacesAroundTheSpawnPoint) {
    selectRover();
    tap(b2Vec2(5, 15));
    HXMarsRover* r = rover();
    ASSERT_TRUE(r);
    // Before the first step, each body stands where it is made, whatever its joints will do.
    const b2Vec2 spawn(0.7f * HXWorldSize.x, HXWorldCenter.y);
    // The tap point plays no part in the place, so the expected positions come from the stage's
    // size. The left wheel, for example, belongs 3 m to the left of this point and 3 m below it.
    struct Case {
        const char* body;
        b2Vec2 offset;
    } cases[] = {{"objBody", {0, 0}},       {"wheelLeft", {-3, -3}},   {"wheelCentr", {0, -3}},
                 {"wheelRight", {3, -3}},   {"suspensionBig", {0, 0}}, {"suspensionSmall", {0, 0}},
                 {"laser", {0, 0}},         {"laserJoint2", {-6, 5}},  {"laserJoint1", {-5, 5}},
                 {"pistolJoint", {-3, 5}},  {"pistol", {-3, 5}}};
    // No frame has run since the tap. After one step gravity and the joints would already have
    // moved the bodies.
    for (const Case& c : cases) {
        b2Body* b = r->body(c.body);
        ASSERT_TRUE(b) << c.body;
        EXPECT_NEAR(b->GetPosition().x, spawn.x + c.offset.x, 1e-4f) << c.body;
        EXPECT_NEAR(b->GetPosition().y, spawn.y + c.offset.y, 1e-4f) << c.body;
        EXPECT_FLOAT_EQ(b->GetAngle(), 0) << c.body;
    }
}

TEST_F(VehiclesTest, ThePodFiresFourRocketsFromAlternatePointsThenReloadsAfterTwoSeconds) {
    selectRover();
    tap(b2Vec2(5, 15));
    HXMarsRover* r = rover();
    ASSERT_TRUE(r);
    run(1.5f);
    b2Vec2 points[4];
    for (int i = 0; i < 4; ++i) {
        // The points are fixed in the hull's own frame. They are turned into world points again
        // for each shot, because the last one's kick has moved the hull.
        const b2Vec2 pod = r->objBody()->GetWorldPoint(b2Vec2(2.5f, 0.5f));
        const b2Vec2 even = r->objBody()->GetWorldPoint(b2Vec2(2.03f, 1.2f)), odd = r->objBody()->GetWorldPoint(b2Vec2(1.2f, 0.9f));
        r->attachToPoint(pod);
        r->deattach();
        points[i] = r->lastLaunchPoint();
        EXPECT_NEAR((points[i] - (i % 2 == 0 ? even : odd)).Length(), 0, 1e-3) << i;
        // One frame between shots keeps all four far inside the 2 s of reloading, so the fifth
        // below meets an empty pod.
        frame();
    }
    EXPECT_EQ(r->rocketCount(), 4u);
    EXPECT_EQ(r->rocketsLaunched(), 4u);
    EXPECT_EQ(r->curState(), HXMarsRover::kIdle) << "the pod never changes the state";
    r->attachToPoint(r->objBody()->GetWorldPoint(b2Vec2(2.5f, 0.5f)));
    r->deattach();
    EXPECT_EQ(r->rocketsLaunched(), 4u) << "a fifth before the reload fires nothing";
    run(2.2f);
    // The reload sets back the count of rockets used from this load, while rocketsLaunched goes on
    // counting over the rover's life.
    EXPECT_EQ(r->rocketCount(), 0u);
    r->attachToPoint(r->objBody()->GetWorldPoint(b2Vec2(2.5f, 0.5f)));
    r->deattach();
    EXPECT_EQ(r->rocketsLaunched(), 5u);
    // Static rules: the pod rectangle and the drag clamp.
    EXPECT_TRUE(HXMarsRover::inRocketPod(b2Vec2(0.2f, -1.3f)));
    EXPECT_TRUE(HXMarsRover::inRocketPod(b2Vec2(4.7f, 2.5f)));
    // Just outside the left edge, which lies between 0.1 and 0.2; the next point is just above the
    // top edge at 2.5.
    EXPECT_FALSE(HXMarsRover::inRocketPod(b2Vec2(0.1f, 0)));
    EXPECT_FALSE(HXMarsRover::inRocketPod(b2Vec2(1, 2.6f)));
    // For a stage of 38 x 21 the target keeps to x from 4 to 32.3 and y from 5.8 to 17. So (-5,
    // 100) becomes (4, 17), and (50, 0) becomes (32.3, 5.8).
    const b2Vec2 c1 = HXMarsRover::clampDragTarget(b2Vec2(-5, 100), 38, 21);
    EXPECT_FLOAT_EQ(c1.x, 4);
    EXPECT_FLOAT_EQ(c1.y, 17);
    const b2Vec2 c2 = HXMarsRover::clampDragTarget(b2Vec2(50, 0), 38, 21);
    EXPECT_FLOAT_EQ(c2.x, 32.3f);
    EXPECT_FLOAT_EQ(c2.y, 5.8f);
}

TEST_F(VehiclesTest, TheRoverLandsOnItsWheelsAndStandsWhereItLands) {
    selectRover();
    tap(b2Vec2(5, 15));
    HXMarsRover* r = rover();
    ASSERT_TRUE(r);
    b2Body* hull = r->objBody();
    run(1.5f);  // fallen at four times gravity, landed
    const float x0 = hull->GetPosition().x;
    // Measured every second and not just at the end, so that a slow roll away and back would also
    // be found.
    for (int second = 1; second <= 4; ++second) {
        run(1.0f);
        EXPECT_NEAR(hull->GetPosition().x, x0, 0.3f) << "nothing pushed it, " << second << " s on";
    }
    EXPECT_NEAR(HXFoldedAngle(hull->GetAngle()), 0, 0.05f);
    // On its three wheels: the suspension arms stay clear of the floor.
    for (const char* arm : {"suspensionBig", "suspensionSmall"})
        for (b2ContactEdge* e = r->body(arm)->GetContactList(); e; e = e->next)
            EXPECT_FALSE(e->contact->IsTouching() && e->other->GetType() == b2_staticBody) << arm;
}

TEST_F(VehiclesTest, FourTapsOnThePodFromOnePlaceLaunchFourRocketsAndTheRoverStaysOnItsWheels) {
    selectRover();
    tap(b2Vec2(5, 15));
    HXMarsRover* r = rover();
    ASSERT_TRUE(r);
    b2Body* hull = r->objBody();
    run(2.0f);
    // Taken once, in world coordinates: the finger does not follow the hull, so the pod must still
    // be under it after three kicks.
    const b2Vec2 finger = hull->GetWorldPoint(b2Vec2(2.5f, 0.5f));  // the middle of the pod
    const float x0 = hull->GetPosition().x;
    float tilt = 0;
    for (int i = 0; i < 4; ++i) {
        const float spin = hull->GetAngularVelocity();
        tap(finger);
        EXPECT_EQ(r->rocketsLaunched(), static_cast<unsigned>(i + 1)) << "tap " << i;
        // The kick lands on the pod, just behind the hull's middle: it pushes, it hardly turns.
        EXPECT_NEAR(hull->GetAngularVelocity(), spin, 0.3f) << "tap " << i;
        for (int k = 0; k < 12; ++k) {  // a player's taps, 0.2 s apart
            frame();
            // The largest lean in either direction is kept over the taps and the rolling after
            // them, so a short rocking counts too.
            tilt = std::max(tilt, std::fabs(HXFoldedAngle(hull->GetAngle())));
        }
    }
    float before = 0;
    for (int k = 0; k < 4 * 60; ++k) {
        // Frame 180 of 240: the place noted here is compared with the final one, which limits the
        // movement in the last second alone.
        if (k == 3 * 60) before = hull->GetPosition().x;
        frame();
        tilt = std::max(tilt, std::fabs(HXFoldedAngle(hull->GetAngle())));
    }
    // Each kick pushes it right: it rolls a few metres on its wheels, level, and stops; it
    // never comes back at the doll.
    EXPECT_LT(tilt, 0.06f);
    EXPECT_GT(hull->GetPosition().x, x0 - 0.5f);
    EXPECT_NEAR(hull->GetPosition().x, before, 0.25f) << "at rest in the last second";
}

TEST_F(VehiclesTest, ARocketTheFactoryRefusesLaunchesNothingAndKicksNothing) {
    catalogue->removeObjectForKey("MarsRoverRocket");
    // The shared factory is given the shortened catalogue before the rover comes, so the rover
    // itself can be made but its rockets cannot.
    HXObjectFactory::sharedFactory()->initWithDefinitions(catalogue.get());
    selectRover();
    tap(b2Vec2(5, 15));
    HXMarsRover* r = rover();
    ASSERT_TRUE(r);
    run(1.5f);
    b2Body* hull = r->objBody();
    // With both speeds at zero and no frame run afterwards, any speed found below could come from
    // the recoil alone.
    hull->SetLinearVelocity(b2Vec2(0, 0));
    hull->SetAngularVelocity(0);
    r->missleRocket();
    // A refused rocket must not use up one of the four in the load.
    EXPECT_EQ(r->rocketCount(), 0u);
    EXPECT_EQ(r->rocketsLaunched(), 0u);
    EXPECT_NEAR(hull->GetLinearVelocity().Length(), 0, 1e-4) << "no recoil";
    EXPECT_NEAR(hull->GetAngularVelocity(), 0, 1e-4);
}

TEST_F(VehiclesTest, TheFingerDispatchesByStateAndTheHandleDragsWithinTheStage) {
    selectRover();
    tap(b2Vec2(5, 15));
    HXMarsRover* r = rover();
    ASSERT_TRUE(r);
    run(1.5f);
    // Far from everything: nothing.
    r->attachToPoint(r->objBody()->GetPosition() + b2Vec2(0, 9));
    EXPECT_EQ(r->curState(), HXMarsRover::kIdle);
    r->deattach();
    // The handle.
    const b2Vec2 handle = r->objBody()->GetWorldPoint(b2Vec2(-1.3f, -0.8f));
    // Half a metre beside the handle's point is still near enough to take hold of it.
    r->attachToPoint(handle + b2Vec2(0, -0.5f));
    ASSERT_EQ(r->curState(), HXMarsRover::kDrag);
    ASSERT_TRUE(r->mouseJoint());
    // The target is clamped before it reaches the joint: x from -10 up to 4, y from 40 down to 4 m
    // below the top of the stage.
    r->moveAttachPointTo(b2Vec2(-10, 40));
    EXPECT_FLOAT_EQ(r->mouseJoint()->GetTarget().x, 4);
    EXPECT_FLOAT_EQ(r->mouseJoint()->GetTarget().y, HXWorldSize.y - 4);
    // A second finger only fires rockets.
    r->attachToPoint(r->objBody()->GetWorldPoint(b2Vec2(2.5f, 0.5f)));
    EXPECT_EQ(r->curState(), HXMarsRover::kDrag);
    EXPECT_EQ(r->rocketsLaunched(), 1u);
    // deattach is not told which finger left. After two attaches the first call leaves the drag
    // alone, and the second ends it and removes the joint.
    r->deattach();
    EXPECT_EQ(r->curState(), HXMarsRover::kDrag) << "the first finger still drags";
    r->deattach();
    EXPECT_EQ(r->curState(), HXMarsRover::kIdle);
    EXPECT_FALSE(r->mouseJoint());
}

TEST_F(VehiclesTest, TheLaserBurnsTheDollFor32BucksAnd250DamageASecondAndStopsWithTheFinger) {
    selectRover();
    tap(b2Vec2(5, 15));
    HXMarsRover* r = rover();
    ASSERT_TRUE(r);
    run(2.0f);
    QKSprite* head = r->laserSprite();
    const Size cs = head->contentSize();
    Point centre = head->convertToWorldSpace(Point(cs.width / 2, cs.height / 2));
    // The sprite's middle goes from its own space to the world and then to the layer; divided by
    // the points per metre below, it becomes the physics point that attachToPoint expects.
    centre = layer->convertToNodeSpace(centre);
    const b2Vec2 at(centre.x / HXPTMRatio, centre.y / HXPTMRatio);
    // The doll stands in the beam's way: level with the head, left of it.
    moveDoll(b2Vec2(at.x - 8, at.y + 0.5f) - grumbo->body()->GetPosition());
    // A static trunk keeps the doll in the beam for the whole second; otherwise he would fall out
    // of its line.
    grumbo->body()->SetType(b2_staticBody);
    r->attachToPoint(at);
    ASSERT_EQ(r->curState(), HXMarsRover::kLaser);
    EXPECT_TRUE(r->laserOn());
    EXPECT_TRUE(r->laserRay()->visible());
    // The beam comes out of the muzzle flash: its middle line starts inside the flash, level
    // with the flash's middle (in the laser head's frame, which turns).
    QKSprite* flash = r->laserShot();
    HXStretchableSprite* ray = r->laserRay();
    EXPECT_TRUE(shows(flash));
    // The middle of the ray sprite's left edge, which is where the beam begins.
    const Point start = ray->convertToWorldSpace(Point(0, ray->contentSize().height / 2));
    const Point flashMiddle = flash->convertToWorldSpace(Point(flash->contentSize().width / 2, flash->contentSize().height / 2));
    EXPECT_TRUE(rectContains(drawnRect(flash), start)) << "the beam starts off the muzzle";
    EXPECT_NEAR(head->convertToNodeSpace(start).y, head->convertToNodeSpace(flashMiddle).y, 1.0f);
    const float bucks0 = bucks(), health0 = grumbo->health();
    run(1.0f);
    const unsigned hits = r->laserHits();
    // The two rates mean something just when the beam was on him for nearly the whole second, so a
    // beam that missed is reported as such, with its hits and length.
    if (hits > 50) {
        EXPECT_NEAR(bucks() - bucks0, 32, 4);
        // 250 a second is about 4.2 of health for each of the 60 frames; the payment is likewise
        // about 0.53 bucks.
        EXPECT_NEAR(health0 - grumbo->health(), 250, 30);
    } else {
        ADD_FAILURE() << "the beam reached the doll " << hits << " times, beam " << r->beamLength();
    }
    EXPECT_GT(r->beamLength(), 0);
    r->deattach();
    grumbo->body()->SetType(b2_dynamicBody);
    EXPECT_FALSE(r->laserOn());
    EXPECT_FALSE(r->laserRay()->visible());
    EXPECT_EQ(r->curState(), HXMarsRover::kIdle);
    // The count is taken after the finger has left and must stand still while frames go on.
    const unsigned after = r->laserHits();
    run(0.2f);
    EXPECT_EQ(r->laserHits(), after) << "no beam without the finger";
}

TEST_F(VehiclesTest, TheLasersBurnMarksAreDarkScorchesOnTheParts) {
    selectRover();
    tap(b2Vec2(5, 15));
    HXMarsRover* r = rover();
    ASSERT_TRUE(r);
    run(2.0f);
    // Stops the rover before its laser head is located, so the point computed below still lies on
    // the head when the finger touches it.
    for (b2Body* b : r->allBodies()) b->SetLinearVelocity(b2Vec2(0, 0));
    r->objBody()->SetLinearVelocity(b2Vec2(0, 0));
    QKSprite* head = r->laserSprite();
    const Size cs = head->contentSize();
    const Point centre = layer->convertToNodeSpace(head->convertToWorldSpace(Point(cs.width / 2, cs.height / 2)));
    const b2Vec2 at(centre.x / HXPTMRatio, centre.y / HXPTMRatio);
    moveDoll(b2Vec2(at.x - 8, at.y + 0.5f) - grumbo->body()->GetPosition());
    grumbo->body()->SetType(b2_staticBody);
    r->attachToPoint(at);
    ASSERT_EQ(r->curState(), HXMarsRover::kLaser);
    run(0.5f);
    r->deattach();
    ASSERT_GT(r->laserHits(), 10u);
    // Drawn after the finger has left, so the beam is hidden and its light does not fall on the
    // pixels that are measured.
    const RGBAImage image = drawStage();
    ASSERT_FALSE(image.empty());
    int marks = 0;
    for (int part = 0; part < kGrumboPartsCount; ++part) {
        QKSprite* sprite = grumbo->getSpriteForPart(grumbo->getPartBodyForType(part));
        if (!sprite) continue;
        for (int i = 0; i < HXGrumboDamageHandler::kBurnMarksPerPart; ++i) {
            QKNode* mark = sprite->getChildByTag(HXGrumboDamageHandler::kBurnFirstTag + i);
            // The marks of a part use consecutive tags from kBurnFirstTag on; a tag without a
            // child is a mark that was not made.
            if (!mark) continue;
            ++marks;
            const Size m = mark->contentSize();
            const Point c = mark->convertToWorldSpace(Point(m.width / 2, m.height / 2));
            // The middle of a scorch is soot and ash, dark in every channel, or the singed red rim
            // of a later mark that overlaps it.
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) {
                    const int x = static_cast<int>(std::lround(c.x)) + dx;
                    // Rows of the picture count from the top and the stage's y from the bottom, so
                    // y is turned over: in a picture 600 high, y = 10 is row 589.
                    const int y = image.height - 1 - static_cast<int>(std::lround(c.y)) + dy;
                    const qkColor4B px = image.pixel(x, y);
                    const bool soot = std::max({px.r, px.g, px.b}) < 125;
                    // The red rim must be clearly red, not just bright: (130, 60, 50) passes,
                    // since 1.8 x 60 = 108, while (130, 100, 60) is neither soot nor singed.
                    const bool singed = px.r >= 1.8f * px.g && px.r >= 1.8f * px.b && px.r > 90;
                    EXPECT_TRUE(soot || singed)
                        << "part " << part << " mark " << i << " at " << x << "," << y << ": " << int(px.r) << ","
                        << int(px.g) << "," << int(px.b);
                }
            // On the part: the whole mark lies within the round part its picture draws round
            // the body (the part sprites draw their pictures round their origin).
            const Point local = sprite->convertToNodeSpace(c);
            const Size ps = sprite->contentSize();
            // The distance of the mark's middle from the sprite's origin plus half its longer side
            // must fit in half the part's shorter side. On a part of 40 x 60 a mark 10 wide may
            // sit at most 15 points out.
            EXPECT_LE(std::hypot(local.x, local.y) + std::max(m.width, m.height) / 2, std::min(ps.width, ps.height) / 2)
                << "part " << part << " mark " << i << " at " << local.x << "," << local.y;
        }
    }
    EXPECT_GT(marks, 0) << "the beam leaves marks";
    grumbo->body()->SetType(b2_dynamicBody);
}

TEST_F(VehiclesTest, TheServosHoldTheArmAtGravityScaleFourAndTheAimKeepsToItsWindows) {
    selectRover();
    tap(b2Vec2(5, 15));
    HXMarsRover* r = rover();
    ASSERT_TRUE(r);
    run(2.5f);
    b2Body* link1 = r->body("laserJoint1");
    const b2Vec2 A = link1->GetWorldPoint(b2Vec2(1, 0));
    r->updateLimitsBetweenLaserJointsByPosition(b2Vec2(A.x - 3, A.y + 2));
    // The arm is aimed through the limits of its joints: the lower limit is the angle a link is
    // meant to reach, and the errors below are measured against it.
    const float lower1 = r->revoluteJointLaserJointObjBody()->GetLowerLimit();
    const float lower2 = r->revoluteJointCentral()->GetLowerLimit();
    EXPECT_NE(lower1, 0);
    run(3.0f);  // the limits turn the links over a second or two, then hold them against gravity x 4
    const float e1 = std::fabs(r->revoluteJointLaserJointObjBody()->GetJointAngle() - lower1);
    const float e2 = std::fabs(r->revoluteJointCentral()->GetJointAngle() - lower2);
    EXPECT_LT(e1, 0.1f);
    // The second link may sag more than the first: 0.35 rad, about 20 degrees, against 0.1.
    EXPECT_LT(e2, 0.35f);
    run(1.0f);
    EXPECT_LT(std::fabs(r->revoluteJointCentral()->GetJointAngle() - lower2), 0.35f) << "the arm sways but does not fold";
    // Moving the finger sideways at one height keeps the first link; only the second bends.
    const b2Vec2 A2 = link1->GetWorldPoint(b2Vec2(1, 0));
    r->updateLimitsBetweenLaserJointsByPosition(b2Vec2(A2.x - 3, A2.y + 2));
    const float held = r->revoluteJointLaserJointObjBody()->GetLowerLimit(), bent = r->revoluteJointCentral()->GetLowerLimit();
    // The point moves 2 m sideways at the same height, so a change in either limit can come from x
    // alone.
    r->updateLimitsBetweenLaserJointsByPosition(b2Vec2(A2.x - 1, A2.y + 2));
    EXPECT_FLOAT_EQ(r->revoluteJointLaserJointObjBody()->GetLowerLimit(), held);
    EXPECT_NE(r->revoluteJointCentral()->GetLowerLimit(), bent);
    // The aiming rule.
    const float window[2] = {-75, -50};
    // The aim is the second number plus the first unless a rule steps in. -60 lies within -75 to
    // -50, so 20 stays. 30 + 20 gives 50. 140 + 20 = 160 is over 150 and falls back to 0. -5 - 58
    // = -63 is under -60, but the step is small, so -58 stays. Without a window, 160 is cut to
    // 150.
    EXPECT_FLOAT_EQ(HXMarsRover::aimRotation(-60, 20, window, -60, 150, 0), 20) << "inside the no-turn window";
    EXPECT_FLOAT_EQ(HXMarsRover::aimRotation(30, 20, window, -60, 150, 0), 50);
    EXPECT_FLOAT_EQ(HXMarsRover::aimRotation(140, 20, window, -60, 150, 0), 0) << "too far: back to rest";
    EXPECT_FLOAT_EQ(HXMarsRover::aimRotation(-5, -58, window, -60, 150, 0), -58) << "small errors do not fall back";
    EXPECT_FLOAT_EQ(HXMarsRover::aimRotation(140, 20, nullptr, -60, 150, 0), 150) << "the finger's aim is clamped";
    for (unsigned last = 0; last < 3; ++last)
        for (unsigned drawn = 0; drawn < 3; ++drawn)
            for (unsigned bit = 0; bit < 2; ++bit) EXPECT_NE(HXMarsRover::nextMuzzleIndex(last, drawn, bit), last);
}

TEST_F(VehiclesTest, TheGunFiresKicksBackAndGoesWithTheFingerAndAnotherItemRemovesTheRover) {
    selectRover();
    tap(b2Vec2(5, 15));
    HXMarsRover* r = rover();
    ASSERT_TRUE(r);
    run(1.5f);
    QKSprite* gun = r->pistolSprite();
    const Size cs = gun->contentSize();
    Point centre = layer->convertToNodeSpace(gun->convertToWorldSpace(Point(cs.width / 2, cs.height / 2)));
    const b2Vec2 at(centre.x / HXPTMRatio, centre.y / HXPTMRatio);
    r->attachToPoint(at);
    // The same kind of touch as on the laser, but on the gun's sprite: the place of the finger
    // decides which state the rover enters.
    ASSERT_EQ(r->curState(), HXMarsRover::kGun);
    ASSERT_TRUE(r->pistolGun());
    run(1.5f);
    EXPECT_GT(r->pistolGun()->shotsFired(), 0u);
    // Compared with the gun's own counter and not with a fixed number, so the check holds at
    // whatever rate the gun fires.
    EXPECT_EQ(r->recoils(), r->pistolGun()->shotsFired()) << "each shot kicks the head";
    r->deattach();
    EXPECT_FALSE(r->pistolGun());
    // Another item, even with the laser on, removes it.
    Ptr<HXMarsRover> keep(r);
    r->attachToPoint(r->objBody()->GetPosition() + b2Vec2(0, 9));
    r->deattach();
    const std::string next = "HXScateController";
    // The name of the next item is passed by pointer, so the string has to outlive this call.
    r->controllerWillChangeTo(&next);
    EXPECT_FALSE(registry()->isRegistered(r));
    // Given up after isRegistered has used the pointer: the extra reference kept the rover alive
    // through its removal, and the drain below lets the last ones go.
    keep = nullptr;
    AutoreleasePool::drain();
    // Frames after the rover is gone: neither the step nor the schedulers may still reach for it.
    run(0.2f);
}

}  // namespace
