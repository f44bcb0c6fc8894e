// The gas chamber, the guillotine and the meat grinder: the valve's stops and refusal, the
// gas's walls and harm, the screw's faces, the strands' release, the crank's wrap, the blade's
// flick, and the grinder's pay, damage and thresholds, driven as the player drives them.
#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboActionMove.h"
#include "character/HXGrumboFace.h"
#include "damage/HXPoisonEffect.h"
#include "damage/HXStinkyGasEffect.h"
#include "items/traps/HXChamberGasParticleSystem.h"
#include "items/traps/HXGasChamber.h"
#include "items/traps/HXGuillotine.h"
#include "items/traps/HXMeatGrinder.h"
#include "items/traps/HXMeatGrinderController.h"
#include "items/traps/HXMincer.h"
#include "items/traps/HXRotatingPolyhedron.h"
#include "items/traps/HXValve.h"
#include "engine/HXWorldGlobals.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "core/HXObjectFactory.h"
#include "engine/QKDirector.h"
#include "tests/items/GrinderTestSupport.h"
#include "tests/items/ItemsTestSupport.h"

// ---- the valve ------------------------------------------------------------------------------------

TEST(ValveTest, TurnsFreelyBetweenItsStopsAndEverHarderBeyondThem) {
    struct Case {
        float r, delta, expected;
        bool free;
    } cases[] = {
        {-100, -10, -110, true},                     // opening between the stops
        {-100, 10, -90, true},                       // closing between the stops
        {20, 10, 20 + 10.0f / 11, false},            // past the closed stop: 10 / (0.5 * 20 + 1)
        {0, 10, 10, false},                          // at the stop the first step is whole: 10 / 1
        {-1460, -10, -1460 - 10.0f / 11, false},     // past the open stop: 10 / (0.5 * 20 + 1)
        {20, -10, 10, true},                         // back from past the closed stop turns freely
        {60, 10, 60, false},                         // pushed to 60 the wheel stays
        {-1500, -10, -1500, false},                  // and so at -1500
    };
    for (const Case& c : cases) {
        bool free = !c.free;
        EXPECT_NEAR(HXValve::rotationAfterStep(c.r, c.delta, &free), c.expected, 1e-4) << c.r << " by " << c.delta;
        EXPECT_EQ(free, c.free) << c.r << " by " << c.delta;
    }
}

TEST(GasChamberTest, TheValvesRotationGivesTheGasAmount) {
    EXPECT_FLOAT_EQ(HXGasChamber::gasAmountForRotation(0), 0);
    EXPECT_FLOAT_EQ(HXGasChamber::gasAmountForRotation(-720), 0.5f);
    EXPECT_FLOAT_EQ(HXGasChamber::gasAmountForRotation(-1440), 1);
    EXPECT_FLOAT_EQ(HXGasChamber::gasAmountForRotation(-1500), 1);
}

// ---- the chamber on the stage ---------------------------------------------------------------------

// The catalogue's chamber landed over the doll standing at his place (kept idle), its hatch shut.
struct ChamberOnStageTest : CatalogueDollTest {
    Ptr<HXGasChamber> chamber;
    void SetUp() override {
        setUpWithSheet("GasChamber");
        if (HasFatalFailure()) return;
        NewGrumbo::setTesterHoldsFlag("Idle", true);
        grumbo->resetPosition();  // where he stands when the item is chosen
        for (int i = 0; i < 90; ++i) bodyWalkFrame();
        chamber = ptr_cast<HXGasChamber>(
            HXObjectFactory::sharedFactory()->createNewObjectInPosition("GasChamberDefinition", b2Vec2(0, 0)));
        ASSERT_TRUE(chamber);
        for (int i = 0; i < 120 && chamber->isChamberMoving(); ++i) bodyWalkFrame();
        ASSERT_FALSE(chamber->isChamberMoving());
    }
    void TearDown() override {
        if (chamber) registry()->removeObjectAnimated(chamber.get(), false);
        chamber = nullptr;
        NewGrumbo::setTesterHoldsFlag("Idle", false);
        CatalogueDollTest::TearDown();
    }
    void frames(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) bodyWalkFrame();
    }
    // Every part's origin within the inner box: 6.4 m either side of its centre, 0.6 ... 13.2 m up.
    bool dollInBox() const {
        const b2Vec2 c = gasChamberInnerCenter();
        for (const std::string& name : HXGrumboPartSymbolicNames()) {
            const b2Vec2 p = grumbo->getPartForSymbolicName(name)->GetPosition();
            if (std::fabs(p.x - c.x) > 6.4f || p.y < 0.6f || p.y > 13.2f) return false;
        }
        return true;
    }
};

// Slid in over the doll it holds him: a finger dragging him by the head against either side,
// or down through the floor, leaves every part inside its walls. Leaving, it lets him go.
TEST_F(ChamberOnStageTest, TheShutChamberHoldsTheDollInsideItsWallsAndFloor) {
    ASSERT_TRUE(dollInBox()) << "it slid in over him without sweeping him along";
    EXPECT_TRUE(chamber->isGrumboInside());
    const float ptm = HXPTMRatio;
    const b2Vec2 c = gasChamberInnerCenter();
    for (const b2Vec2 pull : {b2Vec2(c.x + 14, 9), b2Vec2(c.x - 14, 9), b2Vec2(c.x, -2)}) {
        SCOPED_TRACE(pull.x);
        const b2Vec2 head = grumbo->head()->GetWorldCenter();
        Ptr<QKTouch> finger = touchAt(1, Point(head.x * ptm, head.y * ptm));
        layer->touchesBeganWithEvent({finger}, nullptr);
        ASSERT_TRUE(grumbo->isTakenByUser());
        for (int i = 1; i <= 20; ++i) {
            const b2Vec2 at = head + (static_cast<float>(i) / 20) * (pull - head);
            finger->moveTo(QKDirector::sharedDirector()->convertToUI(Point(at.x * ptm, at.y * ptm)), 0.1);
            layer->touchesMovedWithEvent({finger}, nullptr);
            bodyWalkFrame();
        }
        frames(1);
        EXPECT_TRUE(dollInBox()) << "dragged out through the glass";
        EXPECT_TRUE(chamber->valveCanOpen());
        layer->touchesEndedWithEvent({finger}, nullptr);
        frames(1);
    }
    // Leaving, the walls go first: the doll is not carried off with the box.
    chamber->objectWillRemoveFromCache();
    frames(0.6f);
    EXPECT_LT(std::fabs(grumbo->body()->GetPosition().x - c.x), 6.4f);
}

// The valve's turning, as the chamber hears it: gas at every rotation past -10 degrees, in
// proportion to the four turns; back above -10 it stops.
TEST_F(ChamberOnStageTest, GasFlowsOnlyWhileTheValveIsTurnedPastMinusTenDegrees) {
    struct Case {
        float rotation;
        bool on;
        float amount;
    } cases[] = {{-5, false, 5 / 1440.0f},   {-10, false, 10 / 1440.0f}, {-10.5f, true, 10.5f / 1440},
                 {-720, true, 0.5f},          {-1440, true, 1},            {-1480, true, 1},
                 {-9, false, 9 / 1440.0f},    {0, false, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.rotation);
        chamber->valveDidRotateTo(k.rotation);
        EXPECT_EQ(chamber->isEmittingGas(), k.on);
        EXPECT_NEAR(chamber->gasAmount(), k.amount, 1e-5f);
        EXPECT_EQ(chamber->gasSystem(1)->active(), k.on);
        EXPECT_EQ(chamber->gasSound() != nullptr, k.on) << "the hiss is held while the gas flows";
        if (k.on) {
            EXPECT_NEAR(chamber->gasSystem(1)->emissionRate(), k.amount * chamber->maxEmittionSpeed(), 1e-3f);
        }
    }
}

// A tap on the box opens the hatch, a tap on the box or on the open hatch where it stands up
// above the box shuts it; taps while it swings, taps off the box, and taps while gas flows
// change nothing; the chamber is never dragged.
TEST_F(ChamberOnStageTest, ATapOnTheBoxOrTheOpenHatchOpensAndShutsIt) {
    const b2Vec2 c = gasChamberInnerCenter();
    const b2Vec2 onBox(c.x, 4);
    EXPECT_FALSE(chamber->queryTouchPoint(onBox));
    EXPECT_TRUE(chamber->isOpen());
    EXPECT_FALSE(chamber->queryTouchPoint(onBox)) << "swinging: no second toggle";
    frames(0.5f);
    ASSERT_FALSE(chamber->isCoverMoving());
    EXPECT_TRUE(chamber->isOpen());
    chamber->queryTouchPoint(onBox);
    frames(0.5f);
    EXPECT_FALSE(chamber->isOpen());
    chamber->queryTouchPoint(onBox);
    frames(0.5f);
    ASSERT_TRUE(chamber->isOpen());
    QKSprite* hatch = chamber->coverSprite();
    const Point tip = layer->convertToNodeSpace(
        hatch->convertToWorldSpace(Point(0.8f * hatch->contentSize().width, 0.5f * hatch->contentSize().height)));
    const b2Vec2 onHatch(tip.x / HXPTMRatio, tip.y / HXPTMRatio);
    ASSERT_GT(onHatch.y, c.y + 6.3f) << "the open hatch stands up above the box";
    EXPECT_FALSE(chamber->queryTouchPoint(onHatch));
    frames(0.5f);
    EXPECT_FALSE(chamber->isOpen());
    chamber->queryTouchPoint(b2Vec2(c.x + 8, 4));  // off the box
    frames(0.5f);
    EXPECT_FALSE(chamber->isOpen());
    chamber->valveDidRotateTo(-30);
    ASSERT_TRUE(chamber->isEmittingGas());
    chamber->queryTouchPoint(onBox);
    EXPECT_FALSE(chamber->isOpen()) << "gas flows: the hatch stays shut";
}

// ---- the grinder's crank on the stage ---------------------------------------------------------------

struct GrinderCrankTest : CatalogueDollTest {
    void SetUp() override { setUpWithSheet("MeatGrinder"); }
};

// Only a finger on the crank's wooden grip takes it (30 points times the content scale from the
// grip's centre, or nearer): one that lands farther off never turns it, however it circles.
TEST_F(GrinderCrankTest, OnlyAFingerOnTheGripTurnsTheCrank) {
    auto* c = putControllerOnLayer<HXMeatGrinderController>(
        layer.get(), controller,
        Dictionary::create({{"InfoDictionary", Value("MeatGrinderDefinition")}, {"CreateObjectOnInit", Value(true)}}).get());
    ASSERT_TRUE(c && c->handler());
    for (int i = 0; i < 90; ++i) bodyWalkFrame();  // the crank has risen from the bottom edge
    HXMeatGrinderHandler* crank = c->handler();
    const Point grip = crank->worldPoitOfHandlerGripCenter(), bolt = crank->worldPoitOfSubstrateBoltCenter();
    const float reach = 30 * qkContentScaleFactor();
    const float rest = crank->handlerRotation();
    // A quarter turn round the bolt from where the finger lands.
    auto circle = [&](const Ptr<QKTouch>& t, Point from) {
        const Point r(from.x - bolt.x, from.y - bolt.y);
        for (int k = 1; k <= 9; ++k) {
            const float a = -k * 10 * 3.14159265f / 180;  // clockwise
            const Point p(bolt.x + r.x * std::cos(a) - r.y * std::sin(a), bolt.y + r.x * std::sin(a) + r.y * std::cos(a));
            t->moveTo(QKDirector::sharedDirector()->convertToUI(p), 0.1);
            c->touchesMoved({t});
            bodyWalkFrame();
        }
    };
    for (const Point off : {Point(reach + 2, 0), Point(0, -(reach + 2)), Point(-(reach + 1), 0)}) {
        SCOPED_TRACE(off.x + off.y);
        const Point at(grip.x + off.x, grip.y + off.y);
        Ptr<QKTouch> far = touchAt(1, at);
        c->touchesBegin({far});
        EXPECT_FALSE(c->holdsCrank());
        circle(far, at);
        c->touchesEnded({far});
        EXPECT_FLOAT_EQ(crank->handlerRotation(), rest) << "a finger off the grip turned the crank";
    }
    const Point at(grip.x + reach - 2, grip.y);
    Ptr<QKTouch> near = touchAt(2, at);
    c->touchesBegin({near});
    EXPECT_TRUE(c->holdsCrank());
    circle(near, at);
    EXPECT_GT(std::fabs(crank->handlerRotation() - rest), 45) << "the finger on the grip turns it";
    c->touchesEnded({near});
}

// ---- the crank and the blade ----------------------------------------------------------------------

TEST(MeatGrinderCrankTest, AnglesRoundTheBoltAndTheirWrap) {
    const Point c(100, 100);
    EXPECT_FLOAT_EQ(HXMeatGrinderController::relativeAngle(Point(100, 50), c), 270);
    EXPECT_FLOAT_EQ(HXMeatGrinderController::relativeAngle(Point(100, 150), c), 90);
    EXPECT_FLOAT_EQ(HXMeatGrinderController::relativeAngle(Point(50, 100), c), 180);
    EXPECT_FLOAT_EQ(HXMeatGrinderController::relativeAngle(Point(150, 100), c), 0);
    EXPECT_NEAR(HXMeatGrinderController::relativeAngle(Point(90, 90), c), 225, 1e-3);
    EXPECT_NEAR(HXMeatGrinderController::relativeAngle(Point(110, 90), c), -45, 1e-3);
    // A finger crossing straight below the bolt, clockwise from lower right to lower left:
    // -80 degrees to 260 is a step of 20, not a full turn.
    const float from = HXMeatGrinderController::relativeAngle(Point(100 + 17.4f, 1.5f), c);
    const float to = HXMeatGrinderController::relativeAngle(Point(100 - 17.4f, 1.5f), c);
    const float step = HXMeatGrinderController::wrapDelta(from - to);
    EXPECT_GT(step, 0);
    EXPECT_LT(step, 30);
    EXPECT_FLOAT_EQ(HXMeatGrinderController::wrapDelta(-350), 10);
    EXPECT_FLOAT_EQ(HXMeatGrinderController::wrapDelta(180), 180);
}

TEST(GuillotineTest, AFlicksSpeedComesFromTheLastTimedMove) {
    // 30 points down in 1/60 s, let go at once: 1800 points a second downwards.
    EXPECT_FLOAT_EQ(HXGuillotine::releaseSpeed(-30, 1.0f / 60, 0), -1800);
    // Let go 0.1 s or more after the last move: the blade stays where it is.
    EXPECT_FLOAT_EQ(HXGuillotine::releaseSpeed(-30, 1.0f / 60, 0.1f), 0);
    EXPECT_FLOAT_EQ(HXGuillotine::releaseSpeed(-30, 1.0f / 60, 0.5f), 0);
    EXPECT_FLOAT_EQ(HXGuillotine::releaseSpeed(40, 0.02f, 0.05f), 2000);  // an upward flick runs it up
}

// ---- the screw ----------------------------------------------------------------------------------------

TEST(RotatingPolyhedronTest, SixFacesShowTheirFrontHalfSqueezedAndShaded) {
    auto screw = HXRotatingPolyhedron::polyhedronWithTextureNameFaceCountStartRotationIlluminant("none.png", 6, 0,
                                                                                                 b2Vec2(-1, -1));
    ASSERT_TRUE(screw);
    EXPECT_NEAR(screw->illuminant().Length(), 1, 1e-6);
    const auto& faces = screw->faces();
    ASSERT_EQ(faces.size(), 6u);
    // At 0 degrees faces 2, 3 and 4 (120, 180, 240 degrees) face the viewer.
    for (unsigned i : {0u, 1u, 5u}) EXPECT_FALSE(faces[i]->visible()) << i;
    for (unsigned i : {2u, 3u, 4u}) EXPECT_TRUE(faces[i]->visible()) << i;
    EXPECT_NEAR(faces[3]->scaleY(), 1, 1e-5);
    EXPECT_NEAR(faces[2]->scaleY(), 0.5f, 1e-5);
    EXPECT_NEAR(faces[4]->scaleY(), 0.5f, 1e-5);
    EXPECT_NEAR(faces[2]->position().y, -faces[4]->position().y, 1e-4);
    // A step of 60 degrees shows the same picture with the faces moved on by one.
    screw->setRotation(60 + 360 * 7);
    EXPECT_TRUE(faces[1]->visible() && faces[2]->visible() && faces[3]->visible());
    EXPECT_FALSE(faces[4]->visible());
    EXPECT_NEAR(faces[2]->scaleY(), 1, 1e-4);
    // Edge-on (cos = 0) is hidden: face 0 at 90 degrees.
    screw->setRotation(90);
    EXPECT_FALSE(faces[0]->visible());
}

TEST(RotatingPolyhedronTest, FacesAgainstTheLightAreWhiteAndOthersDarker) {
    const b2Vec2 light(-0.70710678f, -0.70710678f);
    const qkColor3B white = HXRotatingPolyhedron::faceColorForAngle(3.14159265f / 4, light);  // points against it
    EXPECT_EQ(white, (qkColor3B{255, 255, 255}));
    const qkColor3B dark = HXRotatingPolyhedron::faceColorForAngle(-3.14159265f / 4, light);  // at right angles
    EXPECT_EQ(dark, (qkColor3B{180, 155, 155}));
}

// ---- on the stage ----------------------------------------------------------------------------------------

struct MachinesStageTest : ItemsTest {
    void SetUp() override {
        ItemsTest::SetUp();
        addDoll();
    }
    // A guillotine run until the doll is locked in and the blade armed; null if it never is.
    Ptr<HXGuillotine> armedGuillotine(ManualClock* clock = nullptr) {
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Guillotine.plist", "Guillotine.png");
        auto guillotine = objectWith<HXGuillotine>(nullptr, b2Vec2(0, 0));
        if (!guillotine) return nullptr;
        grumbo->setNewPosition(b2Vec2(10, HXGroundHeight() + 3));
        for (int i = 0; i < 900 && guillotine->state() != HXGuillotine::kArmed; ++i) {
            physics->step(kDt, 10, 3);
            guillotine->update(kDt);
            tick(1);
            if (clock) clock->advance(kDt);
        }
        return guillotine->state() == HXGuillotine::kArmed ? guillotine : nullptr;
    }
};

TEST_F(MachinesStageTest, GasTurnsBackAtTheChambersWallsAndPoisonsTheDoll) {
    const b2Vec2 c = gasChamberInnerCenter(), s = gasChamberInnerSize();
    struct Case {
        b2Vec2 at;
        Point d, expected;
    } cases[] = {
        {b2Vec2(c.x + s.x / 2 + 0.1f, 5), Point(30, 5), Point(-30, 5)},    // right wall, moving out: turns back
        {b2Vec2(c.x + s.x / 2 + 0.1f, 5), Point(-30, 5), Point(-30, 5)},   // already coming in: left alone
        {b2Vec2(c.x - s.x / 2, 5), Point(-30, 0), Point(30, 0)},           // left wall
        {b2Vec2(c.x + 3, c.y + s.y / 2 - 0.6f), Point(0, 20), Point(0, -20)},  // the ceiling is 0.6 m down
        {b2Vec2(c.x + 3, c.y - s.y / 2), Point(0, -20), Point(0, 20)},     // the floor
    };
    for (const Case& k : cases) {
        Point p(k.at.x * HXPTMRatio, k.at.y * HXPTMRatio), d = k.d;
        EXPECT_FALSE(HXChamberGasParticleSystem::stepParticle(p, d, nullptr));
        EXPECT_FLOAT_EQ(d.x, k.expected.x);
        EXPECT_FLOAT_EQ(d.y, k.expected.y);
    }
    // A particle on the doll's trunk adds stinky gas and poison; one off the doll does nothing.
    const b2Vec2 trunk = grumbo->body()->GetPosition();
    const float gas0 = grumbo->stinkyGasEffect()->stinkyGasAmount();
    Point p(trunk.x * HXPTMRatio, trunk.y * HXPTMRatio), d(10, 0);
    EXPECT_TRUE(HXChamberGasParticleSystem::stepParticle(p, d, grumbo.get()));
    EXPECT_NEAR(grumbo->stinkyGasEffect()->stinkyGasAmount() - gas0, 0.025f, 1e-5);
    Point far((trunk.x + 30) * HXPTMRatio, trunk.y * HXPTMRatio);
    EXPECT_FALSE(HXChamberGasParticleSystem::stepParticle(far, d, grumbo.get()));
    // A head thrown faster than 10 m/s carries the particle off at the particle's own speed.
    b2Body* head = grumbo->head();
    head->SetLinearVelocity(b2Vec2(0, 20));
    Point h(head->GetPosition().x * HXPTMRatio, head->GetPosition().y * HXPTMRatio), hd(30, 40);
    EXPECT_TRUE(HXChamberGasParticleSystem::stepParticle(h, hd, grumbo.get()));
    EXPECT_NEAR(hd.x, 0, 1e-4);
    EXPECT_NEAR(hd.y, 50, 1e-3);
}

TEST_F(MachinesStageTest, ValveRefusesEveryTurnWhileTheDollIsOutsideAndNeedsTheFingerLifted) {
    struct Refusing : Object, HXValveProtocol {
        bool allow = false;
        int rotations = 0;
        bool valveCanOpen() override { return allow; }
        void valveDidRotateTo(float) override { rotations += 1; }
    };
    auto chamber = make<Refusing>();
    auto valve = make<HXValve>();
    ASSERT_TRUE(valve->initWithSpriteFrameNameBgrFrameNamePosition("none.png", "none.png", b2Vec2(30, 12)));
    valve->setDelegate(chamber.get());
    // A touch 3.9 m from the centre takes the wheel, one at 4 m does not.
    EXPECT_TRUE(valve->queryTouchPoint(b2Vec2(33.9f, 12)));
    EXPECT_FALSE(valve->queryTouchPoint(b2Vec2(34, 12)));
    const auto circle = [&](float degrees) {
        const float r = 2, a = degrees * 3.14159265f / 180;
        valve->moveAttachPointTo(b2Vec2(30 + r * std::cos(a), 12 + r * std::sin(a)));
    };
    valve->attachToPoint(b2Vec2(32, 12));
    circle(0);   // records only
    circle(10);  // counter-clockwise: an opening step, refused
    EXPECT_FALSE(valve->isTouchActive());
    EXPECT_FLOAT_EQ(valve->currentRotation(), 0);
    chamber->allow = true;
    circle(20);  // the same finger stays refused until it is lifted
    EXPECT_EQ(chamber->rotations, 0);
    valve->deattach();
    valve->attachToPoint(b2Vec2(32, 12));
    for (float a = 0; a <= 90; a += 10) circle(a);
    EXPECT_NEAR(valve->currentRotation(), -90, 1e-3);
    EXPECT_EQ(chamber->rotations, 9);
    // A delegate that is gone refuses as none.
    chamber = nullptr;
    circle(100);
    EXPECT_FALSE(valve->isTouchActive());
}

TEST_F(MachinesStageTest, AStrandLetsItsTipGoFirstAndItsLandedPointsStay) {
    const float board = 20;
    HXVerletNodeConfigPoint ends({b2Vec2(board - 0.45f, 6), b2Vec2(board - 3.45f, 6)}, false, false);
    auto strand = make<HXMincer>();
    ASSERT_TRUE(strand->initWithConfigPointsCountSegmentsCountAndLengthFileNameGravityGroundHeightLBoard(
        ends, 11, 20, 3, "MeatGrinder_MEAT_middle.png", b2Vec2(0, -30), 2, board));
    layer->addChildZ(strand.get(), 600);
    strand->update(kDt);
    EXPECT_TRUE(strand->flyPoints().empty());
    // 0.1 m on: the first point passes 0.4 m before the edge and goes; the inner ones wait.
    strand->setShift(0.1f);
    strand->update(kDt);
    ASSERT_EQ(strand->flyPoints().size(), 1u);
    EXPECT_EQ(strand->flyPoints()[0], 0u);
    // Pushed out whole, every point is let go: the strand flies and lands on its floor.
    for (int i = 0; i < 40; ++i) {
        strand->setShift(0.1f);
        strand->update(kDt);
    }
    EXPECT_TRUE(strand->isFly());
    for (int i = 0; i < 120; ++i) strand->update(kDt);
    ASSERT_FALSE(strand->pointsInButtom().empty());
    const unsigned landed = strand->pointsInButtom()[0];
    const b2Vec2 where = strand->positionsInButtom()[landed];
    EXPECT_NEAR(where.y, 2, 0.05f);
    strand->verletPoints()[landed]->position += b2Vec2(1, 1);
    strand->update(kDt);
    EXPECT_FLOAT_EQ(strand->verletPoints()[landed]->position.x, where.x);
    EXPECT_FALSE(strand->needPlayFalling());
    // A negative sideways offset shows but is never committed.
    HXVerletNodeConfigPoint ends2({b2Vec2(10, 6), b2Vec2(7, 6)}, false, false);
    auto held = make<HXMincer>();
    ASSERT_TRUE(held->initWithConfigPointsCountSegmentsCountAndLengthFileNameGravityGroundHeightLBoard(
        ends2, 11, 20, 3, "MeatGrinder_MEAT_middle.png", b2Vec2(0, -30), 2, board));
    const float x0 = held->positions()[0].x;
    held->setCurShiftX(-0.1f);
    held->resetShiftX();
    EXPECT_FLOAT_EQ(held->positions()[0].x, x0);
    held->setCurShiftX(0.1f);
    held->resetShiftX();
    EXPECT_FLOAT_EQ(held->positions()[0].x, x0 + 0.1f);
}

TEST_F(MachinesStageTest, TheGrinderRidesInFromBeyondTheLeftEdgeToItsPlaceInSevenTenthsOfASecond) {
    QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("MeatGrinder.plist", "MeatGrinder.png");
    layer->onEnter();
    grumbo->setNewPosition(b2Vec2(HXWorldSize.x - 3, 5));
    auto grinder = objectWith<HXMeatGrinder>(nullptr, b2Vec2(0, 0));
    ASSERT_TRUE(grinder);
    QKSprite* sprite = grinder->grinderSprite();
    ASSERT_TRUE(sprite);
    const float from = -180, to = 0.35f * HXWorldSize.x * HXPTMRatio + 126.5f, y = 1.6f * HXPTMRatio;
    EXPECT_FLOAT_EQ(sprite->position().x, from) << "it starts beyond the left edge";
    EXPECT_FLOAT_EQ(sprite->position().y, y);
    // An eased ride from the next frame on: half way at half its time, there at 0.7 s, and the
    // grinder's body rides with it.
    for (int frame = 1; frame <= 48; ++frame) {
        grinder->update(kDt);
        QKScheduler::sharedScheduler()->tick(kDt);
        tick(1);
        if (frame == 1 + 21) {
            EXPECT_NEAR(sprite->position().x, (from + to) / 2, 30) << "half way at 0.35 s";
        }
        if (frame == 1 + 42) {
            EXPECT_NEAR(sprite->position().x, to, 1) << "there at 0.7 s";
        }
        EXPECT_NEAR(grinder->objBody()->GetPosition().x * HXPTMRatio, sprite->position().x, 1);
    }
    EXPECT_EQ(grinder->state(), HXMeatGrinder::kWaiting);
    EXPECT_FLOAT_EQ(sprite->position().x, to);
    EXPECT_FLOAT_EQ(sprite->position().y, y);
    layer->onExit();
}

TEST_F(MachinesStageTest, TheGrinderPaysAndHurtsPerFullTurnAndGivesTheDollBackAfter24) {
    QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("MeatGrinder.plist", "MeatGrinder.png");
    auto grinder = objectWith<HXMeatGrinder>(nullptr, b2Vec2(0, 0));
    ASSERT_TRUE(grinder);
    const b2Vec2 away(HXWorldSize.x - 3, 5);
    grumbo->setNewPosition(away);
    // With no doll inside a turn moves nothing and pays nothing.
    for (int i = 0; i < 50 && grinder->state() != HXMeatGrinder::kWaiting; ++i) {
        grinder->update(kDt);
        tick(1);
    }
    ASSERT_EQ(grinder->state(), HXMeatGrinder::kWaiting);
    HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic();
    const long money0 = stats->money();
    grinder->setLenghtHandleAddAngle(360);
    EXPECT_EQ(grinder->strandCount(), 0u);
    EXPECT_EQ(stats->money(), money0);
    // The doll's trunk dropped into the hopper: seized.
    ASSERT_NO_FATAL_FAILURE(dropIntoHopper(*grumbo, *grinder, kDt));
    EXPECT_FALSE(grumbo->isTakeable());
    const float health0 = grumbo->health();
    // Half a turn pays nothing; the rest of the turn pays 2.6 and five turns' damage is 25.
    grinder->setLenghtHandleAddAngle(180);
    EXPECT_EQ(grinder->turnCountForMoney(), 0u);
    EXPECT_EQ(grinder->strandCount(), 7u);
    grinder->setLenghtHandleAddAngle(180);
    EXPECT_EQ(grinder->turnCountForMoney(), 1u);
    EXPECT_NEAR(grumbo->health(), health0 - 5, 1e-3);
    EXPECT_NEAR(grinder->columnHalfHeight(), 6.2f - 0.25f, 1e-4);
    // Backward turning never lowers the count, never pays; the column bobs up again.
    grinder->setLenghtHandleAddAngle(-90);
    grinder->setLenghtHandleAddAngle(-90);  // 90 degrees back so far: the column rises 0.2 m
    EXPECT_FLOAT_EQ(grinder->turnCount(), 360);
    EXPECT_EQ(grinder->turnCountForMoney(), 1u);
    EXPECT_NEAR(grinder->columnHalfHeight(), 6.2f - 0.25f + 0.2f, 1e-4);
    grinder->setLenghtHandleAddAngle(1);  // forward again: back to the sunk height, then down
    EXPECT_NEAR(grinder->columnHalfHeight(), 6.2f - 0.25f - 0.25f / 360, 1e-4);
    // Eight turns: trunk and arms gone; sixteen: the doll gone and knocked out.
    for (int i = 1; i < 8; ++i) grinder->setLenghtHandleAddAngle(360);
    grinder->update(kDt);
    EXPECT_FALSE(grumbo->getSpriteForPart(grumbo->body())->visible());
    EXPECT_TRUE(grumbo->getSpriteForPart(grumbo->head())->visible());
    for (int i = 8; i < 16; ++i) grinder->setLenghtHandleAddAngle(360);
    grinder->update(kDt);
    EXPECT_TRUE(grumbo->isKnockedOut());
    EXPECT_TRUE(grumbo->isFlagRaised("OutOfScreen"));
    EXPECT_LT(grumbo->body()->GetPosition().x, 0);
    // Twenty-four: reset, and the doll comes back whole 5 s later.
    for (int i = 16; i < 24; ++i) grinder->setLenghtHandleAddAngle(360);
    grinder->update(kDt);
    EXPECT_EQ(grinder->state(), HXMeatGrinder::kWaiting);
    EXPECT_FLOAT_EQ(grinder->turnCount(), 0);
    EXPECT_NEAR(grinder->columnHalfHeight(), 6.2f, 1e-4);
    tick(5 * 60 + 2);
    EXPECT_FALSE(grumbo->isKnockedOut());
    EXPECT_FALSE(grumbo->isFlagRaised("OutOfScreen"));
    EXPECT_NEAR(grumbo->body()->GetPosition().x, 0.8f * HXWorldSize.x, 2);
    for (b2Body* part : {grumbo->head(), grumbo->body(), grumbo->leftLeg()})
        EXPECT_TRUE(grumbo->getSpriteForPart(part)->visible());
    grinder->objectWillRemoveFromCache();
}

TEST_F(MachinesStageTest, AGasFileWithoutItsClassNameGivesAPlainGasAndSaysSo) {
    // The fixture is the chamber's gas file with its "ClassName" taken out.
    namespace fs = std::filesystem;
    const fs::path file = fs::path(itemsResourceFolder()) / HXGasChamber::kGasFile;
    fs::remove(file);
    fs::copy_file(fs::path(GRUMBO_TEST_DATA) / "gas" / HXGasChamber::kGasFile, file);
    QKFileCache::sharedFileCache()->removeAllObjects();
    QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("GasChamber.plist", "GasChamber.png");
    LogCapture log;
    auto chamber = objectWith<HXGasChamber>(nullptr, b2Vec2(0, 0));
    fs::remove(file);
    fs::create_symlink(fs::path(GRUMBO_RESOURCES) / HXGasChamber::kGasFile, file);
    QKFileCache::sharedFileCache()->removeAllObjects();
    ASSERT_TRUE(chamber);
    EXPECT_TRUE(log.contains("ClassName"));
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(chamber->gasSystem(i)) << i;
        EXPECT_FALSE(dynamic_cast<HXChamberGasParticleSystem*>(chamber->gasSystem(i))) << i;
    }
    // The valve opened half way: the plain systems still fill the box.
    chamber->valveDidRotateTo(-720);
    EXPECT_TRUE(chamber->isEmittingGas());
    for (int i = 0; i < 60; ++i)
        for (int k = 0; k < 2; ++k) chamber->gasSystem(k)->update(kDt);
    EXPECT_GT(chamber->gasSystem(0)->particleCount() + chamber->gasSystem(1)->particleCount(), 0u);
    chamber->objectWillRemoveFromCache();
}

TEST_F(MachinesStageTest, TheBladesFlickIsTimedByTheGameClockNotTheProcessors) {
    // The game clock here moves only when told and no real time passes, so a blade timed by
    // the processor's clock would see moves microseconds apart.
    auto clock = std::make_shared<ManualClock>(100);
    Clock::setShared(clock);
    Ptr<HXGuillotine> guillotine = armedGuillotine(clock.get());
    ASSERT_TRUE(guillotine);
    QKSprite* blade = guillotine->blade();
    const Size s = blade->contentSize();
    const Point on = guillotine->mainSprite()->parent()->convertToNodeSpace(blade->convertToWorldSpace(Point(s.width / 2, s.height / 2)));
    const auto at = [&](float down) { return b2Vec2(on.x / HXPTMRatio, (on.y - down) / HXPTMRatio); };
    const auto touch = [&] {
        EXPECT_TRUE(guillotine->queryTouchPoint(at(0)));
        guillotine->attachToPoint(at(0));
        guillotine->moveAttachPointTo(at(0));  // the first move only records
    };
    // 6 points down in 1/60 s, then held 0.2 s before letting go: the blade stays put.
    touch();
    clock->advance(kDt);
    guillotine->moveAttachPointTo(at(6));
    clock->advance(0.2);
    guillotine->deattach();
    EXPECT_FLOAT_EQ(guillotine->bladeSpeed(), 0);
    guillotine->update(kDt);
    EXPECT_EQ(guillotine->state(), HXGuillotine::kArmed);
    // 30 points down in 1/60 s, let go at once: 1800 points a second down, and the head comes off.
    touch();
    clock->advance(kDt);
    guillotine->moveAttachPointTo(at(30));
    guillotine->deattach();
    EXPECT_NEAR(guillotine->bladeSpeed(), -1800, 1);
    for (int i = 0; i < 30 && guillotine->state() == HXGuillotine::kArmed; ++i) guillotine->update(kDt);
    EXPECT_EQ(guillotine->state(), HXGuillotine::kCut);
    guillotine->objectWillRemoveFromCache();
    Clock::setShared(nullptr);
}

TEST_F(MachinesStageTest, LockedInTheGuillotineTheDollBurstsIntoTearsAndStepsAsideUnlessWalkingAlready) {
    Ptr<HXGuillotine> guillotine = armedGuillotine();
    ASSERT_TRUE(guillotine);
    HXGrumboActionManager* actions = grumbo->actionManager();
    HXGrumboFace* face = grumbo->face();
    ASSERT_TRUE(actions && face);
    if (face->isCrying()) guillotine->startOrStopCrying();  // the tears dry first
    ASSERT_FALSE(face->isCrying());
    auto walk = make<HXGrumboActionMove>();
    ASSERT_TRUE(walk->initWithGrumboOffsetStepLengthSpeed(grumbo.get(), 50, 3, 1));
    actions->replaceCurrentAction(walk.get());
    guillotine->startOrStopCrying();
    EXPECT_TRUE(face->isCrying());
    EXPECT_EQ(actions->currentAction(), walk.get()) << "a walk under way goes on";
    guillotine->startOrStopCrying();
    actions->resetQueue();
    ASSERT_STRNE(actions->currentActionName(), "Move");
    guillotine->startOrStopCrying();
    EXPECT_TRUE(face->isCrying());
    EXPECT_STREQ(actions->currentActionName(), "Move") << "otherwise a small step aside";
    guillotine->objectWillRemoveFromCache();
}

// ---- another item chosen ------------------------------------------------------------------------------

// The doll as another item finds it: every part on and shown, no joint broken, nothing holding
// it, no flag left up, the head at its own size.
static void expectDollWhole(NewGrumbo* grumbo, float headScale) {
    for (const std::string& name : HXGrumboPartSymbolicNames()) {
        b2Body* part = grumbo->getPartForSymbolicName(name);
        ASSERT_TRUE(part) << name;
        EXPECT_TRUE(grumbo->getSpriteForPart(part)->visible()) << name;
        if (part != grumbo->body()) {
            EXPECT_FALSE(grumbo->isJointDestroyedForPart(part)) << name;
        }
    }
    EXPECT_FALSE(grumbo->isGrumboHasDisassembledParts());
    EXPECT_TRUE(grumbo->isTakeable());
    EXPECT_FALSE(grumbo->isKnockedOut());
    EXPECT_FALSE(grumbo->isFlagRaised("OutOfScreen"));
    EXPECT_FLOAT_EQ(grumbo->getSpriteForPart(grumbo->head())->scale(), headScale);
    EXPECT_GT(grumbo->body()->GetPosition().x, 0);
}

TEST_F(MachinesStageTest, AnotherItemChosenMidGrindOrWhileTheChamberSlidesInGivesTheDollBackWhole) {
    QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("MeatGrinder.plist", "MeatGrinder.png");
    const float headScale = grumbo->getSpriteForPart(grumbo->head())->scale();
    const DollLook standing = DollLook::of(grumbo.get());
    // Seized, then ground so many turns: none yet, trunk and arms gone, the whole doll gone.
    for (int turns : {0, 3, 8, 16}) {
        SCOPED_TRACE(turns);
        grumbo->resetPosition();
        auto grinder = objectWith<HXMeatGrinder>(nullptr, b2Vec2(0, 0));
        ASSERT_TRUE(grinder);
        for (int i = 0; i < 50 && grinder->state() != HXMeatGrinder::kWaiting; ++i) {
            grinder->update(kDt);
            tick(1);
        }
        ASSERT_NO_FATAL_FAILURE(dropIntoHopper(*grumbo, *grinder, kDt));
        for (int i = 0; i < turns; ++i) grinder->setLenghtHandleAddAngle(360);
        grinder->update(kDt);
        grinder->objectWillRemoveFromCache();
        tick(60);
        expectDollWhole(grumbo.get(), headScale);
        expectDrawnAs(grumbo.get(), standing);
    }
    // The chamber half way in, over the doll.
    grumbo->resetPosition();
    grumbo->setNewPosition(gasChamberInnerCenter());
    QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("GasChamber.plist", "GasChamber.png");
    auto chamber = objectWith<HXGasChamber>(nullptr, b2Vec2(0, 0));
    ASSERT_TRUE(chamber);
    tick(9);
    ASSERT_TRUE(chamber->isChamberMoving());
    grumbo->stinkyGasEffect()->addStinkyGas(0.2f);
    chamber->objectWillRemoveFromCache();
    tick(60);
    EXPECT_FLOAT_EQ(grumbo->stinkyGasEffect()->stinkyGasAmount(), 0);
    expectDollWhole(grumbo.get(), headScale);
    expectDrawnAs(grumbo.get(), standing);
}
