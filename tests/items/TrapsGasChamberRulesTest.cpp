// The gas chamber and its valve by the finger at their rules' edges: the wheel turns only while
// the hatch is shut and every part of the doll is inside (a refusal jiggles it 20 degrees the
// way the finger tried and back), the gas and its hiss follow the wheel past -10 degrees in
// proportion to its four turns, the creak lasts 0.1 s past the last free step, the wheel
// springs back to its stops when let go, and another item chosen clears the doll's gas, takes
// the gas away at once, turns the hatch deaf and sends the wheel out to the right.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "audio/JQLoopedSoundsPlayerPad.h"
#include "audio/JQSource.h"
#include "damage/HXStinkyGasEffect.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKDirector.h"
#include "engine/QKParticleSystem.h"
#include "items/traps/HXChamberGasParticleSystem.h"
#include "items/traps/HXGasChamber.h"
#include "items/traps/HXGasChamberController.h"
#include "items/traps/HXValve.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

constexpr const char* kGasRulesCreak = "vise_move.wav";

// The catalogue's gas chamber chosen as the player chooses it, landed over the doll (kept idle)
// with its valve wheel come up at the right.
struct GasChamberRulesTest : CatalogueDollTest {
    HXGasChamberController* item = nullptr;
    HXGasChamber* chamber = nullptr;
    HXValve* valve = nullptr;
    Ptr<QKTouch> finger;
    float fingerAngle = 0;
    void SetUp() override {
        setUpWithSheet("GasChamber");
        if (HasFatalFailure()) return;
        NewGrumbo::setTesterHoldsFlag("Idle", true);
        grumbo->resetPosition();
        for (int i = 0; i < 90; ++i) bodyWalkFrame();
        item = putControllerOnLayer<HXGasChamberController>(
            layer.get(), controller,
            Dictionary::create({{"InfoDictionary", Value("GasChamberDefinition")}, {"CreateObjectOnInit", Value(true)}}).get());
        ASSERT_TRUE(item);
        if (!item->isRunning()) item->onEnter();
        chamber = item->chamber();
        valve = item->valve();
        ASSERT_TRUE(chamber && valve);
        for (int i = 0; i < 120 && chamber->isChamberMoving(); ++i) bodyWalkFrame();
        ASSERT_FALSE(chamber->isChamberMoving());
    }
    void TearDown() override {
        NewGrumbo::setTesterHoldsFlag("Idle", false);
        CatalogueDollTest::TearDown();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) bodyWalkFrame();
    }
    // The game layer's finger 3.5 m from the wheel's centre, `degrees` counter-clockwise from its right.
    Point onWheel(float degrees) const {
        const Point o = valve->holderNode()->position();
        const float a = degrees * b2_pi / 180, r = 3.5f * HXPTMRatio;
        return Point(o.x + r * std::cos(a), o.y + r * std::sin(a));
    }
    void takeWheel() {
        fingerAngle = 0;
        finger = touchAt(7, onWheel(0));
        layer->touchesBeganWithEvent({finger}, nullptr);
        layer->touchesMovedWithEvent({finger}, nullptr);  // the first move only records the finger
    }
    // The finger goes round by `degrees` (positive counter-clockwise, opening) in 5-degree steps.
    void turnBy(float degrees) {
        const float step = degrees > 0 ? 5.0f : -5.0f;
        for (float done = 0; std::fabs(done) < std::fabs(degrees) - 1e-3f; done += step) {
            fingerAngle += step;
            finger->moveTo(QKDirector::sharedDirector()->convertToUI(onWheel(fingerAngle)), 0.1);
            layer->touchesMovedWithEvent({finger}, nullptr);
        }
    }
    void letGo() { layer->touchesEndedWithEvent({finger}, nullptr); }
    bool creaks() const { return valve->loopedSoundsPad() && valve->loopedSoundsPad()->isPlayingSound(kGasRulesCreak); }
};

// Each way the chamber can refuse, against the shut chamber with the doll inside that allows:
// a refused finger leaves the wheel and the gas where they were, jiggles the wheel 20 degrees
// the way it tried and back in 0.2 s, and stays refused until it is lifted.
TEST_F(GasChamberRulesTest, TheWheelTurnsOnlyWhileTheHatchIsShutAndTheWholeDollInside) {
    ASSERT_TRUE(chamber->isGrumboInside());
    ASSERT_TRUE(chamber->valveCanOpen());
    // Every part of the doll in turn, the last one too, put 10 m out of the box.
    for (const std::string& name : HXGrumboPartSymbolicNames()) {
        SCOPED_TRACE(name);
        b2Body* part = grumbo->getPartForSymbolicName(name);
        const b2Vec2 at = part->GetPosition();
        part->SetTransform(at + b2Vec2(10, 0), part->GetAngle());
        EXPECT_FALSE(chamber->isGrumboInside());
        EXPECT_FALSE(chamber->valveCanOpen());
        part->SetTransform(at, part->GetAngle());
        EXPECT_TRUE(chamber->valveCanOpen());
    }
    // The hatch open: both ways of turning are refused.
    chamber->queryTouchPoint(b2Vec2(gasChamberInnerCenter().x, 4));
    frames(30);
    ASSERT_TRUE(chamber->isOpen());
    ASSERT_FALSE(chamber->valveCanOpen());
    struct Try {
        float degrees, jiggle;
    } tries[] = {{30, -20}, {-30, 20}};  // counter-clockwise (opening) jiggles anticlockwise: -20
    for (const Try& t : tries) {
        SCOPED_TRACE(t.degrees);
        takeWheel();
        turnBy(t.degrees);
        EXPECT_FALSE(valve->isTouchActive());
        EXPECT_FLOAT_EQ(valve->currentRotation(), 0);
        EXPECT_FALSE(chamber->isEmittingGas());
        EXPECT_FALSE(creaks());
        float low = 0, high = 0;
        for (int i = 0; i < 14; ++i) {
            frames(1);
            low = std::min(low, valve->valveSprite()->rotation());
            high = std::max(high, valve->valveSprite()->rotation());
        }
        EXPECT_NEAR(t.jiggle < 0 ? low : high, t.jiggle, 1) << "out the way the finger tried";
        EXPECT_NEAR(t.jiggle < 0 ? high : low, 0, 1e-3f) << "and not the other way";
        EXPECT_NEAR(valve->valveSprite()->rotation(), 0, 0.5f) << "and back in 0.2 s";
        letGo();
    }
    // Shut again, the same finger that was refused turns nothing until it is lifted.
    chamber->queryTouchPoint(b2Vec2(gasChamberInnerCenter().x, 4));
    frames(30);
    ASSERT_FALSE(chamber->isOpen());
    takeWheel();
    chamber->queryTouchPoint(b2Vec2(gasChamberInnerCenter().x, 4));  // opened under the finger
    turnBy(10);
    ASSERT_FALSE(valve->isTouchActive());
    frames(30);
    chamber->queryTouchPoint(b2Vec2(gasChamberInnerCenter().x, 4));
    frames(30);
    ASSERT_TRUE(chamber->valveCanOpen());
    turnBy(30);
    EXPECT_FLOAT_EQ(valve->currentRotation(), 0) << "refused once, the finger must be lifted";
    letGo();
    takeWheel();
    turnBy(30);
    EXPECT_NEAR(valve->currentRotation(), -30, 1) << "a new finger turns it";
    letGo();
}

// The gas, its colour and its hiss follow the wheel: nothing down to -10 degrees, past it gas in
// proportion to the four turns (emission and colours scaled, the hiss at half the amount), and
// turned back above -10 the gas and the hiss stop while the particles live out.
TEST_F(GasChamberRulesTest, TheGasAndItsHissFollowTheWheelPastMinusTenDegrees) {
    QKParticleSystem* gas[2] = {chamber->gasSystem(0), chamber->gasSystem(1)};
    ASSERT_TRUE(gas[0] && gas[1]);
    const qkColor4F start = gas[1]->startColor(), end = gas[1]->endColor();
    const auto hits = [&] {
        unsigned n = 0;
        for (QKParticleSystem* g : gas)
            if (auto* c = dynamic_cast<HXChamberGasParticleSystem*>(g)) n += c->hitsTotal();
        return n;
    };
    struct Step {
        float by;  // counter-clockwise degrees from the last row
        bool on;
    } steps[] = {{5, false}, {10, true}, {705, true}, {700, true}, {-1400, true}, {-15, false}};
    takeWheel();
    for (const Step& k : steps) {
        turnBy(k.by);
        const float r = valve->currentRotation();
        SCOPED_TRACE(r);
        ASSERT_EQ(r < -10, k.on) << "the row lies on its side of -10 degrees";
        const float amount = std::min(-r / 1440, 1.0f);
        EXPECT_EQ(chamber->isEmittingGas(), k.on);
        EXPECT_NEAR(chamber->gasAmount(), amount, 1e-4f);
        for (QKParticleSystem* g : gas) {
            EXPECT_EQ(g->active(), k.on);
            EXPECT_NEAR(g->emissionRate(), amount * chamber->maxEmittionSpeed(), 1e-2f);
            EXPECT_NEAR(g->startColor().r, amount * start.r, 1e-3f);
            EXPECT_NEAR(g->startColor().a, amount * start.a, 1e-3f);
            EXPECT_NEAR(g->endColor().g, amount * end.g, 1e-3f);
            EXPECT_NEAR(g->endColor().b, amount * end.b, 1e-3f);
        }
        ASSERT_EQ(chamber->gasSound() != nullptr, k.on) << "the hiss is held while the gas flows";
        if (k.on) {
            EXPECT_NEAR(chamber->gasSound()->masterGain(), 0.5f * amount, 1e-3f);
        }
        EXPECT_TRUE(creaks()) << "a free step creaks";
        const unsigned before = hits();
        frames(60);
        if (k.on) {
            EXPECT_GT(hits(), before) << "the gas reaches the doll";
        } else if (k.by > 0) {
            EXPECT_EQ(hits(), before) << "no gas, no harm";
        }
    }
    EXPECT_GT(gas[0]->particleCount() + gas[1]->particleCount(), 0u) << "turned off, the particles live out";
    letGo();
}

// The creak lasts 0.1 s past the last free step, however long the finger stays on the wheel.
TEST_F(GasChamberRulesTest, TheCreakStopsATenthOfASecondAfterTheLastFreeStep) {
    takeWheel();
    EXPECT_FALSE(creaks()) << "not before it turns";
    turnBy(40);
    EXPECT_TRUE(creaks());
    frames(5);
    EXPECT_TRUE(creaks());
    frames(3);
    EXPECT_FALSE(creaks());
    turnBy(-90);  // back past the shut stop: the steps against it do not creak
    EXPECT_GT(valve->currentRotation(), 0);
    frames(8);
    EXPECT_FALSE(creaks());
    letGo();
}

// Let go past either stop, the wheel springs back to it in 0.1 s; between them it stays.
TEST_F(GasChamberRulesTest, LetGoPastAStopTheWheelSpringsBackToIt) {
    struct Case {
        float degrees, rest;
    } cases[] = {
        {-30, 0},       // clockwise past the shut stop, ever harder
        {1400, -1400},  // between the stops it stays
        {80, -1440},    // on past four turns, ever harder
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        takeWheel();
        turnBy(c.degrees);
        if (c.rest == 0) {
            EXPECT_GT(valve->currentRotation(), 0);
            EXPECT_LT(valve->currentRotation(), 30) << "the shut stop resists";
        }
        if (c.rest == -1440) {
            EXPECT_LT(valve->currentRotation(), -1440);
            EXPECT_GT(valve->currentRotation(), -1480) << "the open stop resists";
        }
        const float pushed = valve->currentRotation();
        letGo();
        const float rest = c.rest == 0 || c.rest == -1440 ? c.rest : pushed;
        EXPECT_FLOAT_EQ(valve->currentRotation(), rest);
        frames(8);
        EXPECT_NEAR(valve->valveSprite()->rotation(), rest, 0.5f);
    }
}

// Another item chosen: the doll's gas is cleared and the chamber's gas gone at once, a tap on
// the leaving box opens nothing, the wheel refuses and leaves to the right, 1 m left first.
TEST_F(GasChamberRulesTest, AnotherItemChosenClearsTheGasAndSendsTheWheelOutToTheRight) {
    takeWheel();
    turnBy(1440);
    letGo();
    frames(120);
    ASSERT_NE(grumbo->stinkyGasEffect()->stinkyGasAmount(), 0);
    // Held here: the leaving chamber and wheel are let go by the stage once they are out.
    const Ptr<HXGasChamber> keepChamber(chamber);
    const Ptr<QKNode> wheel(valve->holderNode());
    const Point wheel0 = wheel->position();
    EXPECT_NEAR(wheel0.x, (HXWorldSize.x - 3.25f) * HXPTMRatio, 1) << "it came to rest 0.25 m left of its place";
    const Ptr<QKParticleSystem> gas(chamber->gasSystem(0));
    controller->controllerWillChangedTo(nullptr);
    registry()->itemControllerDidSwitch();
    EXPECT_FLOAT_EQ(grumbo->stinkyGasEffect()->stinkyGasAmount(), 0);
    EXPECT_FALSE(gas->parent()) << "the gas goes at once";
    EXPECT_FALSE(chamber->isEmittingGas());
    chamber->queryTouchPoint(b2Vec2(gasChamberInnerCenter().x, 4));
    EXPECT_FALSE(chamber->isOpen()) << "the leaving box opens nothing";
    EXPECT_FALSE(chamber->valveCanOpen());
    float leftmost = wheel0.x;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        leftmost = std::min(leftmost, wheel->position().x);
    }
    EXPECT_NEAR(leftmost - wheel0.x, -HXPTMRatio, 1) << "1 m left first";
    EXPECT_NEAR(wheel->position().x - wheel0.x, 8 * HXPTMRatio, 1) << "then out past the right edge";
}

}  // namespace
