// The sport balls: the baseball the doll walks under and catches, and the basketball slung
// at the hoop. Driven as the player does: touches on the layer, the frames of the game
// scene (the step, every body's object, both schedulers).
#include <gtest/gtest.h>

#include <cmath>

#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboFace.h"
#include "character/HXGrumboSpeech.h"
#include "core/HXGlobalStatistic.h"
#include "engine/QKDirector.h"
#include "items/framework/HXTrajectoryCache.h"
#include "items/gadgets/HXBaseball.h"
#include "items/gadgets/HXBaseballController.h"
#include "items/gadgets/HXBasketballBall.h"
#include "items/gadgets/HXBasketballController.h"
#include "platform/ClassRegistry.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

// Puts a ball controller on the touch layer, feeds it touches and checks the previews, balls,
// joints, pay and sounds that result. A touch goes through the layer to the controller, which aims
// a preview while the finger is down and throws on the lift; run() then carries the world forward
// frame by frame. Tests that need an exact moment place a body by hand and call update() directly,
// so that no physics step moves it first. The director's scale, the trajectory cache, the
// statistics and the registry are shared, so tests compare money before and after, and TearDown
// puts the scale back.
struct SportBallsTest : ItemsTest {
    // Holds the chosen item for the layer. The raw controller pointers in the derived fixtures
    // point at this same object, so they must not be used after deselect().
    Ptr<HXGameItemController> controller;

    // An ASSERT that fails inside a helper returns from that helper alone, so HasFatalFailure() is
    // asked after each stage; without it the next stage would run on a half-built scene.
    void SetUp() override {
        ItemsTest::SetUp();
        if (HasFatalFailure()) return;
        enterWithDoll();
        if (HasFatalFailure()) return;
        run(1.5f);  // the doll stands on the floor
    }
    // The controller comes off while the layer and the world still exist, because letting go of
    // balls needs both. Tests that call deselect() themselves get a second call here, so it has to
    // cope with an item already taken off.
    void TearDown() override {
        deselect();
        // Some tests set the shared director to scale 2; left so, it would change the impulses in
        // whichever test runs next.
        QKDirector::sharedDirector()->setContentScaleFactor(1);
        registry()->characters().clear();
        layer->onExit();
        ItemsTest::TearDown();
    }
    template <class C>
    C* select() {
        return putControllerOnLayer<C>(layer.get(), controller, Dictionary::create({}).get());
    }
    void deselect() { takeControllerOffLayer(layer.get(), controller); }
    // Rounds to whole frames of a sixtieth of a second: run(0.35f) is 21 frames and run(1.05f) is
    // 63. The checks on either side of a cool-down depend on this count.
    void run(float seconds) {
        const int n = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < n; ++i) {
            // The step comes before the updates, so objects, the doll and the scheduled calls see
            // the positions and contacts of this frame, not those of the last one.
            physics->step(kDt, 10, 3);
            // The list is copied into Ptrs before the loop because an update may add or remove
            // objects, which would upset a loop over the registry's own container.
            std::vector<Ptr<HXGameObject>> objects(registry()->gameObjects().begin(), registry()->gameObjects().end());
            for (auto& o : objects)
                if (o->objBody()) o->update(kDt);
            grumbo->updateGrumbo(kDt);
            QKScheduler::sharedScheduler()->tick(kDt);
            scheduler->tick(kDt);
        }
    }
    static Point ui(Point p) { return QKDirector::sharedDirector()->convertToUI(p); }
    // Returns the touch so that the caller can go on moving and lifting the same one; the
    // controller has to recognise it again at each stage of the drag.
    Ptr<QKTouch> press(long id, Point at) {
        auto t = touchAt(id, at);
        layer->touchesBeganWithEvent({t}, nullptr);
        return t;
    }
    void moveTo(QKTouch* t, Point at) {
        // The touch takes screen coordinates, whereas the tests speak in layer points, hence the
        // conversion through ui().
        t->moveTo(ui(at), 0.1);
        layer->touchesMovedWithEvent({Ptr<QKTouch>(t)}, nullptr);
    }
    void lift(QKTouch* t) { layer->touchesEndedWithEvent({Ptr<QKTouch>(t)}, nullptr); }
    // Sends a single move between press and lift, so the throw depends on just the two end points.
    void drag(long id, Point from, Point to) {
        auto t = press(id, from);
        moveTo(t.get(), to);
        lift(t.get());
    }
    // Gives the first drawer in the shared cache that is drawing, or null when none is. With
    // several fingers aiming it can't tell whose preview it found, so tests aim one ball at a time
    // when they read it.
    static HXTrajectoryDrawer* drawingPreview() {
        for (const auto& d : HXTrajectoryCache::sharedCache()->trajectoriesArray())
            if (d->drawTrajectory()) return d.get();
        return nullptr;
    }
    template <class T>
    std::vector<T*> objectsOf() const {
        // Raw pointers in registry order. They don't keep the objects alive, so fetch them again
        // after anything that may remove one.
        std::vector<T*> out;
        for (const auto& o : registry()->gameObjects())
            if (auto* t = dynamic_cast<T*>(o.get())) out.push_back(t);
        return out;
    }
};

// ---- baseball ---------------------------------------------------------------------------------

struct BaseballTest : SportBallsTest {
    HXBaseballController* bat = nullptr;
    void SetUp() override {
        SportBallsTest::SetUp();
        if (HasFatalFailure()) return;
        bat = select<HXBaseballController>();
    }
    // Takes the last ball in the registry as the newest, which rests on the registry listing
    // objects in the order they were added.
    HXBaseball* lastBall() const {
        auto all = objectsOf<HXBaseball>();
        return all.empty() ? nullptr : all.back();
    }
    // A gentle throw up and to the right from the left of the doll.
    HXBaseball* gentleThrow(long id = 1) {
        // A drag of (15, 90), about 91 points. At scale 1 it leaves at 4.446 * 15 / 10 = 6.7 m/s
        // sideways and 40 m/s up, slow enough for the controller to track it for a catch.
        drag(id, Point(120, 90), Point(135, 180));
        return lastBall();
    }
    // The tracked ball put right on an arm (metres off its centre), as it comes down.
    void putBallAt(HXBaseball* ball, b2Body* arm, b2Vec2 off) {
        // Both the place and the velocity are set, as the ball would otherwise keep its launch
        // speed of 40 m/s and could leave the arm's reach within a frame or two.
        ball->objBody()->SetTransform(arm->GetWorldCenter() + off, 0);
        ball->objBody()->SetLinearVelocity(b2Vec2(0, -2));
    }
};

// The drag (60, 80) is 100 points long, so sine and cosine come out as 0.8 and 0.6. At scale 1 the
// preview speed is 100 / 1.95 / 1.59 = 32.3 and the ball leaves at (26.7, 35.6) m/s; at scale 2
// the values are 29.9 and (17.4, 23.2).
TEST_F(BaseballTest, ThePreviewAndTheThrowFollowTheDragOnEachScale) {
    struct Case {
        float scale, massFactor, impulse;
    } cases[] = {{1, 1.95f, 4.446f}, {2, 2.1f, 2.9f}};
    for (const Case& c : cases) {
        QKDirector::sharedDirector()->setContentScaleFactor(c.scale);
        const Point start(100, 100), end(160, 180);  // a drag of 100 points
        auto t = press(1, start);
        HXTrajectoryDrawer* d = drawingPreview();
        ASSERT_TRUE(d);
        EXPECT_FLOAT_EQ(d->startSpeed(), 0);
        EXPECT_FLOAT_EQ(d->gravityFactor(), 1);
        moveTo(t.get(), end);
        EXPECT_NEAR(d->startSpeed(), 100 / c.massFactor / 1.59f, 1e-3) << c.scale;
        EXPECT_FLOAT_EQ(d->sinA(), 0.8f);
        EXPECT_FLOAT_EQ(d->cosA(), 0.6f);
        // The preview starts under the finger's present place, not where it first went down; the
        // ball later leaves from that same point.
        EXPECT_FLOAT_EQ(d->startX(), 160);
        lift(t.get());
        EXPECT_FALSE(d->drawTrajectory()) << "the throw stops the preview";
        HXBaseball* ball = lastBall();
        ASSERT_TRUE(ball && ball->objBody());
        b2Body* b = ball->objBody();
        // Mass and inertia are fixed numbers here, so the launch velocity is simply the impulse
        // per point times the drag, divided by 10.
        EXPECT_FLOAT_EQ(b->GetMass(), 10);
        EXPECT_FLOAT_EQ(b->GetInertia(), 3);
        EXPECT_NEAR(b->GetPosition().x, 160 / 15.0f, 1e-4) << "it leaves where the finger does";
        EXPECT_NEAR(b->GetLinearVelocity().x, c.impulse * 60 / 10, 1e-3) << c.scale;
        EXPECT_NEAR(b->GetLinearVelocity().y, c.impulse * 80 / 10, 1e-3) << c.scale;
        EXPECT_EQ(HXBodyData(b)->kind, 1);
        EXPECT_EQ(ball->tails().size(), 2u);
        // The ball goes before the next scale is tried, so that lastBall() and the tracking start
        // afresh.
        registry()->removeObjectAnimated(ball, false);
        run(0.5f);
    }
}

// A finger back at its start makes a drag of length 0, for which sine and cosine would be 0 / 0.
// The preview of the earlier (30, 40) drag has to stay instead, with finite values.
TEST_F(BaseballTest, AFingerBackOnItsStartKeepsTheLastPreviewAndAStrayLiftThrowsNothing) {
    auto t = press(1, Point(100, 100));
    moveTo(t.get(), Point(130, 140));
    HXTrajectoryDrawer* d = drawingPreview();
    ASSERT_TRUE(d);
    const float speed = d->startSpeed(), sine = d->sinA();
    moveTo(t.get(), Point(100, 100));
    EXPECT_FLOAT_EQ(d->startSpeed(), speed);
    EXPECT_FLOAT_EQ(d->sinA(), sine);
    EXPECT_TRUE(std::isfinite(d->cosA()));
    lift(t.get());
    auto stranger = touchAt(7, Point(200, 100));  // went down before the item was chosen
    // This touch never began on the layer, so the controller has no record for it, and the count
    // of thrown balls stays at the one from the first lift.
    lift(stranger.get());
    EXPECT_EQ(objectsOf<HXBaseball>().size(), 1u);
    EXPECT_EQ(bat->thrown(), 1u);
}

// Tracking depends on the drag's length, while the waiting place also needs an upward throw: 212
// points is too hard to track, and 42 points downwards is tracked but gives no landing estimate.
TEST_F(BaseballTest, OnlyAGentleUpwardThrowSetsTheWaitingPlaceAndGravityOffKeepsIt) {
    drag(1, Point(100, 100), Point(100 + 150, 100 + 150));  // 212 points: thrown, not tracked
    EXPECT_EQ(bat->holdingObject(), nullptr);
    EXPECT_TRUE(bat->isReadyForCatch());
    drag(2, Point(100, 150), Point(130, 120));  // gentle but downwards: tracked, no estimate
    ASSERT_TRUE(bat->holdingObject());
    EXPECT_FLOAT_EQ(bat->waitingPosition().x, 0) << "the doll walks towards x = 0";
    run(1.0f);  // the catch ends, cools down
    // Cancelling starts from a known state, and the half second after it outlasts the cool-down,
    // so the next throw can be tracked.
    bat->cancelCatching();
    run(0.5f);
    ASSERT_TRUE(bat->isReadyForCatch());
    HXBaseball* ball = gentleThrow(3);
    ASSERT_EQ(bat->holdingObject(), ball);
    // x + vx (-2 vy / gy): back at its launch height.
    const float vx = 4.446f * 15 / 10, vy = 4.446f * 90 / 10;
    // With vx = 6.67 and vy = 40.0 the flight lasts 2 * 40.0 / 30 = 2.67 s and covers 17.8 m, so
    // from a launch at x = 9 the waiting place is about 26.8 m.
    EXPECT_NEAR(bat->waitingPosition().x, 135 / 15.0f + vx * (2 * vy / 30), 1e-3);
    bat->cancelCatching();
    run(0.5f);
    // The flight time divides by gravity, so a world without it must skip the estimate; otherwise
    // an infinite target would reach the doll's walk.
    HXWorld->SetGravity(b2Vec2(0, 0));
    const float before = bat->waitingPosition().x;
    gentleThrow(4);
    EXPECT_TRUE(bat->holdingObject());
    EXPECT_FLOAT_EQ(bat->waitingPosition().x, before) << "no gravity, no landing: the waiting place stays";
    run(0.2f);
    EXPECT_TRUE(std::isfinite(grumbo->body()->GetPosition().x));
}

TEST_F(BaseballTest, TheDollWalksUnderATrackedBallWithTheNearerHand) {
    HXBaseball* ball = gentleThrow();
    ASSERT_TRUE(ball);
    // The throw just marks the ball as tracked; the walk and the choice of hand come with the next
    // frame's update.
    run(kDt);
    HXGrumboActionMove* walk = bat->catchingMoveAction();
    ASSERT_TRUE(walk);
    EXPECT_EQ(grumbo->actionManager()->currentAction(), walk);
    // The walk aims at the expected landing place, not at the ball, so its direction is compared
    // with waitingPosition().
    EXPECT_EQ(walk->isWalkDirectionLeft(), bat->waitingPosition().x < grumbo->body()->GetPosition().x);
    // The ball is on the doll's left: the left arm is the nearer one only when strictly so.
    const b2Vec2 l = grumbo->leftArm()->GetWorldCenter(), r = grumbo->rightArm()->GetWorldCenter();
    // The strict comparison sends a tie to the right arm, and the expected hand has to follow the
    // same rule.
    b2Body* nearer = (l - ball->objBody()->GetWorldCenter()).Length() < (r - ball->objBody()->GetWorldCenter()).Length()
                         ? grumbo->leftArm()
                         : grumbo->rightArm();
    EXPECT_EQ(bat->catchingHand(), nearer);
}

// A reach is a pull on the hand for a ball that is near but not yet catchable. The offset (1, 1.4)
// is 1.72 m long, beyond the 1.5 m at which a catch happens, so the ball can't simply be welded.
TEST_F(BaseballTest, AFastBallAtItsTopNearTheHandPullsTheHandUpAndStopsTheWalk) {
    HXBaseball* ball = gentleThrow();
    ASSERT_TRUE(ball);
    run(kDt);
    ASSERT_TRUE(bat->catchingMoveAction());
    b2Body* hand = bat->catchingHand();
    // 1 m beside and 1.4 m above the hand (out of reach), at its top, too fast to walk after.
    ball->objBody()->SetTransform(hand->GetWorldCenter() + b2Vec2(1, 1.4f), 0);
    ball->objBody()->SetLinearVelocity(b2Vec2(9, 0.5f));
    // The ball's own update notices that it is at its top, so it has to run before the
    // controller's update, which acts on that.
    ball->update(kDt);
    ASSERT_TRUE(ball->isExtremumReached());
    const b2Vec2 before = hand->GetLinearVelocity();
    bat->update(kDt);
    EXPECT_EQ(bat->reaches(), 1u);
    EXPECT_EQ(bat->catchingMoveAction(), nullptr) << "the walk stops";
    // The pull shows in the hand's velocity after the world has stepped, hence one bare step
    // before the comparison.
    physics->step(kDt, 10, 3);
    EXPECT_GT(hand->GetLinearVelocity().y, before.y) << "the hand is pulled up towards the ball";
    EXPECT_FALSE(bat->isObjectCatched());
}

// No frame runs between placing the arms and checking, since the doll's joints would pull the arms
// back together. The catch distance is strict: 1.5 m exactly doesn't count.
TEST_F(BaseballTest, ABallWithinReachOfBothArmsGoesToTheLeftOneAndAtExactlyTheReachToNone) {
    HXBaseball* ball = gentleThrow();
    ASSERT_TRUE(ball);
    b2Body* left = grumbo->leftArm();
    // Exactly 1.5 m from the left arm's centre, far from the right one.
    left->SetTransform(b2Vec2(10, 8), left->GetAngle());
    grumbo->rightArm()->SetTransform(b2Vec2(22, 8), grumbo->rightArm()->GetAngle());
    ball->objBody()->SetTransform(b2Vec2(11.5f, 8), 0);
    ASSERT_FLOAT_EQ((ball->objBody()->GetWorldCenter() - left->GetWorldCenter()).Length(), 1.5f);
    bat->checkNearObjectsForCatching();
    EXPECT_FALSE(bat->isObjectCatched());
    // Within 1.5 m of both: the left arm catches.
    grumbo->rightArm()->SetTransform(b2Vec2(12.5f, 8), grumbo->rightArm()->GetAngle());
    ball->objBody()->SetTransform(b2Vec2(11.4f, 8), 0);
    // Now the ball is 1.4 m from the left arm and 1.1 m from the right. The left one still wins,
    // so the order of the checks decides here, not the distance.
    bat->checkNearObjectsForCatching();
    ASSERT_TRUE(bat->isObjectCatched());
    EXPECT_EQ(bat->catchingHand(), left);
    EXPECT_TRUE(bat->baseballHoldJoint());
    EXPECT_NEAR(ball->objBody()->GetPosition().x, left->GetWorldCenter().x, 1e-4) << "the ball sits in the hand";
}

// Follows one ball from catch to replacement. The offset (0.5, 0.5) is 0.71 m, well within reach,
// so a single frame is enough to weld it.
TEST_F(BaseballTest, ACatchWeldsTheBallPaysAndCheersThenAllowsTheNextCatchAfterACoolDown) {
    HXGrumboFace* face = grumbo->face();
    face->setCurrentMood(1);
    // Money and cents are added together so that the difference shows the whole payment, however
    // it is split between the two.
    const float before = HXGlobalStatistic::sharedStatistic()->money() + HXGlobalStatistic::sharedStatistic()->cents();
    // Set before the throw, so that the ball is created with grade 3 already in its definition.
    GradedDefinition graded("Baseball1", 3);
    HXBaseball* ball = gentleThrow();
    ASSERT_TRUE(ball);
    putBallAt(ball, grumbo->rightArm(), b2Vec2(0.5f, 0.5f));
    run(kDt);
    ASSERT_TRUE(bat->isObjectCatched());
    EXPECT_TRUE(ball->isObjectTaken());
    // In Box2D, fixtures that share a negative group never collide, so a held ball doesn't push
    // against the hand that holds it. Letting go must put the group back to 0, or the ball would
    // go on passing through the doll.
    EXPECT_EQ(ball->objBody()->GetFixtureList()->GetFilterData().groupIndex, -2) << "one doll in the registry";
    EXPECT_EQ(face->currentMood(), 2);
    const float now = HXGlobalStatistic::sharedStatistic()->money() + HXGlobalStatistic::sharedStatistic()->cents();
    EXPECT_NEAR(now - before, 8, 1e-3);
    EXPECT_EQ(HXGlobalStatistic::sharedStatistic()->lastMoneyLevel(), 3u) << "with the ball's grade";
    // 21 frames after the catch the controller is still cooling down and 27 frames after it is
    // ready, so the pause ends between 0.35 and 0.45 s.
    run(0.35f);
    EXPECT_FALSE(bat->isReadyForCatch());
    run(0.1f);
    EXPECT_TRUE(bat->isReadyForCatch());
    run(1.0f);
    EXPECT_TRUE(bat->isObjectCatched()) << "the ball stays in the hand";
    EXPECT_LT((ball->objBody()->GetWorldCenter() - bat->catchingHand()->GetWorldCenter()).Length(), 0.5f);
    // A new gentle throw: the held ball is dropped, the new one tracked.
    HXBaseball* next = gentleThrow(2);
    // A new gentle throw takes over from the held ball: the old weld, the taken mark and the
    // collision group are all undone before the new ball is tracked.
    EXPECT_EQ(bat->holdingObject(), next);
    EXPECT_FALSE(bat->isObjectCatched());
    EXPECT_EQ(bat->baseballHoldJoint(), nullptr);
    EXPECT_FALSE(ball->isObjectTaken());
    EXPECT_EQ(ball->objBody()->GetFixtureList()->GetFilterData().groupIndex, 0);
}

TEST_F(BaseballTest, GrabbingTheDollDropsTheHeldBallAndANewCatchWaitsForTheCoolDown) {
    HXBaseball* ball = gentleThrow();
    putBallAt(ball, grumbo->leftArm(), b2Vec2(0.3f, 0.3f));
    run(kDt);
    ASSERT_TRUE(bat->isObjectCatched());
    // Lets the catch's own cool-down run out, so that the one seen later can come from the grab
    // alone.
    run(0.5f);
    // The player's finger on the doll's head.
    const b2Vec2 head = grumbo->head()->GetWorldCenter();
    // World positions are in metres and touches in points, 15 to the metre.
    auto finger = press(5, Point(head.x * 15, head.y * 15));
    ASSERT_TRUE(grumbo->isTakenByUser());
    run(kDt);
    EXPECT_EQ(bat->holdingObject(), nullptr);
    EXPECT_EQ(bat->baseballHoldJoint(), nullptr);
    EXPECT_EQ(ball->objBody()->GetFixtureList()->GetFilterData().groupIndex, 0);
    EXPECT_FALSE(ball->isObjectTaken());
    EXPECT_FALSE(bat->isReadyForCatch());
    // Uses another touch id because finger 5 is still down on the head.
    gentleThrow(2);
    EXPECT_EQ(bat->holdingObject(), nullptr) << "no catch while the doll is held";
    lift(finger.get());
    run(0.45f);
    EXPECT_TRUE(bat->isReadyForCatch());
}

TEST_F(BaseballTest, ABallGoneFromTheRegistryOrAskingToGoEndsTheCatchSafely) {
    // Caught, then taken away by the registry: the weld went with its body.
    HXBaseball* ball = gentleThrow();
    putBallAt(ball, grumbo->leftArm(), b2Vec2(0.3f, 0.3f));
    run(kDt);
    ASSERT_TRUE(bat->isObjectCatched());
    run(0.5f);
    // Box2D destroys a body's joints along with the body, so the controller has to forget the weld
    // here and must not destroy it a second time.
    registry()->removeObjectAnimated(ball, false);
    AutoreleasePool::drain();
    EXPECT_EQ(bat->holdingObject(), nullptr);
    EXPECT_EQ(bat->baseballHoldJoint(), nullptr);
    EXPECT_FALSE(bat->isReadyForCatch()) << "cooling down";
    run(0.45f);
    EXPECT_TRUE(bat->isReadyForCatch());
    // Tracked, then asking to go: ready again at once, the doll still sound.
    HXBaseball* second = gentleThrow(2);
    ASSERT_EQ(bat->holdingObject(), second);
    second->postSuicideNotification();
    AutoreleasePool::drain();
    EXPECT_EQ(bat->holdingObject(), nullptr);
    // A tracked ball that goes needs no pause, unlike the caught one above, which is followed by a
    // cool-down.
    EXPECT_TRUE(bat->isReadyForCatch());
    run(0.5f);
    EXPECT_TRUE(std::isfinite(grumbo->leftArm()->GetPosition().y));
}

// The limit is strict: 25 m/s does nothing and 26 bruises. Gravity is off so that the ball still
// has its set speed after the 2.2 m to the trunk, a flight of about 5 frames.
TEST_F(BaseballTest, OnlyABallFasterThan25BruisesTheDollAndPushesThePart) {
    HXWorld->SetGravity(b2Vec2(0, 0));
    struct Case {
        float speed;
        bool bruises;
    } cases[] = {{25, false}, {26, true}};
    for (const Case& c : cases) {
        // Brings the doll back to his starting pose, so that the second case doesn't begin from
        // wherever the first left him.
        grumbo->resetPosition();
        run(0.5f);
        b2Body* trunk = grumbo->body();
        const float health = grumbo->grumboPartsHealth(kGrumboPartBody);
        auto ball = make<HXBaseball>();
        ASSERT_TRUE(ball->initWithDictionaryPosition(definition({{"itemID", Value("Baseball")}}).get(),
                                                     trunk->GetWorldCenter() + b2Vec2(-2.2f, 0)));
        EXPECT_EQ(ball->getItemID(), "Baseball");
        ball->objBody()->SetLinearVelocity(b2Vec2(c.speed, 0));
        registry()->addNewObject(ball.get());
        // Stops at the first bruise, so the health read below reflects the first hit and not a row
        // of later ones; 30 frames is the limit for the slow case.
        for (int f = 0; f < 30 && ball->bruises() == 0; ++f) run(kDt);
        EXPECT_EQ(ball->bruises() > 0, c.bruises) << c.speed;
        if (c.bruises) {
            EXPECT_LT(grumbo->grumboPartsHealth(kGrumboPartBody), health - 25) << "the ball's speed as damage";
        }
        registry()->removeObjectAnimated(ball.get(), false);
    }
}

// The volume is ln 2, about 0.69, at 75 and reaches 1 at 300. The drop of at most 3 m takes under
// 0.45 s at 30 m/s², well inside the 60 frames allowed.
TEST_F(BaseballTest, AGroundKnockSoundsAboveOneMetreASecondAndGrowsWithTheApproach) {
    EXPECT_FLOAT_EQ(HXBaseball::groundVolumeFor(75), std::log(2.0f));
    EXPECT_FLOAT_EQ(HXBaseball::groundVolumeFor(300), 1.0f);
    auto ball = make<HXBaseball>();
    ASSERT_TRUE(ball->initWithDictionaryPosition(definition({}).get(), b2Vec2(6, HXGroundHeight() + 3)));
    registry()->addNewObject(ball.get());
    for (int f = 0; f < 60 && ball->knocks() == 0; ++f) run(kDt);
    EXPECT_EQ(ball->knocks(), 1u) << "the drop knocks once";
    run(3.0f);  // it settles
    // The ball still touches the ground while it rests, so an unchanged count shows that contact
    // alone makes no sound.
    const unsigned settled = ball->knocks();
    run(1.0f);
    EXPECT_EQ(ball->knocks(), settled) << "a ball lying still is silent";
}

// Takes the controller off with one ball welded and another still being aimed. Both need clearing
// up: the weld and the collision group of the first, and the cached preview of the second.
TEST_F(BaseballTest, TheControllerGoingWithABallInTheHandLetsItGoAndFreesAimedPreviews) {
    HXBaseball* ball = gentleThrow();
    putBallAt(ball, grumbo->leftArm(), b2Vec2(0.3f, 0.3f));
    run(kDt);
    ASSERT_TRUE(bat->isObjectCatched());
    auto aiming = press(3, Point(440, 100));
    ASSERT_TRUE(drawingPreview());
    deselect();
    EXPECT_EQ(drawingPreview(), nullptr) << "the aimed ball's preview went with its record";
    EXPECT_FALSE(ball->isObjectTaken());
    EXPECT_EQ(ball->objBody()->GetFixtureList()->GetFilterData().groupIndex, 0);
    EXPECT_EQ(objectsOf<HXBaseball>().size(), 1u) << "the ball stays on the stage";
    // The lift comes after the item has gone, so there is nobody left to throw the aimed ball.
    lift(aiming.get());
    run(0.5f);
}

// ---- basketball -------------------------------------------------------------------------------

struct BasketballTest : SportBallsTest {
    HXBasketballController* hoop = nullptr;
    void SetUp() override {
        SportBallsTest::SetUp();
        if (HasFatalFailure()) return;
        hoop = select<HXBasketballController>();
        // 63 frames, long enough for a ball to hang ready; the tests use hanging() straight away
        // without a null check.
        run(1.05f);
    }
    HXBasketballBall* hanging() const { return hoop->ball(); }
    // The hanging ball put flying at a point (metres off the near rim end) with a velocity.
    HXBasketballBall* flyAt(b2Vec2 offRim, b2Vec2 v) {
        // Three things have to change together: the joint must go or it would pull the ball back,
        // scoring must be on or update() wouldn't judge the ball, and the place is measured from
        // hoopBody1, the rim end at x = 3.5.
        HXBasketballBall* b = hanging();
        b->destroyMouseJoint();
        b->setIsCheckingForScore(true);
        b->objBody()->SetTransform(hoop->hoop()->hoopBody1()->GetWorldCenter() + offRim, 0);
        b->objBody()->SetLinearVelocity(v);
        return b;
    }
};

// The hanging place varies, so twelve balls are made in turn, and for each the whole-metre x, the
// allowed area and the distance from the trunk are checked.
TEST_F(BasketballTest, AHoopStandsAtTheLeftAndABallHangsAwayFromTheTrunk) {
    HXBasketballHoop* h = hoop->hoop();
    ASSERT_TRUE(h);
    EXPECT_FLOAT_EQ(h->hoopBody1()->GetPosition().x, 3.5f);
    EXPECT_FLOAT_EQ(h->hoopBody2()->GetPosition().x, 6.5f);
    EXPECT_FLOAT_EQ(h->rack()->GetPosition().y, 7.8f);
    EXPECT_EQ(HXBodyData(h->hoopBody2())->kind, 19);
    EXPECT_EQ(HXBodyData(h->board())->kind, 20);
    EXPECT_EQ(HXBodyData(h->rack())->kind, 18);
    EXPECT_EQ(h->sprite(2) ? h->sprite(2)->position() : Point(69, 203), Point(69, 203));
    for (int k = 0; k < 12; ++k) {
        HXBasketballBall* b = hanging();
        ASSERT_TRUE(b && b->objBody() && b->mouseJoint()) << k;
        const b2Vec2 at = b->objBody()->GetPosition();
        EXPECT_EQ(at.x, std::floor(at.x));
        EXPECT_TRUE(at.x >= 11 && at.x <= 28 && at.y >= 5 && at.y <= 16) << at.x << " " << at.y;
        EXPECT_TRUE(HXBasketballController::isSpawnPointClear(at, grumbo->body()->GetWorldCenter()));
        EXPECT_TRUE(b->objBody()->IsFixedRotation());
        // The force limit grows with the mass, so the joint can hold the ball whatever it weighs.
        EXPECT_FLOAT_EQ(b->mouseJoint()->GetMaxForce(), b->objBody()->GetMass() * 30000);
        EXPECT_EQ(b->getItemID(), "Basketball");
        EXPECT_EQ(b->tails().size(), 3u);
        // A reset hangs a new ball at once, without the one-second wait that follows a throw.
        hoop->gameDidResetObjects();
    }
    const b2Vec2 trunk(16.5f, 8.5f);
    // The point must be far enough from the trunk on both axes: 3.5 m passes, while 2.5 m on
    // either one fails, even with 5.5 m on the other.
    EXPECT_FALSE(HXBasketballController::isSpawnPointClear(b2Vec2(19, 12), trunk)) << "2.5 m and 3.5 m";
    EXPECT_TRUE(HXBasketballController::isSpawnPointClear(b2Vec2(13, 5), trunk)) << "3.5 m each way";
    EXPECT_FALSE(HXBasketballController::isSpawnPointClear(b2Vec2(11, 11), trunk)) << "5.5 m and 2.5 m";
}

// The speed isn't proportional to the drag, and sine and cosine make up for it. For 150 points the
// speed value is 100, so sinA is 0.8 * 150 / 100 = 1.2 and cosA is 0.9; multiplied by the speed
// they give the drag's parts, 120 and 90. Don't treat them as a true sine and cosine.
TEST_F(BasketballTest, ThePreviewSpeedIsCappedButItsLaunchVelocityFollowsTheDrag) {
    HXBasketballBall* b = hanging();
    const float m = b->objBody()->GetMass();
    EXPECT_NEAR(m, 90 * b2_pi * 1.145f * 1.145f, 0.05f);
    struct Case {
        float length, speedValue;
    } cases[] = {{150, 100}, {300, 200}, {305, 350}};
    for (const Case& c : cases) {
        auto t = press(1, Point(460, 300));  // where nothing is to be dragged
        HXTrajectoryDrawer* d = drawingPreview();
        ASSERT_TRUE(d);
        EXPECT_TRUE(d->halfDrawer());
        EXPECT_NEAR(d->startX(), b->objBody()->GetWorldCenter().x * 15, 1e-3) << "the preview starts at the ball";
        // The finger goes down and to the left, and the preview's two parts are positive: the ball
        // is slung the opposite way.
        moveTo(t.get(), Point(460 - c.length * 0.6f, 300 - c.length * 0.8f));
        EXPECT_NEAR(d->startSpeed(), c.speedValue * 105 / m / 1.59f, 1e-4) << c.length;
        EXPECT_NEAR(d->startSpeed() * d->sinA(), c.length * 0.8f * 105 / (m * 1.59f), 1e-3) << c.length;
        EXPECT_NEAR(d->startSpeed() * d->cosA(), c.length * 0.6f * 105 / (m * 1.59f), 1e-3) << c.length;
        // A pull back onto its start keeps the last preview.
        const float speed = d->startSpeed();
        moveTo(t.get(), Point(460, 300));
        EXPECT_FLOAT_EQ(d->startSpeed(), speed);
        EXPECT_TRUE(std::isfinite(d->sinA()) && std::isfinite(d->cosA()));
        lift(t.get());
        hoop->gameDidResetObjects();
        // The reset replaced the ball, so the pointer has to be read again; the mass m still holds
        // because the balls are alike.
        b = hanging();
    }
}

// The impulse per point is 124 at scale 1 and 94 at scale 2. For the pull (-60, -80) and a mass of
// about 371 the ball leaves at (20.1, 26.8) and then at (15.2, 20.3) m/s.
TEST_F(BasketballTest, TheSlingThrowsOppositeToTheDragWithTheScalesImpulse) {
    for (float scale : {1.0f, 2.0f}) {
        QKDirector::sharedDirector()->setContentScaleFactor(scale);
        HXBasketballBall* b = hanging();
        ASSERT_TRUE(b && b->mouseJoint());
        const float m = b->objBody()->GetMass();
        auto t = press(1, Point(460, 300));
        // A second finger during the aim must neither move the preview nor throw; the count of
        // thrown balls after both lifts proves it.
        auto other = press(2, Point(465, 250));  // ignored while one aims
        moveTo(t.get(), Point(400, 220));
        lift(t.get());
        const float k = scale == 2 ? 94 : 124;
        EXPECT_NEAR(b->objBody()->GetLinearVelocity().x, 60 * k / m, 1e-3) << scale;
        EXPECT_NEAR(b->objBody()->GetLinearVelocity().y, 80 * k / m, 1e-3) << scale;
        EXPECT_EQ(b->mouseJoint(), nullptr);
        EXPECT_FALSE(b->objBody()->IsFixedRotation());
        EXPECT_TRUE(b->isCheckingForScore());
        EXPECT_FALSE(hoop->isBallReadyForThrow());
        lift(other.get());
        EXPECT_EQ(hoop->thrown(), 1u + (scale == 2 ? 1u : 0u));
        // 57 frames after the throw the old ball is still the current one, and 6 frames later a
        // new one hangs. The next pass of the loop needs that new ball.
        run(0.95f);
        EXPECT_EQ(hanging(), b) << "no new ball before a second";
        run(0.1f);
        EXPECT_NE(hanging(), b);
        EXPECT_TRUE(hoop->isBallReadyForThrow());
    }
}

// The rim ends are 3 m apart, so an x offset of 1.5 is the middle and 3.05 is just outside. A ball
// has to be falling to be judged, and it stays under check until it gets a result.
TEST_F(BasketballTest, GoalsAndMissesByTheBandUnderTheRim) {
    struct Case {
        const char* what;
        b2Vec2 offRim, velocity;
        const char* result;
    } cases[] = {
        {"falling through the band between the ends", {1.5f, -0.5f}, {0, -3}, "goal"},
        {"rising through the band", {1.5f, -0.5f}, {0, 3}, ""},
        {"falling through the band outside the ends", {-0.5f, -0.5f}, {0, -3}, "miss"},
        {"just past the far end", {3.05f, -0.5f}, {0, -3}, "miss"},
        {"falling, still less than 2.5 m under the rim", {8, -2.4f}, {0, -3}, ""},
        {"falling lower than 2.5 m under the rim", {8, -2.6f}, {0, -3}, "miss"},
        {"above the rim", {1.5f, 0.5f}, {0, -3}, ""},
    };
    for (const Case& c : cases) {
        HXBasketballBall* b = flyAt(c.offRim, c.velocity);
        // Judged without a physics step, so the ball is exactly at the offset given; one step at 3
        // m/s would move it 5 cm, as much as the margin in the far-end case.
        b->update(kDt);
        EXPECT_EQ(b->result(), c.result) << c.what;
        EXPECT_EQ(b->isCheckingForScore(), std::string(c.result).empty()) << c.what;
        hoop->gameDidResetObjects();
    }
    // One goal and three misses match the table, so the cases without a result and the resets in
    // between counted nothing.
    EXPECT_EQ(hoop->goals(), 1u);
    EXPECT_EQ(hoop->misses(), 3u);
}

TEST_F(BasketballTest, AGoalMakesTheDollJumpAndAMissMakesItLaugh) {
    run(3.0f);  // the doll's greeting is over
    HXBasketballBall* b = flyAt(b2Vec2(1.5f, -0.5f), b2Vec2(0, -3));
    b->update(kDt);
    ASSERT_EQ(b->result(), "goal");
    EXPECT_STREQ(grumbo->actionManager()->currentActionName(), "Jump");
    hoop->gameDidResetObjects();
    HXGrumboSpeech* voice = grumbo->speech();
    // The laugh would not be heard over a line already playing or during the pause after it, so up
    // to 10 s are given for the voice to fall free.
    for (int i = 0; i < 100 && (voice->isTalking() || voice->delayTime() > 0); ++i) run(0.1f);  // the voice is free
    b = flyAt(b2Vec2(8, -3), b2Vec2(0, -3));
    b->update(kDt);
    ASSERT_EQ(b->result(), "miss");
    EXPECT_EQ(voice->linePlaying(), "Hahaha.wav");
}

// The pay is twice the length of the series, held at 20 from the tenth goal on. The series itself
// keeps counting, to 12 here, and a reset between balls doesn't break it; a miss does.
TEST_F(BasketballTest, ASeriesPaysTwoMoreAGoalUpToTwentyAndAMissStartsAgain) {
    const int want[] = {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 20, 20};
    for (int i = 0; i < 12; ++i) {
        HXBasketballBall* b = flyAt(b2Vec2(1.5f, -0.5f), b2Vec2(0, -3));
        b->update(kDt);
        EXPECT_EQ(hoop->lastPay(), want[i]) << "goal " << i + 1;
        hoop->gameDidResetObjects();
    }
    EXPECT_EQ(hoop->scoreSeries(), 12);
    flyAt(b2Vec2(8, -3), b2Vec2(0, -3))->update(kDt);
    EXPECT_EQ(hoop->scoreSeries(), 0);
    hoop->gameDidResetObjects();
    flyAt(b2Vec2(1.5f, -0.5f), b2Vec2(0, -3))->update(kDt);
    EXPECT_EQ(hoop->lastPay(), 2);
}

// Three throws after the first ball make four, and the pool keeps three. The first one in the list
// may already be freed, so these pointers are compared but not followed.
TEST_F(BasketballTest, TheFourthBallTakesTheOldestAwayAndABallRemovedEarlyReportsNothing) {
    std::vector<HXBasketballBall*> made{hanging()};
    for (int i = 0; i < 3; ++i) {
        drag(1, Point(465, 295), Point(455, 285));  // the pull starts where nothing is to be dragged
        run(1.05f);
        made.push_back(hanging());
    }
    ASSERT_EQ(hoop->ballsPool().size(), 3u);
    EXPECT_EQ(hoop->ballsPool().front().get(), made[1]);
    EXPECT_EQ(objectsOf<HXBasketballBall>().size(), 3u);
    // A flying ball taken away before it scores: nothing is reported, the series goes on.
    const unsigned reported = hoop->goals() + hoop->misses();
    const int series = hoop->scoreSeries();
    HXBasketballBall* b = flyAt(b2Vec2(1.5f, -0.5f), b2Vec2(0, -3));
    // The ball is in the goal position when it is removed, so if it were still judged afterwards,
    // the counts or the series below would change.
    registry()->removeObjectAnimated(b, false);
    EXPECT_EQ(b->objBody(), nullptr);
    run(0.2f);
    EXPECT_EQ(hoop->goals() + hoop->misses(), reported);
    EXPECT_EQ(hoop->scoreSeries(), series);
}

// The rule is a plain function of contact type, body kind, approach and speed. A bruise needs an
// approach above 25. The rim, kind 19, goes by the ball's speed: 12 is silent and 12.5 sounds,
// with volume ln(1 + 75 / 75). The rack, kind 18, makes no sound even at 40.
TEST_F(BasketballTest, ContactsSoundAndBruiseByWhatTheyMeet) {
    using E = HXBasketballBall::ContactEffect;
    struct Case {
        int type, kind;
        float approach, speed;
        const char* sound;
        float volume;
        bool bruise;
    } cases[] = {
        {3, 0, 1.0f, 5, nullptr, 0, false},
        {3, 0, 75, 80, "Basketball.wav", std::log(1.5f), false},
        {4, 0, 25, 30, nullptr, 0, false},
        {4, 0, 26, 30, nullptr, 0, true},
        {1, 19, 20, 12, nullptr, 0, false},  // a slow rim hit is silent
        {1, 19, 75, 12.5f, "Basketball_Ring.wav", std::log(2.0f), false},
        {1, 20, 0.5f, 1, "Basketball_Shield.wav", std::log(1 + 1.0f / 150), false},
        {1, 18, 40, 40, nullptr, 0, false},
    };
    for (const Case& c : cases) {
        const E e = HXBasketballBall::contactEffectFor(c.type, c.kind, c.approach, c.speed);
        EXPECT_EQ(e.bruise, c.bruise) << c.type << "/" << c.kind << " at " << c.approach;
        EXPECT_STREQ(e.sound ? e.sound : "", c.sound ? c.sound : "") << c.type << "/" << c.kind << " at " << c.approach;
        if (c.sound) {
            EXPECT_NEAR(e.volume, c.volume, 1e-5);
        }
    }
    // The top of the world lets the ball through.
    HXBasketballBall* b = flyAt(b2Vec2(10, 0), b2Vec2(0, 0));
    b->setIsCheckingForScore(false);
    // From 1.5 m under the top at 40 m/s, 12 frames carry the ball about 7 m up, so it ends
    // clearly above the edge unless something stops it.
    b->objBody()->SetTransform(b2Vec2(20, physics->worldRect().origin.y + physics->worldRect().size.height - 1.5f), 0);
    b->objBody()->SetLinearVelocity(b2Vec2(0, 40));
    run(0.2f);
    EXPECT_GT(b->objBody()->GetPosition().y, physics->worldRect().origin.y + physics->worldRect().size.height);
}

// The ball may outlive its controller and hoop, so it must end up with no joint, no scoring and no
// pointer to the hoop before further frames update it.
TEST_F(BasketballTest, TheControllerGoingWhileABallIsAimedLeavesTheBallsSafe) {
    auto t = press(1, Point(460, 300));
    moveTo(t.get(), Point(410, 250));
    ASSERT_TRUE(drawingPreview());
    // An owning pointer, so that the ball can still be examined after the controller has let go of
    // it.
    Ptr<HXBasketballBall> b(hanging());
    deselect();
    EXPECT_EQ(drawingPreview(), nullptr);
    EXPECT_EQ(b->mouseJoint(), nullptr);
    EXPECT_FALSE(b->isCheckingForScore());
    EXPECT_EQ(b->hoop(), nullptr);
    run(0.5f);
    EXPECT_TRUE(b->objBody() == nullptr || std::isfinite(b->objBody()->GetPosition().y));
    lift(t.get());
}

}  // namespace
