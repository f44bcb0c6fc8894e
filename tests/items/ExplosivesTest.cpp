// Mines, the bouncing mine, the TNT plunger and the claymore's starter, the claymore and the
// C4: where mines settle on each edge, how the bouncing mine digs, jumps and blows, the
// detonators' show, tap, hide and removal, the claymore's regions, legs and digging in, and
// the C4's dial and ticks; bad data (a shape without legs, a missing jump file).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/GameObjectData.h"
#include "core/TzoShapeCache.h"
#include "engine/EAGLView.h"
#include "items/weapons/HXBouncingBetty.h"
#include "items/weapons/HXC4.h"
#include "items/weapons/HXClaymoreM18.h"
#include "items/weapons/HXClaymoreM18Button.h"
#include "items/weapons/HXClaymoreM18Controller.h"
#include "items/weapons/HXTNT.h"
#include "items/weapons/HXTNTButton.h"
#include "items/traps/HXToaster.h"
#include "items/weapons/HXTNTController.h"
#include "platform/Log.h"
#include "tests/items/ExplosivesTestSupport.h"

namespace {

// Puts mines, the bouncing mine, TNT, the claymore and the C4 into a small physics world and moves
// it one fixed frame at a time. A test builds an item with explosive, then calls its hooks
// directly, such as hitGround or grumboWasHit, or lets frames bring it into contact. A ground hit
// leaves a mark that the item's update acts on, so its effect on the body shows after an update.
// The items handed to frames are the ones updated; other bodies still move with the world. The
// layer, world, registry and manual clock are shared by whatever one test creates.
struct ExplosivesTest : ClockedItemsTest {
    void SetUp() override {
        ClockedItemsTest::SetUp();
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Explosives.plist",
                                                                                         "Explosives.png");
        layer->onEnter();  // the detonators' slides and schedules run as on a running stage
    }
    void TearDown() override {
        // The layer leaves first, while the fixture and the manual clock are still in place; the
        // base then tears down the items and puts the shared clock back.
        layer->onExit();
        ClockedItemsTest::TearDown();
    }
    // Frames of the world (step), the objects' updates and both schedulers.
    void frames(int n, std::initializer_list<HXSimpleObject*> objects = {}) {
        for (int i = 0; i < n; ++i) {
            // The world goes first, so a contact marked during the step is there for the update of
            // the same frame. A Box2D world is locked during its callbacks, so types and
            // transforms have to wait until the step is over.
            physics->step(kDt, 10, 3);
            for (HXSimpleObject* o : objects) o->update(kDt);
            // The clock moves before the schedulers, so a scheduled call that reads it sees the
            // end of this frame. Sixty frames make a second: the C4 test counts 174 for 2.9 s.
            clock->advance(kDt);
            tick(1);
            QKScheduler::sharedScheduler()->tick(kDt);
        }
    }
    // Builds an item from the given keys and enters it in the registry, unless its creation
    // failed. No test hands a charge to its button, so being made and registered here is what the
    // detonator tests rely on.
    template <class T>
    Ptr<T> explosive(Dictionary::Map keys, b2Vec2 at = b2Vec2(10, 10)) {
        auto def = brickDefinition(std::move(keys), "TestExplosive");
        auto o = objectWith<T>(def.get(), at);
        if (o) registry()->addNewObject(o.get());
        return o;
    }
    // A made-up edge with nothing but its name set, so hitGround can be tried without a real
    // contact. Callers keep it in a local because hitGround takes its address.
    static EdgeFixtureData edge(const char* name) {
        EdgeFixtureData e;
        e.name = name;
        return e;
    }
    // A touch on the surface (points, origin bottom-left) as the dispatcher hands it.
    static bool tap(HXDetonatorButton* b, Point at) {
        Ptr<QKTouch> t = touchAt(1, at);
        return b->touchBeganWithEvent(t.get(), nullptr);
    }
    // The pointers don't own the children; they hold only as long as the layer keeps them. Classes
    // derived from T are found too.
    template <class T>
    std::vector<T*> layerChildren() const {
        std::vector<T*> out;
        for (const auto& c : layer->children())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
};
}  // namespace

TEST_F(ExplosivesTest, AMineSettlesByTheFirstEdgeItHitsAndOnlyThen) {
    const Point w = HXWorldSize;
    // An edge replaces the coordinate across it and the angle; the coordinate along it stays 10.
    // The last row repeats the starting pose: an unknown name still makes the body static but
    // moves nothing.
    struct Case {
        const char* edge;
        b2Vec2 pos;
        float angle;
    } cases[] = {
        {"bottomEdge", {10, 2.2f}, 0},
        {"topEdge", {10, w.y - 0.6f}, -kAnglePi},
        {"leftEdge", {0.6f, 10}, -kAnglePi / 2},
        {"rightEdge", {w.x - 0.6f, 10}, kAnglePi / 2},
        {"somethingElse", {10, 10}, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        auto mine = explosive<HXMines>({{"transformOnGroundHit", Value(true)}});
        ASSERT_TRUE(mine);
        // The tilt of 0.3 is none of the four edges' angles, so a row that keeps it proves the
        // angle was left alone.
        mine->objBody()->SetTransform(b2Vec2(10, 10), 0.3f);
        EdgeFixtureData first = edge(c.edge), second = edge("bottomEdge");
        mine->hitGround(&first);
        EXPECT_EQ(mine->objBody()->GetType(), b2_dynamicBody) << "nothing moves inside the contact";
        // If this second hit counted, the mine would end at height 2.2 with angle 0, and the rows
        // for the other names would fail.
        mine->hitGround(&second);  // the mark is never cleared
        mine->update(kDt);
        EXPECT_NEAR(mine->objBody()->GetPosition().x, c.pos.x, 1e-4f);
        EXPECT_NEAR(mine->objBody()->GetPosition().y, c.pos.y, 1e-4f);
        EXPECT_NEAR(mine->objBody()->GetAngle(), c.angle, 1e-5f);
        EXPECT_EQ(mine->objBody()->GetType(), b2_staticBody);
    }
    auto loose = explosive<HXMines>({});
    EdgeFixtureData bottom = edge("bottomEdge");
    loose->hitGround(&bottom);
    loose->update(kDt);
    EXPECT_FALSE(loose->minePositionChecked()) << "without transformOnGroundHit it never settles";
    EXPECT_EQ(loose->objBody()->GetType(), b2_dynamicBody);
}

TEST_F(ExplosivesTest, ADroppedMineSettlesOnTheFloorAndAnyTouchOrBlastSetsItOff) {
    auto mine = explosive<HXMines>({{"transformOnGroundHit", Value(true)}}, b2Vec2(10, 4));
    ASSERT_TRUE(mine);
    // Checked after each frame, so the loop ends with the first contact; the cap of 120 frames, 2
    // s, turns a missed contact into a failed assertion instead of an endless loop.
    for (int i = 0; i < 120 && !mine->bodyWasTransformed(); ++i) frames(1, {mine.get()});
    ASSERT_TRUE(mine->bodyWasTransformed()) << "the floor contact reaches the mine";
    frames(1, {mine.get()});
    EXPECT_EQ(mine->objBody()->GetType(), b2_staticBody);
    EXPECT_NEAR(mine->objBody()->GetPosition().y, 2.2f, 1e-4f);
    EXPECT_FALSE(mine->isExploded()) << "the ground never sets it off";

    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position = b2Vec2(10, 5);
    // A bare body, not a registered item: the world alone moves it, and it drops from 5 m onto the
    // mine settled at 2.2 m. Its data marks it as an object, in contrast to the ground that left
    // the mine whole.
    b2Body* ball = physics->createBody(bd);
    b2CircleShape c;
    c.m_radius = 0.4f;
    ball->CreateFixture(&c, 1.0f);
    HXSetBodyData(ball, new GameObjectData(kGameObjectDataTypeObject));
    for (int i = 0; i < 120 && !mine->isExploded(); ++i) frames(1, {mine.get()});
    EXPECT_TRUE(mine->isExploded()) << "another object touching it";
    // The data was allocated above and hangs on the body, so it goes while the body pointer is
    // still valid; after destroyBody there is nothing left to reach it through.
    HXDeleteBodyData(ball);
    physics->destroyBody(ball);

    // The key names TestBomb as an item not to explode from, and the mine still answers yes: the
    // list doesn't hold a mine back.
    auto spared = explosive<HXMines>({{"DontExplodesFromObjects", Value(Array::create({Value("TestBomb")}))}});
    EXPECT_TRUE(spared->shouldExplodeFromItem("TestBomb")) << "every explosion in range fires a mine";
}

TEST_F(ExplosivesTest, TheBouncingMineDigsIntoItsEdgeJumpsAtATouchAndBlowsInTheAir) {
    // The jump leaves the edge at 40 m/s and the digging goes into it at 20 m/s. With an unknown
    // name there is no flight direction, and the digging speed is simply the velocity the body
    // had.
    struct Case {
        const char* edge;
        b2Vec2 flight, dig;
        float angle;
    } cases[] = {
        {"bottomEdge", {0, 40}, {0, -20}, 0},
        {"topEdge", {0, -40}, {0, 20}, -kAnglePi},
        {"leftEdge", {40, 0}, {-20, 0}, -kAnglePi / 2},
        {"rightEdge", {-40, 0}, {20, 0}, kAnglePi / 2},
        {"somethingElse", {0, 0}, {3, -4}, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        auto betty = explosive<HXBouncingBetty>({{"transformOnGroundHit", Value(true)}});
        betty->objBody()->SetTransform(b2Vec2(10, 10), 0.2f);
        // This velocity and the angle of 0.2 are what the last row expects to get back; the named
        // edges have to override both.
        betty->objBody()->SetLinearVelocity(b2Vec2(3, -4));
        EdgeFixtureData e = edge(c.edge);
        betty->hitGround(&e);
        EXPECT_EQ(betty->currentState(), HXBouncingBetty::kDigging);
        EXPECT_EQ(betty->flightDirection(), c.flight);
        EXPECT_EQ(betty->digingSpeed(), c.dig);
        EXPECT_NEAR(betty->neededAngle(), c.angle, 1e-5f);
        EXPECT_EQ(betty->neededPos(), b2Vec2(10, 10)) << "it is not snapped to the edge";
    }

    // Away from the mines above, which still fall.
    auto betty = explosive<HXBouncingBetty>({{"transformOnGroundHit", Value(true)}}, b2Vec2(25, 12));
    EXPECT_FLOAT_EQ(betty->jumpDelay(), 0.2f);
    EdgeFixtureData bottom = edge("bottomEdge");
    betty->hitGround(&bottom);
    // The first frame makes the body kinematic and gives it the full digging speed. Slowing starts
    // with the next frame: 20 becomes 19.
    frames(1, {betty.get()});
    EXPECT_EQ(betty->objBody()->GetType(), b2_kinematicBody);
    EXPECT_EQ(betty->objBody()->GetLinearVelocity(), b2Vec2(0, -20));
    frames(1, {betty.get()});
    EXPECT_NEAR(betty->objBody()->GetLinearVelocity().y, -20 * 0.95f, 1e-3f) << "5 % slower a frame";
    betty->grumboWasHit();  // still digging: the jump comes in the next frame
    EXPECT_TRUE(betty->needJump());
    frames(1, {betty.get()});
    EXPECT_EQ(betty->currentState(), HXBouncingBetty::kJumping);
    EXPECT_EQ(betty->objBody()->GetType(), b2_kinematicBody);
    // As a sensor it flies through whatever is above it, and a kinematic body ignores gravity, so
    // the 40 m/s last for the whole flight.
    EXPECT_TRUE(betty->objBody()->GetFixtureList()->IsSensor());
    EXPECT_EQ(betty->objBody()->GetLinearVelocity(), b2Vec2(0, 40));
    betty->otherObjectWasHit();  // in the air touches do nothing
    EXPECT_FALSE(betty->needJump());
    // Ten frames are 0.17 s, short of the 0.2 s delay; four more make 0.23 s, just past it.
    frames(10, {betty.get()});
    EXPECT_FALSE(betty->isExploded());
    frames(4, {betty.get()});
    EXPECT_TRUE(betty->isExploded()) << "0.2 s after the jump";

    auto thrown = explosive<HXBouncingBetty>({{"transformOnGroundHit", Value(true)}}, b2Vec2(5, 15));
    thrown->grumboWasHit();  // not landed yet: at once
    // Three frames are 0.05 s, far less than the jump delay, so a blast by now can't have come
    // after a jump.
    frames(3, {thrown.get()});
    EXPECT_TRUE(thrown->isExploded());
}

TEST_F(ExplosivesTest, ABouncingMineDigsInToTheFloorsFaceStopsThereAndJumpsWithoutAMissingFile) {
    // The capture has to exist before the mine does, because the missing jump file is reported
    // while the mine is being made.
    LogCapture log;
    auto betty = explosive<HXBouncingBetty>(
        {{"transformOnGroundHit", Value(true)}, {"JumpParticleSystem", Value("NoSuchJump.plist")}}, b2Vec2(10, 2.5f));
    ASSERT_TRUE(betty);
    EXPECT_TRUE(log.contains("NoSuchJump.plist"));
    EdgeFixtureData bottom = edge("bottomEdge");
    betty->hitGround(&bottom);
    for (int i = 0; i < 120 && betty->needToDecreaseSpeed(); ++i) frames(1, {betty.get()});
    EXPECT_FALSE(betty->needToDecreaseSpeed());
    // Its centre just past the floor's face (one frame's digging at most), its top above it.
    EXPECT_LT(betty->objBody()->GetPosition().y, HXGroundHeight()) << "stopped at the floor's face";
    // The fastest digging is 20 m/s, or 0.33 m in one frame, so a stop noticed a frame late still
    // lies within 0.4 m of the face.
    EXPECT_GT(betty->objBody()->GetPosition().y, HXGroundHeight() - 0.4f) << "stopped at the floor's face";
    frames(1, {betty.get()});
    EXPECT_EQ(betty->objBody()->GetType(), b2_staticBody);
    EXPECT_FALSE(betty->objBody()->GetFixtureList()->IsSensor()) << "solid once dug in";
    betty->grumboWasHit();
    frames(1, {betty.get()});
    ASSERT_EQ(betty->currentState(), HXBouncingBetty::kJumping);
    // The jump speed was set in the update, after the world's step, so this height is still the
    // one before the flight. From here each frame adds 0.67 m: twelve frames give 8 m, and the
    // tolerance of 1 m allows for one frame more or less.
    const float y0 = betty->objBody()->GetPosition().y;
    for (int i = 0; i < 20 && !betty->isExploded(); ++i) frames(1, {betty.get()});
    EXPECT_TRUE(betty->isExploded());
    EXPECT_NEAR(betty->objBody()->GetPosition().y - y0, 8.0f, 1.0f) << "about 8 m up in 0.2 s";
}

TEST_F(ExplosivesTest, ThePlungerSlidesInForChargesFiresThemAndLeavesWithItsItem) {
    auto controller = make<HXTNTController>();
    ASSERT_TRUE(controller->initWithDictionary(Dictionary::create({}).get()));
    layer->setSelectedItemController(controller.get());
    auto plungers = layerChildren<HXTNTButton>();
    ASSERT_EQ(plungers.size(), 1u);
    HXTNTButton* plunger = plungers[0];
    ASSERT_TRUE(plunger->boxSprite() && plunger->leverSprite());
    frames(30);
    EXPECT_TRUE(plunger->buttonIsHide()) << "no charge, no plunger";
    EXPECT_EQ(plunger->boxSprite()->position(), plunger->hiddenPosition());

    auto tnt = explosive<HXTNT>({});
    ASSERT_TRUE(tnt);
    EXPECT_EQ(HXBodyData(tnt->objBody())->kind, HXTNT::kBodyKind);
    // The delay differs from charge to charge, so the test pins down its range and then waits
    // longer than the upper bound.
    EXPECT_GE(tnt->explosionTime(), 0.0f);
    EXPECT_LT(tnt->explosionTime(), 0.3f);
    frames(1);
    EXPECT_FALSE(plunger->buttonIsHide());
    const Point shown = plunger->shownPosition();
    EXPECT_FALSE(tap(plunger, shown)) << "still sliding";
    // With the frame before, this makes 64, a little over a second, enough for the slide to end
    // and touches to be accepted.
    frames(63);
    EXPECT_NEAR(plunger->boxSprite()->position().x, shown.x, 0.5f);
    EXPECT_FALSE(tap(plunger, Point(shown.x - 200, shown.y))) << "outside the box";

    EXPECT_TRUE(tap(plunger, shown));
    EXPECT_TRUE(tnt->isReadyToExplodeFromButton());
    // A pressed charge no longer counts as a bomb although it hasn't exploded yet. That is why the
    // plunger can leave by itself once its lever has finished.
    frames(1, {tnt.get()});
    EXPECT_EQ(plunger->bombCount(), 0);
    EXPECT_FALSE(plunger->touchesOpen()) << "closed while the lever moves";
    // Twenty-one frames since the press are 0.35 s, more than the longest delay of 0.3 s.
    frames(20, {tnt.get()});
    EXPECT_TRUE(tnt->isExploded()) << "0 to 0.3 s after the press";
    frames(40, {tnt.get()});
    EXPECT_TRUE(plunger->buttonIsHide());
    EXPECT_TRUE(plunger->touchesOpen());

    // The weak pointer shows the plunger's end without keeping it alive, while the strong one
    // keeps the box so that its parent can still be read. The raw plunger pointer must not be used
    // after the 65 frames below.
    WeakPtr<HXTNTButton> weak(plunger);
    Ptr<QKSprite> box(plunger->boxSprite());
    layer->setSelectedItemController(nullptr);
    frames(1);
    EXPECT_TRUE(plunger->needToDestroy());
    EXPECT_EQ(plunger->parent(), layer.get());
    frames(65);
    EXPECT_EQ(weak.get(), nullptr) << "gone a second after another item was picked";
    EXPECT_EQ(box->parent(), nullptr) << "its box with it";
}

TEST_F(ExplosivesTest, TheStarterIsOneBoxThatFiresEveryClaymoreAfterAMoment) {
    ASSERT_TRUE(TzoShapeCache::sharedShapeCache()->addShapesWithFile("HXShapes.plist"));
    auto controller = make<HXClaymoreM18Controller>();
    ASSERT_TRUE(controller->initWithDictionary(Dictionary::create({}).get()));
    // Two controllers are set up and just the second is selected, yet the layer must hold a single
    // starter.
    auto again = make<HXClaymoreM18Controller>();
    ASSERT_TRUE(again->initWithDictionary(Dictionary::create({}).get()));
    layer->setSelectedItemController(again.get());
    ASSERT_EQ(layerChildren<HXClaymoreM18Button>().size(), 1u) << "one starter however often it is picked";
    HXClaymoreM18Button* starter = layerChildren<HXClaymoreM18Button>()[0];
    EXPECT_EQ(starter->tag(), HXClaymoreM18Button::kTag);

    auto claymore = explosive<HXClaymoreM18>({{"ShapeName", Value("Claymore")}});
    ASSERT_TRUE(claymore);
    // Static, so it stays in place through the frames below instead of falling.
    claymore->objBody()->SetType(b2_staticBody);
    claymore->grumboWasHit();
    claymore->otherObjectWasHit();
    // These frames serve twice: they give the touches time to show an effect, and they let the
    // starter slide in so that it accepts the tap.
    frames(65, {claymore.get()});
    EXPECT_FALSE(claymore->isExploded()) << "touches never fire it";
    EXPECT_FALSE(starter->buttonIsHide());
    EXPECT_TRUE(tap(starter, starter->shownPosition()));
    // Twenty frames are 0.33 s, before the 0.4 s are up; eight more make 0.47 s.
    frames(20, {claymore.get()});
    EXPECT_FALSE(claymore->isExploded());
    frames(8, {claymore.get()});
    EXPECT_TRUE(claymore->isExploded()) << "0.4 s after the click";
}

TEST_F(ExplosivesTest, TheClaymoreFacesAwayFromTheEdgeOfItsRegion) {
    // A field of its own size keeps the numbers fixed. Its diagonals cut it into four triangles,
    // and the rising one is y = 0.625x: at x = 4 it passes 2.5, so 2.5 counts as left and 2.4 as
    // bottom.
    const Point w(32, 20);
    struct Case {
        b2Vec2 at;
        float angle;
    } cases[] = {
        {{16, 2}, 0},           {{2, 10}, 3 * kAnglePi / 2}, {{16, 18}, kAnglePi},       {{30, 10}, kAnglePi / 2},
        {{16, 10}, 3 * kAnglePi / 2} /* the centre: both diagonals, left */,
        {{4, 2.5f}, 3 * kAnglePi / 2} /* on the rising diagonal: left */,
        {{4, 2.4f}, 0},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(HXClaymoreM18::requiredAngleAt(c.at, w), c.angle) << c.at.x << ", " << c.at.y;
}

TEST_F(ExplosivesTest, ACarriedClaymoreTurnsAndOneOnItsLegsDigsInToTheMargin) {
    ASSERT_TRUE(TzoShapeCache::sharedShapeCache()->addShapesWithFile("HXShapes.plist"));
    auto claymore = explosive<HXClaymoreM18>({{"ShapeName", Value("Claymore")}, {"transformOnGroundHit", Value(true)}},
                                             b2Vec2(3, 10));
    ASSERT_TRUE(claymore);
    ASSERT_TRUE(claymore->leftLegFixture() && claymore->rightLegFixture());
    EXPECT_FALSE(claymore->leftLegFixture()->IsSensor()) << "the legs are solid";

    claymore->setDirectIsObjectTaken(true);  // a finger holds it in the left region
    frames(1, {claymore.get()});
    EXPECT_EQ(claymore->objBody()->GetGravityScale(), 0);
    EXPECT_TRUE(claymore->rotationStart());
    // One turn a second, or 6 degrees a frame. It goes the long way, 270 degrees up from 0, in
    // about 45 frames, and with steps of 6 degrees some frame comes within 3 of the goal.
    EXPECT_NEAR(claymore->objBody()->GetAngularVelocity(), 2 * kAnglePi, 1e-4f);
    for (int i = 0; i < 60 && claymore->rotationStart(); ++i) frames(1, {claymore.get()});
    EXPECT_NEAR(claymore->objBody()->GetAngle(), 3 * kAnglePi / 2, 3.5f / 57.3f) << "stopped within 3 degrees";
    EXPECT_EQ(claymore->objBody()->GetAngularVelocity(), 0);

    claymore->setDirectIsObjectTaken(false);
    // Set upright in the bottom region, where the required angle is 0, so the legs come down on
    // the floor without another turn.
    claymore->objBody()->SetTransform(b2Vec2(16, 3.5f), 0);
    frames(1, {claymore.get()});
    EXPECT_EQ(claymore->objBody()->GetGravityScale(), 1) << "let go: gravity back";
    for (int i = 0; i < 180 && claymore->objBody()->GetType() != b2_staticBody; ++i) frames(1, {claymore.get()});
    EXPECT_TRUE(claymore->minePositionChecked()) << "both legs on the floor";
    EXPECT_FALSE(claymore->isObjectTakeable());
    EXPECT_EQ(claymore->objBody()->GetType(), b2_staticBody);
    EXPECT_NEAR(claymore->objBody()->GetPosition().y, HXClaymoreM18::kMargin, 1e-4f) << "dug in to the margin";
    EXPECT_NEAR(claymore->objBody()->GetAngle(), 0, 1e-4f);
    EXPECT_FALSE(claymore->isExploded());
}

TEST_F(ExplosivesTest, AClaymoreOnItsLegsBesideAToasterWaitsUntilTheToasterIsGone) {
    ASSERT_TRUE(TzoShapeCache::sharedShapeCache()->addShapesWithFile("HXShapes.plist"));
    // Its centre is 3 m to the side and 0.5 m below the claymore's start, about 3.04 m away and
    // inside the 4 m limit. It is made static below so that the distance can't grow by itself.
    auto toaster = objectWith<HXToaster>(brickDefinition({}, "Toaster").get(), b2Vec2(19, 3));
    ASSERT_TRUE(toaster && toaster->objBody());
    registry()->addNewObject(toaster.get());
    toaster->objBody()->SetType(b2_staticBody);
    auto claymore = explosive<HXClaymoreM18>({{"ShapeName", Value("Claymore")}, {"transformOnGroundHit", Value(true)}},
                                             b2Vec2(16, 3.5f));
    ASSERT_TRUE(claymore);
    frames(120, {claymore.get()});
    EXPECT_FALSE(claymore->minePositionChecked()) << "within 4 m of a toaster it does not dig in";
    registry()->removeObjectAnimated(toaster.get(), false);
    // Nothing lifts or drops the claymore again: standing on its legs, it has to notice by its own
    // updates that the toaster has gone.
    for (int i = 0; i < 120 && !claymore->minePositionChecked(); ++i) frames(1, {claymore.get()});
    EXPECT_TRUE(claymore->minePositionChecked()) << "the toaster gone, it digs in";
}

TEST_F(ExplosivesTest, AClaymoreShapeWithoutLegsIsLoggedAndNeverDigsIn) {
    LogCapture log;
    // Without a ShapeName the body gets a shape with no legs marked. The item is still made, but
    // digging in needs both legs, so it stays dynamic even after 2 s.
    auto claymore = explosive<HXClaymoreM18>({{"transformOnGroundHit", Value(true)}}, b2Vec2(16, 3));
    ASSERT_TRUE(claymore);
    EXPECT_TRUE(log.contains("marks no legs"));
    EXPECT_EQ(claymore->leftLegFixture(), nullptr);
    frames(120, {claymore.get()});
    EXPECT_FALSE(claymore->minePositionChecked());
    EXPECT_EQ(claymore->objBody()->GetType(), b2_dynamicBody);
}

TEST_F(ExplosivesTest, TheC4DialStepsByHalfSecondsBetweenNoneAndNine) {
    // Switched on first, so that the check below proves it was making the C4 that switched it off.
    QKDirector::sharedDirector()->openGLView()->setMultipleTouchEnabled(true);
    auto c4 = explosive<HXC4>({});
    ASSERT_TRUE(c4);
    EXPECT_FALSE(QKDirector::sharedDirector()->openGLView()->multipleTouchEnabled());
    EXPECT_EQ(c4->shownTime(), "3.0");
    EXPECT_EQ(c4->objBody()->GetType(), b2_staticBody);
    EXPECT_EQ(HXBodyData(c4->objBody())->kind, HXC4::kBodyKind);
    EXPECT_LE(std::fabs(c4->objBody()->GetAngle()), 30 / 57.29578f);

    const b2Vec2 o(10, 10);
    auto at = [&](float degrees) { return o + b2Vec2(std::cos(degrees / 57.29578f), std::sin(degrees / 57.29578f)); };
    // A touch on the centre has no direction of its own, and the dial starts from straight up, 90
    // degrees. Clockwise raises the time.
    c4->attachToPoint(o);
    c4->moveAttachPointTo(at(85));
    EXPECT_EQ(c4->shownTime(), "3.0") << "within 10 degrees of the start";
    // A turn of 45 degrees, but one step of 0.5: a move counts once however far it goes, provided
    // it passes the 10 degrees.
    c4->moveAttachPointTo(at(45));
    EXPECT_EQ(c4->shownTime(), "3.5");
    c4->moveAttachPointTo(at(30));
    EXPECT_EQ(c4->shownTime(), "4.0");
    c4->moveAttachPointTo(at(50));
    EXPECT_EQ(c4->shownTime(), "3.5") << "back the other way";
    c4->moveAttachPointTo(o);  // no direction: nothing
    EXPECT_EQ(c4->shownTime(), "3.5");
    // Turning one way: each direction 11 degrees below the last, up to the top value.
    for (float a = 39; a > -89; a -= 11) c4->moveAttachPointTo(at(a));
    EXPECT_EQ(c4->shownTime(), "9.0");
    EXPECT_FLOAT_EQ(c4->currentTimeOfC(), 9);

    auto low = explosive<HXC4>({});
    low->attachToPoint(o);
    // The first move, from 90 to -85, is clockwise and raises the time to 3.5. The fifteen after
    // it go back and would take off 7.5 s; the dial stops at zero.
    for (float a = -85; a < 89; a += 11) low->moveAttachPointTo(at(a));
    EXPECT_EQ(low->shownTime(), "0.0");
    low->deattach();
    EXPECT_TRUE(low->isExploded()) << "a zero timer goes off on release";
}

TEST_F(ExplosivesTest, AnArmedC4CountsDownTickingOnTheWholeSecondsAndIgnoresTouches) {
    // The blast comes 0.1 s before the shown time: 2.9 s are 174 frames, 3.4 s are 204 and 0.4 s
    // are 24. In the last row the display's next whole second would come at 0.5 s, after the
    // blast, so there is no tick.
    struct Case {
        std::vector<float> angles;  // the finger's directions after touching
        const char* armedAt;
        int framesToBlast;  // from the release
        unsigned ticks;
    } cases[] = {
        {{}, "3.0", 174, 3},   // untouched dial: 3 s, 0.1 s early for the swell; ticks at 0, 1, 2 s
        {{60}, "3.5", 204, 3},  // ticks at 0.5, 1.5, 2.5 s: on the display's whole seconds
        {{-85, -74, -63, -52, -41, -30, -19}, "0.5", 24, 0},  // up once, then down six steps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.armedAt);
        auto c4 = explosive<HXC4>({});
        const b2Vec2 o(10, 10);
        c4->attachToPoint(o);
        for (float d : c.angles) c4->moveAttachPointTo(o + b2Vec2(std::cos(d / 57.29578f), std::sin(d / 57.29578f)));
        c4->deattach();
        EXPECT_TRUE(c4->isSetupBomb());
        EXPECT_EQ(c4->shownTime(), c.armedAt);
        c4->attachToPoint(o);  // armed: a new touch changes nothing
        // This points 45 degrees below the horizontal, far enough to turn an unarmed dial. The
        // release after it must not start the countdown again either.
        c4->moveAttachPointTo(o + b2Vec2(1, -1));
        c4->deattach();
        // One frame short of the blast. The four after it reach three frames past the count, which
        // leaves room for the late start of delayed calls.
        frames(c.framesToBlast - 1, {c4.get()});
        EXPECT_FALSE(c4->isExploded());
        frames(4, {c4.get()});  // a delayed call starts on the frame after it is made
        EXPECT_TRUE(c4->isExploded());
        EXPECT_EQ(c4->ticks(), c.ticks);
    }
}
