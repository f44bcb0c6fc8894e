// Eaten alive: the food that fattens the doll until it bursts, the piranhas that bite and
// chew, the shark that sucks the doll in. Driven as the player does: pieces thrown at the
// head, touches on the layer, the frames of the game scene.
#include <gtest/gtest.h>

#include <cmath>

#include "character/HXGrumboFace.h"
#include "character/HXGrumboFlagsManager.h"
#include "core/HXGlobalStatistic.h"
#include "items/creatures/HXPiranha.h"
#include "items/creatures/HXPiranhaController.h"
#include "items/creatures/HXShark.h"
#include "items/creatures/HXSharkController.h"
#include "items/gadgets/HXEatableObject.h"
#include "items/gadgets/HXEatableObjectController.h"
#include "items/framework/HXTrajectoryCache.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

// Shared ground for the feeding, piranha and shark tests. It brings the doll on stage, and select
// and deselect put one item controller at a time on the layer. Derived fixtures call this SetUp
// first and then ask for fatal failures themselves.
struct EatenAliveTest : ItemsTest {
    Ptr<HXGameItemController> controller;

    void SetUp() override {
        ItemsTest::SetUp();
        if (HasFatalFailure()) return;
        enterWithDoll();
    }
    void TearDown() override {
        // The item leaves first, while the doll and the layer it may still act on exist. Then the
        // characters go, the layer exits and the base cleans up.
        deselect();
        registry()->characters().clear();
        layer->onExit();
        ItemsTest::TearDown();
    }
    template <class C>
    C* select(Dictionary::Map keys) {
        // The typed pointer returned owns nothing; the controller member is what deselect later
        // hands back. Call deselect before selecting again, as the shark rounds do, and don't use
        // the old pointer after it.
        return putControllerOnLayer<C>(layer.get(), controller, Dictionary::create(std::move(keys)).get());
    }
    void deselect() { takeControllerOffLayer(layer.get(), controller); }
    // Seconds of the game scene: the step, every body's object, both schedulers.
    void run(float seconds) { runScene(seconds); }
    // Metres to points at 15 points a metre, so (10, 14) becomes (150, 210).
    static Point points(b2Vec2 m) { return Point(m.x * 15, m.y * 15); }
    QKSprite* trunkSprite() const { return grumbo->getSpriteForPart(grumbo->body()); }
};

// ---- feeding ----------------------------------------------------------------------------------

struct FeedingTest : EatenAliveTest {
    // Set by selectFood; the helpers below use it without a check, so selectFood has to come first
    // in each test.
    HXEatableObjectController* feeder = nullptr;

    void selectFood(int count, Dictionary::Map extra = {}) {
        Dictionary::Map keys{{"ObjectsCountToExplode", Value(count)}, {"ExplodeMoney", Value(15.0)}};
        // Entries in extra replace the defaults of the same key. The default ExplodeMoney of 15 is
        // the sum the burst test expects.
        for (auto& [k, v] : extra) keys[k] = v;
        feeder = select<HXEatableObjectController>(std::move(keys));
    }
    // A piece of food dropped onto the doll's head, registered as the factory does.
    Ptr<HXEatableObject> dropOnHead(const char* itemID = "Candy") {
        auto def = definition({{"itemID", Value(itemID)}, {"SpriteFrameName", Value("TestBrick.png")}});
        const b2Vec2 head = grumbo->head()->GetPosition();
        // The piece starts 2.4 m above the head's centre and falls at 6 m/s, so it arrives in
        // about 0.4 s, well inside the 60 frames that feed waits.
        Ptr<HXEatableObject> food = objectWith<HXEatableObject>(def.get(), head + b2Vec2(0, 2.4f));
        if (!food) return nullptr;
        food->objBody()->SetLinearVelocity(b2Vec2(0, -6));
        // The selected feeder becomes the delegate before a frame has run, so the count that feed
        // watches belongs to the feeder this piece reports to.
        food->setDelegate(feeder);
        registry()->addNewObject(food.get());
        return food;
    }
    // Pieces swallowed one after another (each in the doll's mouth within a second).
    void feed(int pieces) {
        for (int i = 0; i < pieces; ++i) {
            // Each piece is judged by the rise of the count, so feed can be called again and again
            // on the same feeder.
            const int before = feeder->eatedObjectsCount();
            // The doll is put back and its trunk and head are stopped before each piece, so the
            // drop is aimed at a head that isn't moving away.
            grumbo->resetPosition();
            for (b2Body* b : {grumbo->body(), grumbo->head()}) b->SetLinearVelocity(b2Vec2(0, 0));
            Ptr<HXEatableObject> food = dropOnHead();
            ASSERT_TRUE(food);
            for (int f = 0; f < 60 && feeder->eatedObjectsCount() == before; ++f) run(kDt);
            // Exactly one more, so a piece counted twice fails too. A failure here ends feed but
            // not the test that called it.
            ASSERT_EQ(feeder->eatedObjectsCount(), before + 1) << "piece " << i + 1 << " reached the mouth";
        }
    }
    long counter(const char* key) const { return HXGlobalStatistic::sharedStatistic()->getStatistcsForKey(key); }
};

TEST_F(FeedingTest, EachPieceAtTheHeadIsSwallowedAndFattensTheTrunk) {
    selectFood(10);
    // Nine of the ten pieces, so the doll grows as far as it can without being full and the hunger
    // state stays 0.
    for (int n = 1; n <= 9; ++n) {
        feed(1);
        run(0.2f);  // the trunk grows in 0.1 s
        // Each piece adds 4 % of width and 1 % of height: after three pieces the trunk is at 1.12
        // by 1.03, after nine at 1.36 by 1.09.
        EXPECT_NEAR(trunkSprite()->scaleX(), 1 + 0.04f * n, 1e-4) << n;
        EXPECT_NEAR(trunkSprite()->scaleY(), 1 + 0.01f * n, 1e-4) << n;
        EXPECT_EQ(feeder->hungerState(), 0);
    }
    EXPECT_NEAR(trunkSprite()->scaleX(), 1.36f, 1e-4);
    EXPECT_NEAR(trunkSprite()->scaleY(), 1.09f, 1e-4);
    // The arms are rejoined for the grown trunk: 1 + 0.3 x 0.36.
    EXPECT_NEAR(HXEatableObjectController::armScaleFor(9, 10), 1.108f, 1e-5);
    // Rejoining replaces the arm joints, so both must be there again afterwards.
    EXPECT_TRUE(grumbo->partJoint(kGrumboPartRightArm, 0) && grumbo->partJoint(kGrumboPartLeftArm, 0));
    // The counts here are absolute, not differences, so they hold only when the counters start
    // each test at zero.
    EXPECT_EQ(counter("candyEaten"), 9);
    const HXProgressionHooks& hooks = HXGlobalStatistic::sharedStatistic()->progressionHooks();
    EXPECT_EQ(hooks.messageCount("FeedGrumbo"), 9u);
    EXPECT_EQ(hooks.countOf("increaseExperienceBy:"), 9u) << "eating gives experience";
    EXPECT_TRUE(registry()->gameObjects().empty()) << "swallowed pieces leave the registry";
}

TEST_F(FeedingTest, TheDollIsStoppedWhereItStandsWhenTheLastPieceGoesDown) {
    selectFood(2);
    // The first of two pieces goes down the usual way. The second is dropped by hand below,
    // because feed gives no chance to move the arms between frames.
    feed(1);
    grumbo->resetPosition();
    for (b2Body* b : {grumbo->body(), grumbo->head()}) b->SetLinearVelocity(b2Vec2(0, 0));
    Ptr<HXEatableObject> food = dropOnHead();
    ASSERT_TRUE(food);
    // The arms flail upwards until the piece is swallowed.
    for (int f = 0; f < 60 && feeder->eatedObjectsCount() < 2; ++f) {
        // Set again before each step, so the arms are still moving at 6 m/s when the last piece is
        // swallowed. Set once, they could have slowed down by themselves and the check would prove
        // nothing.
        for (b2Body* arm : {grumbo->leftArm(), grumbo->rightArm()}) arm->SetLinearVelocity(b2Vec2(0, 6));
        run(kDt);
    }
    ASSERT_EQ(feeder->eatedObjectsCount(), 2);
    ASSERT_EQ(feeder->hungerState(), 1);
    // The arms were driven at 6 m/s in this very frame, so a speed below 1 m/s means that they
    // were stopped and didn't merely slow down.
    grumbo->enumerateGrumboPartsUsingBlock([](b2Body* part) {
        EXPECT_LT(part->GetLinearVelocity().Length(), 1.0f) << "every part stops when the doll is full";
    });
}

TEST_F(FeedingTest, TheLastPieceFillsTheDollWhichFartsBurstsAndIsPutTogetherAgain) {
    selectFood(3);
    // Read before the first piece. The later difference of exactly 15 therefore also shows that
    // swallowing the three pieces paid no money.
    const long bucks = HXGlobalStatistic::sharedStatistic()->money();
    feed(3);
    // Full: it stands still and trembles, holding "Idle"; no more food goes down.
    EXPECT_EQ(feeder->hungerState(), 1);
    EXPECT_FALSE(feeder->grumboCanEat());
    EXPECT_TRUE(grumbo->isFlagRaised("Idle"));
    EXPECT_GT(grumbo->shakeCount(), 400);
    // The legs grip with friction 10 while the doll is full, which helps it to stand still. After
    // the burst they are back at 1.1.
    EXPECT_NEAR(grumbo->leftLeg()->GetFixtureList()->GetFriction(), 10.0f, 1e-5);
    // Dropped while the doll is full. It gets the same 1.5 s as the check of the trembling, far
    // longer than it needs to reach the head.
    Ptr<HXEatableObject> late = dropOnHead();
    run(1.5f);  // 1.5 s after the third piece: before the fart
    EXPECT_EQ(counter("candyEaten"), 3) << "a piece thrown at a full doll is not swallowed";
    EXPECT_GT(grumbo->shakeCount(), 0);
    // 2.1 s after the third piece: past the fart and before the burst, so the trembling has ended
    // while the hunger state is still 1.
    run(0.6f);  // the fart at 2.0 s ends the trembling
    EXPECT_EQ(grumbo->shakeCount(), 0);
    EXPECT_FALSE(grumbo->isFlagRaised("Idle"));
    EXPECT_EQ(feeder->hungerState(), 1);
    // 2.6 s after the third piece, just past the burst.
    run(0.5f);  // the burst at 2.5 s
    EXPECT_EQ(feeder->hungerState(), 2);
    EXPECT_TRUE(grumbo->isKnockedOut());
    EXPECT_FALSE(trunkSprite()->visible());
    EXPECT_TRUE(grumbo->isGrumboHasDisassembledParts());
    // The burst pays the ExplodeMoney given by selectFood, once.
    EXPECT_EQ(HXGlobalStatistic::sharedStatistic()->money(), bucks + 15);
    EXPECT_NEAR(grumbo->leftLeg()->GetFixtureList()->GetFriction(), 1.1f, 1e-5);
    EXPECT_EQ(HXGlobalStatistic::sharedStatistic()->progressionHooks().messageCount("Candy_Explode"), 1u);
    // The burst came at 2.5 s, so the doll is whole again at 12.5 s; this run ends at 12.7 s.
    run(10.1f);  // put together 10 s later
    EXPECT_EQ(feeder->hungerState(), 0);
    EXPECT_EQ(feeder->eatedObjectsCount(), 0);
    EXPECT_TRUE(trunkSprite()->visible());
    EXPECT_FLOAT_EQ(trunkSprite()->scaleX(), 1);
    EXPECT_FALSE(grumbo->isGrumboHasDisassembledParts());
}

TEST_F(FeedingTest, AGameResetBeforeTheBurstCancelsTheFartAndTheBurst) {
    // With a count of 1 the first piece already fills the doll.
    selectFood(1);
    feed(1);
    ASSERT_EQ(feeder->hungerState(), 1);
    // Stops halfway to the fart at 2.0 s, so both the fart and the burst are still to come when
    // the reset arrives.
    run(1.0f);
    feeder->gameDidResetObjects();
    // No frame has run since the reset, so these checks show that it restores the doll within the
    // call and not through a later action.
    EXPECT_EQ(feeder->hungerState(), 0);
    EXPECT_EQ(grumbo->shakeCount(), 0);
    EXPECT_FALSE(grumbo->isFlagRaised("Idle"));
    EXPECT_FLOAT_EQ(trunkSprite()->scaleX(), 1);
    // Ends 3.0 s after the piece, beyond the moments of both the fart and the burst, so one left
    // scheduled would have fired.
    run(2.0f);
    EXPECT_FALSE(grumbo->isKnockedOut()) << "no burst after the reset";
    EXPECT_EQ(feeder->hungerState(), 0);
    EXPECT_TRUE(feeder->grumboCanEat());
}

TEST_F(FeedingTest, AnotherItemAfterTheBurstPutsTheDollTogetherAndKnocksItOutFiveSeconds) {
    selectFood(1);
    feed(1);
    // Just past the burst at 2.5 s: the doll is in pieces and knocked out, and its repair is still
    // about 10 s away.
    run(2.6f);
    ASSERT_EQ(feeder->hungerState(), 2);
    deselect();
    // Looked at with no frame in between: leaving the item repairs the doll at once instead of
    // waiting for the scheduled repair.
    EXPECT_FALSE(grumbo->isGrumboHasDisassembledParts());
    EXPECT_TRUE(trunkSprite()->visible());
    EXPECT_TRUE(grumbo->isKnockedOut());
    // Long enough for a knock-out of 5 s to end and far too short for one of 15 s, so the result
    // tells the two apart.
    run(5.5f);
    EXPECT_FALSE(grumbo->isKnockedOut()) << "a 5 s knock-out, not the burst's 15 s";
}

TEST_F(FeedingTest, BadDescriptionsAreReadSafely) {
    // Has to exist before selectFood, because the message is written while the description is
    // being read.
    LogCapture log;
    selectFood(0);  // no splash, no emission
    // A count of zero is raised to 1, so a single piece fills the doll, as the feeding below
    // relies on.
    EXPECT_EQ(feeder->objectsCountToExplode(), 1);
    EXPECT_NE(log.text().find("ObjectsCountToExplode"), std::string::npos);
    EXPECT_FALSE(feeder->splash());
    EXPECT_FALSE(feeder->emittedObjectsComponent());
    feed(1);
    run(2.6f);
    EXPECT_EQ(feeder->hungerState(), 2) << "the burst goes on without splash or pieces";
}

TEST_F(FeedingTest, APieceThatLandsElsewhereVanishesTwoSecondsLater) {
    selectFood(10);
    // With a FadeDuration of zero the piece goes as soon as its time is up, with no fade to add to
    // the wait.
    auto def = definition({{"itemID", Value("Candy")}, {"SpriteFrameName", Value("TestBrick.png")}, {"FadeDuration", Value(0.0)}});
    // Away from the doll, so the piece comes down without meeting the mouth.
    Ptr<HXEatableObject> food = objectWith<HXEatableObject>(def.get(), b2Vec2(4, 3));
    ASSERT_TRUE(food);
    food->setDelegate(feeder);
    registry()->addNewObject(food.get());
    run(1.5f);
    EXPECT_EQ(registry()->gameObjects().size(), 1u);
    // 3.5 s in all: the two seconds after landing, and 1.5 s to spare for the fall.
    run(2.0f);
    EXPECT_TRUE(registry()->gameObjects().empty());
    EXPECT_EQ(feeder->eatedObjectsCount(), 0);
}

// ---- piranhas ------------------------------------------------------------------------------------

struct PiranhaTest : EatenAliveTest {
    // Null until SetUp has selected the item; an early return there leaves it null.
    HXPiranhaController* fish = nullptr;
    void SetUp() override {
        EatenAliveTest::SetUp();
        if (HasFatalFailure()) return;
        // The shapes and sprite frames are loaded before the controller is selected, so they are
        // in the shared caches when the first fish is made.
        const Value shapes = plist::readFile(GRUMBO_RESOURCES "/PEBrelta2.plist");
        ASSERT_TRUE(TzoShapeCache::sharedShapeCache()->addShapesWithDictionary(shapes.dictionary(), "PEBrelta2"));
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Piranha.plist", "Piranha.png");
        fish = select<HXPiranhaController>({});
    }
    // The fish come in the registry's order, which the drag test takes as the order of throwing.
    // The pointers own nothing, so fetch them again after frames in which a fish may have gone.
    std::vector<HXPiranha*> piranhas() const {
        std::vector<HXPiranha*> out;
        for (const auto& o : registry()->gameObjects())
            if (auto* p = dynamic_cast<HXPiranha*>(o.get())) out.push_back(p);
        return out;
    }
    void drag(long id, b2Vec2 from, b2Vec2 to) {
        auto t = touchAt(id, points(from));
        layer->touchesBeganWithEvent({t}, nullptr);
        // Touches carry UI coordinates, so the world position goes through points and then
        // convertToUI.
        t->moveTo(QKDirector::sharedDirector()->convertToUI(points(to)), 0.1);
        layer->touchesMovedWithEvent({t}, nullptr);
        // The lift is what throws the fish. No frame runs during a drag, so a test sees the fish
        // with the speed it was thrown at.
        layer->touchesEndedWithEvent({t}, nullptr);
    }
};

TEST_F(PiranhaTest, ChewIntervalsPartNamesAndShakeImpulses) {
    // Only the remainder by 4 counts: r = 6 gives 0.3 + 0.1 x 2 = 0.5 s, and the longest interval
    // is 0.6 s.
    for (uint32_t r = 0; r < 8; ++r) EXPECT_NEAR(HXPiranha::chewIntervalFor(r), 0.3f + 0.1f * (r % 4), 1e-6) << r;
    // Index 9 stands for a number outside the six parts, which falls back to the trunk's name.
    const std::pair<int, const char*> names[] = {{0, "Body"}, {1, "Head"}, {2, "RightArm"}, {3, "LeftArm"},
                                                 {4, "RightLeg"}, {5, "LeftLeg"}, {9, "Body"}};
    for (auto [i, name] : names) EXPECT_EQ(HXPiranha::partNameForIndex(i), name);
    // The four values fit (r % 100 - 50) x 80 on each axis: 0 and 100 give -4000, 99 and 199 give
    // 49 x 80 = 3920. The range is therefore not quite symmetric.
    const b2Vec2 low = HXPiranhaController::shakeImpulseFor(0, 100);
    const b2Vec2 high = HXPiranhaController::shakeImpulseFor(99, 199);
    EXPECT_FLOAT_EQ(low.x, -4000);
    EXPECT_FLOAT_EQ(low.y, -4000);
    EXPECT_FLOAT_EQ(high.x, 3920);
    EXPECT_FLOAT_EQ(high.y, 3920);
    // A second fish lowers the factor from 75 to 58, and the flag takes off another 5.
    EXPECT_FLOAT_EQ(HXPiranhaController::impulseFactorFor(1, false), 75);
    EXPECT_FLOAT_EQ(HXPiranhaController::impulseFactorFor(2, false), 58);
    EXPECT_FLOAT_EQ(HXPiranhaController::impulseFactorFor(2, true), 53);
}

TEST_F(PiranhaTest, ADragToTheRightThrowsAFishFacingRightAndOthersFaceLeft) {
    drag(1, b2Vec2(5, 14), b2Vec2(8, 14));   // right
    drag(2, b2Vec2(30, 14), b2Vec2(27, 14));  // left
    // No sideways movement at all: the fish counts as facing left, since only a drag to the right
    // flips it.
    drag(3, b2Vec2(10, 16), b2Vec2(10, 19));  // straight up
    auto all = piranhas();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_TRUE(all[0]->isFlipped());
    EXPECT_FALSE(all[1]->isFlipped());
    EXPECT_FALSE(all[2]->isFlipped());
    EXPECT_GT(all[0]->objBody()->GetLinearVelocity().x, 0);
    EXPECT_LT(all[1]->objBody()->GetLinearVelocity().x, 0);
}

TEST_F(PiranhaTest, OnlyTheFingerThatLiftsThrowsItsFish) {
    auto one = touchAt(1, points(b2Vec2(6, 14)));
    auto two = touchAt(2, points(b2Vec2(30, 14)));
    // Both fingers go down in one event, so the controller has to keep a separate aim for each.
    layer->touchesBeganWithEvent({one, two}, nullptr);
    ASSERT_EQ(fish->aimedCount(), 2u);
    layer->touchesEndedWithEvent({one}, nullptr);
    EXPECT_EQ(piranhas().size(), 1u) << "the other finger is still aiming";
    EXPECT_EQ(fish->aimedCount(), 1u);
    layer->touchesEndedWithEvent({two}, nullptr);
    EXPECT_EQ(piranhas().size(), 2u);
    auto stranger = touchAt(3, points(b2Vec2(20, 14)));  // went down before the item was chosen
    // This finger has no aim because the controller never saw it go down, so lifting it throws
    // nothing.
    layer->touchesEndedWithEvent({stranger}, nullptr);
    EXPECT_EQ(piranhas().size(), 2u);
}

TEST_F(PiranhaTest, AFingerBackOnItsStartKeepsTheLastPreview) {
    auto t = touchAt(1, points(b2Vec2(10, 14)));
    layer->touchesBeganWithEvent({t}, nullptr);
    t->moveTo(QKDirector::sharedDirector()->convertToUI(points(b2Vec2(14, 14))), 0.1);
    layer->touchesMovedWithEvent({t}, nullptr);
    HXTrajectoryDrawer* drawer = nullptr;
    // The drawers are in a shared cache, so the one in use is found by its being drawn.
    for (const auto& d : HXTrajectoryCache::sharedCache()->trajectoriesArray())
        if (d->drawTrajectory()) drawer = d.get();
    ASSERT_TRUE(drawer);
    const float speed = drawer->startSpeed();
    // The drag is 4 m, or 60 points, which gives 60 x 0.5 / 2.245, about 13.36.
    EXPECT_NEAR(speed, 60 * 0.5f / 2.245f, 1e-3);
    // Start and end are now the same point, so the drag has length zero and no direction. Dividing
    // by that length would put values that aren't finite into the preview.
    t->moveTo(QKDirector::sharedDirector()->convertToUI(points(b2Vec2(10, 14))), 0.2);
    layer->touchesMovedWithEvent({t}, nullptr);
    EXPECT_FLOAT_EQ(drawer->startSpeed(), speed);
    EXPECT_TRUE(std::isfinite(drawer->sinA()) && std::isfinite(drawer->cosA()));
    // The preview still points right, as the drag before it did.
    EXPECT_FLOAT_EQ(drawer->cosA(), 1);
    layer->touchesEndedWithEvent({t}, nullptr);
}

TEST_F(PiranhaTest, AFishOnTheHeadSitsOffItsCentreChewsAndLetsGoAfterFiveSeconds) {
    const float health = grumbo->health();
    drag(1, b2Vec2(30, 14), b2Vec2(28, 14));  // a fish facing left
    ASSERT_EQ(piranhas().size(), 1u);
    HXPiranha* p = piranhas()[0];
    ASSERT_FALSE(p->isFlipped());
    run(0.1f);  // in flight a moment
    // Its mouth at the right of the head, its body out to the right.
    b2Body* head = grumbo->head();
    // Put back in place and stopped before each step, or the fish would fall or be pushed away
    // before it bites. It has 120 frames for the bite.
    for (int i = 0; i < 120 && !p->isBiting(); ++i) {
        p->objBody()->SetTransform(head->GetWorldCenter() + b2Vec2(1.6f, -0.3f), 0);
        p->objBody()->SetLinearVelocity(b2Vec2(0, 0));
        run(kDt);
    }
    ASSERT_TRUE(p->isBiting());
    EXPECT_EQ(p->bitedPartName(), "Head");
    EXPECT_EQ(fish->bitesOn("Head"), 1);
    // The loss is bounded rather than compared exactly: the bite has to cost more than 29.
    EXPECT_LT(grumbo->health(), health - 29);
    EXPECT_EQ(grumbo->face()->currentMood(), HXGrumboFace::kMoodVerySad);
    const float off = (p->objBody()->GetPosition() - head->GetWorldCenter()).Length();
    EXPECT_GT(off, 0.05f) << "a fish on the head or trunk sits off the centre";
    // Longer than the longest chew interval of 0.6 s, so at least one chew falls into it whatever
    // interval was drawn.
    run(1.0f);
    EXPECT_GT(p->chews(), 0u);
    EXPECT_GE(p->limitTime(), 0.3f - 1e-6f);
    EXPECT_LE(p->limitTime(), 0.6f + 1e-6f);
    EXPECT_GT(fish->shakes(), 0u);
    // 5.2 s after the bite together with the second above, so the release at 5 s has just
    // happened.
    run(4.2f);
    EXPECT_FALSE(p->isBiting()) << "released 5 s after the bite";
    EXPECT_EQ(fish->bitesOn("Head"), 0);
    // Only about 0.2 s of that second have gone. Without the delay the fish, still at the head,
    // could bite again at once.
    EXPECT_GT(p->biteDelay(), 0) << "no new bite for a second";
}

// ---- the shark ------------------------------------------------------------------------------------

struct SharkTest : EatenAliveTest {
    // A plain pointer to the selected controller. The last test selects a fresh one each round and
    // has to set it again.
    HXSharkController* sharks = nullptr;
    void SetUp() override {
        EatenAliveTest::SetUp();
        if (HasFatalFailure()) return;
        const Value shapes = plist::readFile(GRUMBO_RESOURCES "/PEBrelta2.plist");
        ASSERT_TRUE(TzoShapeCache::sharedShapeCache()->addShapesWithDictionary(shapes.dictionary(), "PEBrelta2"));
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Shark.plist", "Shark.png");
        sharks = select<HXSharkController>({});
    }
};

TEST_F(SharkTest, MouthSuctionAndSwallowPointsAndThePullSpeed) {
    const b2Vec2 o(10, 8);
    // The angle a, then the expected mouth (m), suction point (q) and swallow point (p) for a
    // shark at o.
    struct Case {
        float a;
        b2Vec2 m, q, p;
    };
    const float c = std::cos(b2_pi + 0.25f), s = std::sin(b2_pi + 0.25f);
    // At angle 0 the mouth is 3.5 m to the left of the centre, 10 - 3.5 = 6.5, and the suction
    // point is 0.2 m further in. The swallow point lies on an ellipse of 2.13 by 3.1 m, turned by
    // b2_pi + 0.25. At b2_pi all three change sides.
    const Case cases[] = {{0, {6.5f, 8}, {6.7f, 8}, {10 + 2.13f * c, 8 + 3.1f * s}},
                          {b2_pi, {13.5f, 8}, {13.3f, 8}, {10 + 2.13f * std::cos(0.25f + 2 * b2_pi), 8 + 3.1f * std::sin(0.25f)}}};
    for (const Case& k : cases) {
        const b2Vec2 m = HXShark::mouthPoint(o, k.a), q = HXShark::suctionPoint(o, k.a), p = HXShark::swallowPoint(o, k.a);
        EXPECT_NEAR(m.x, k.m.x, 1e-4);
        EXPECT_NEAR(m.y, k.m.y, 1e-4);
        EXPECT_NEAR(q.x, k.q.x, 1e-4);
        EXPECT_NEAR(q.y, k.q.y, 1e-4);
        EXPECT_NEAR(p.x, k.p.x, 1e-4);
        EXPECT_NEAR(p.y, k.p.y, 1e-4);
    }
    EXPECT_FLOAT_EQ(HXShark::pullSpeedFor(0), 20);
    // 7 still gives the lowest speed, the same 20 as 0; 14 gives twice that.
    EXPECT_FLOAT_EQ(HXShark::pullSpeedFor(7), 20);
    EXPECT_FLOAT_EQ(HXShark::pullSpeedFor(14), 40);
    for (uint32_t r = 0; r < 22; ++r) {
        EXPECT_GE(HXShark::clawsWobbleFor(r), 6);
        EXPECT_LE(HXShark::clawsWobbleFor(r), 16);
    }
}

TEST_F(SharkTest, TheFirstTouchMakesTheSharkUnderTheFingerLaterOnesGrabItOnlyNearby) {
    auto t = touchAt(1, points(b2Vec2(30, 12)));
    layer->touchesBeganWithEvent({t}, nullptr);
    ASSERT_TRUE(sharks->shark());
    HXShark* s = sharks->shark();
    ASSERT_TRUE(s->sharkJoint());
    // 3.5 m is the distance mouthPoint puts between the centre and the mouth.
    EXPECT_NEAR(s->objBody()->GetPosition().x, 30 - 3.5f, 1e-3) << "its mouth under the finger";
    EXPECT_EQ(HXGlobalStatistic::sharedStatistic()->getStatistcsForKey("timesUseShark"), 1);
    layer->touchesEndedWithEvent({t}, nullptr);
    EXPECT_FALSE(s->sharkJoint());
    // The shark is at x = 26.5 and the finger at 2, so they are more than 24 m or 360 points
    // apart, far beyond the reach of 150.
    auto far = touchAt(2, points(b2Vec2(2, 2)));
    layer->touchesBeganWithEvent({far}, nullptr);
    EXPECT_FALSE(s->sharkJoint()) << "more than 150 points away";
    EXPECT_EQ(sharks->shark(), s) << "one shark at a time";
    layer->touchesEndedWithEvent({far}, nullptr);
    run(0.05f);
    EXPECT_EQ(s->flaps(), 1u) << "the first flap comes in the first frame";
}

TEST_F(SharkTest, BroughtToTheDollItEatsItPartByPartAndPutsItBackTogether) {
    // Taken before the shark arrives, as the look the doll must have again at the end.
    const DollLook standing = DollLook::of(grumbo.get());
    // The shark taken by the finger and held just beside the doll's trunk.
    const b2Vec2 trunk = grumbo->body()->GetPosition();
    // The finger goes down well to the right of the doll, so the shark is made clear of it and the
    // meal starts only when the shark is brought over.
    auto t = touchAt(1, points(trunk + b2Vec2(9, 0)));
    layer->touchesBeganWithEvent({t}, nullptr);
    HXShark* s = sharks->shark();
    ASSERT_TRUE(s);
    int firstBite = -1;
    for (int i = 0; i < 600 && s->eatenCount() == 0; ++i) {
        // Worked out again in each frame, because the doll moves as it is sucked in. The finger
        // has to stay down through this loop: the joint it sets the target on is gone once the
        // finger lifts.
        const b2Vec2 at = grumbo->body()->GetPosition() + b2Vec2(2.5f, 0.3f);
        s->sharkJoint()->SetTarget(at);
        run(kDt);
        firstBite = i;
    }
    ASSERT_GT(s->eatenCount(), 0) << "the doll was sucked into the mouth";
    (void)firstBite;
    // As a sensor this body no longer pushes against the doll's parts while they are being eaten.
    EXPECT_TRUE(s->kinematicBody(0)->GetFixtureList()->IsSensor());
    // From here the shark is free, and it has to finish the meal without being held.
    layer->touchesEndedWithEvent({t}, nullptr);
    for (int i = 0; i < 60 * 12 && s->eatenCount() < 6; ++i) run(kDt);
    EXPECT_EQ(s->eatenCount(), 6);
    EXPECT_TRUE(grumbo->isKnockedOut()) << "the head knocks it out";
    // Longer than the 4 s after which the doll is put back together.
    run(5.0f);
    EXPECT_EQ(s->eatenCount(), 0);
    EXPECT_EQ(s->eatingJointsOnGrumbo(), 0);
    EXPECT_FALSE(grumbo->isGrumboHasDisassembledParts());
    // Being eaten changes the size of the parts' sprites, so each of them must be back at 1.
    grumbo->enumerateGrumboPartsSpritesUsingBlock([](QKSprite* sp) { EXPECT_FLOAT_EQ(sp->scaleX(), 1); });
    expectDrawnAs(grumbo.get(), standing);
}

TEST_F(SharkTest, OneMealEatsTheSixPartsOnceAndTheHeadAlwaysPaysWhateverTheSeed) {
    HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic();
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        // Seeded before the shark of this round is made, so its random choices repeat from run to
        // run. The trace above names the seed if a round fails.
        Random::seed(seed);
        // A fresh shark each round, taken by the finger beside the standing doll and held
        // by its trunk until the first bite.
        deselect();
        // The round before ends with the doll knocked out by the loss of its head, so it is woken,
        // put back and given a second to settle.
        grumbo->wakeUp();
        grumbo->resetPosition();
        run(1.0f);
        sharks = select<HXSharkController>({});
        auto t = touchAt(1, points(grumbo->body()->GetPosition() + b2Vec2(9, 0)));
        layer->touchesBeganWithEvent({t}, nullptr);
        HXShark* s = sharks->shark();
        ASSERT_TRUE(s);
        // Read after the shark is made and before its first bite, so the differences below cover
        // this meal only.
        const long bucks = stats->money();
        for (int i = 0; i < 600 && s->eatenCount() == 0; ++i) {
            s->sharkJoint()->SetTarget(grumbo->body()->GetPosition() + b2Vec2(2.5f, 0.3f));
            run(kDt);
        }
        ASSERT_GT(s->eatenCount(), 0) << "the doll was sucked into the mouth";
        layer->touchesEndedWithEvent({t}, nullptr);
        // The meal: never more than six parts, the head welded once, paid and knocked out.
        auto headWelded = [&] { return s->eatingBody() == grumbo->head() && !s->isEatingGrumbo(); };
        // most keeps the highest count seen after a frame, so a seventh part would show even if
        // the count fell again later. paidForHead starts at -1, which can't pass for a payment.
        int most = 0, headWelds = 0;
        long paidForHead = -1;
        bool outAfterHead = false;
        // A part is counted before it is welded, so a count of six alone would stop the loop with
        // the last part still on its way. If that part were the head, its weld would be missed.
        for (int f = 0; f < 60 * 12 && !(s->eatenCount() == 6 && !s->isEatingGrumbo()); ++f) {
            const bool before = headWelded();
            run(kDt);
            most = std::max(most, s->eatenCount());
            // headWelded stays true until the next part is taken, so only the change from false to
            // true across one frame counts as a weld.
            if (!before && headWelded()) {
                ++headWelds;
                // Includes what was paid for parts eaten before the head, so exactly 12 shows that
                // they paid nothing. The check at the end of the round covers the parts after it.
                paidForHead = stats->money() - bucks;
                outAfterHead = grumbo->isKnockedOut();
            }
        }
        ASSERT_EQ(s->eatenCount(), 6) << "all six parts are eaten within 12 s";
        ASSERT_FALSE(s->isEatingGrumbo()) << "and the last one welded";
        EXPECT_EQ(headWelds, 1);
        EXPECT_EQ(most, 6) << "one meal, six parts";
        EXPECT_EQ(paidForHead, 12) << "the head pays 12 bucks, and no other part pays";
        EXPECT_TRUE(outAfterHead) << "the head knocks the doll out";
        // Put back together four seconds after the sixth part.
        run(3.5f);
        EXPECT_EQ(s->reanimations(), 0u) << "not before 4 s";
        EXPECT_EQ(s->eatenCount(), 6);
        // 4.5 s after the meal: together with the 3.5 s above this puts the repair between the
        // two, at about 4 s.
        run(1.0f);
        // Once only: a second repair of the same doll would show in this count.
        EXPECT_EQ(s->reanimations(), 1u);
        EXPECT_EQ(s->eatenCount(), 0);
        EXPECT_EQ(s->eatingJointsOnGrumbo(), 0);
        EXPECT_FALSE(grumbo->isGrumboHasDisassembledParts());
        EXPECT_EQ(stats->money() - bucks, 12) << "nothing more was paid";
    }
}

}  // namespace
