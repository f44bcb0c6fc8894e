// The meat grinder's rules as the player meets them with its item chosen: the hopper seizes the
// doll only when his trunk comes inside its rectangle; a finger on the crank's grip circling the
// bolt clockwise grinds (pay, harm and the turns counted), the other way only bobs the column;
// the crank's creak lasts while the finger turns and a little after, and stops when it lifts;
// the grinding sound lasts 0.15 s past the last forward step; and a strand pushed out waits,
// fades and goes, a later turn making a new one in its place; the head shrinks from the size
// it has, big or not.
#include <gtest/gtest.h>

#include <cmath>

#include "audio/JQLoopedSoundsPlayerPad.h"
#include "core/HXGlobalStatistic.h"
#include "engine/HXWorldGlobals.h"
#include "items/traps/HXMeatGrinder.h"
#include "items/traps/HXMeatGrinderController.h"
#include "items/traps/HXMeatGrinderHandler.h"
#include "tests/items/GrinderTestSupport.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

constexpr const char* kGrinderRulesCreak = "vise_move.wav";
constexpr const char* kGrinderRulesGrind = "grumbo_suppress3.wav";

struct GrinderRulesTest : CatalogueDollTest {
    HXMeatGrinderController* hand = nullptr;
    void SetUp() override {
        setUpWithSheet("MeatGrinder");
        if (HasFatalFailure()) return;
        grumbo->setNewPosition(b2Vec2(HXWorldSize.x - 3, 5));  // out of the hopper's way
        hand = putControllerOnLayer<HXMeatGrinderController>(
            layer.get(), controller,
            Dictionary::create({{"InfoDictionary", Value("MeatGrinderDefinition")}, {"CreateObjectOnInit", Value(true)}})
                .get());
        ASSERT_TRUE(hand && hand->handler() && hand->meatGrinder());
        for (int i = 0; i < 90; ++i) bodyWalkFrame();  // ridden in, the crank risen from the bottom edge
        ASSERT_EQ(grinder()->state(), HXMeatGrinder::kWaiting);
    }
    HXMeatGrinder* grinder() const { return hand->meatGrinder(); }
    HXMeatGrinderHandler* crank() const { return hand->handler(); }
    void seizeDoll() { ASSERT_NO_FATAL_FAILURE(dropIntoHopper(*grumbo, *grinder(), kDt)); }
    float bucks() const {
        HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic();
        return static_cast<float>(stats->money()) + stats->cents();
    }
    bool creaks() const { return hand->loopedSoundsPad() && hand->loopedSoundsPad()->isPlayingSound(kGrinderRulesCreak); }
    bool grinds() const {
        return grinder()->loopedSoundsPad() && grinder()->loopedSoundsPad()->isPlayingSound(kGrinderRulesGrind);
    }
    static Point fingerAt(const Ptr<QKTouch>& t) { return QKDirector::sharedDirector()->convertToGL(t->locationInView()); }
    // The finger on the grip's centre.
    Ptr<QKTouch> takeGrip(long id) {
        auto t = touchAt(id, crank()->worldPoitOfHandlerGripCenter());
        hand->touchesBegin({t});
        return t;
    }
    // The finger carried round the bolt by `degrees` (clockwise when positive) in 10-degree
    // steps, a frame each.
    void circle(const Ptr<QKTouch>& t, float degrees) {
        const Point bolt = crank()->worldPoitOfSubstrateBoltCenter(), from = fingerAt(t);
        const Point r(from.x - bolt.x, from.y - bolt.y);
        const int steps = static_cast<int>(std::lround(std::fabs(degrees) / 10));
        const float step = (degrees > 0 ? -10.0f : 10.0f) * 3.14159265f / 180;
        for (int k = 1; k <= steps; ++k) {
            const float a = k * step;
            const Point to(bolt.x + r.x * std::cos(a) - r.y * std::sin(a), bolt.y + r.x * std::sin(a) + r.y * std::cos(a));
            t->moveTo(QKDirector::sharedDirector()->convertToUI(to), 0.1);
            hand->touchesMoved({t});
            bodyWalkFrame();
        }
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) bodyWalkFrame();
    }
};

// The hopper's rectangle, in points: from (0.35 of the screen's width + 15, 1.6 m + 105) on,
// 98 wide and 83 high (times the content scale). The doll's trunk just inside each edge is
// seized, just outside it is not.
TEST_F(GrinderRulesTest, TheHopperSeizesTheDollOnlyWithHisTrunkInsideItsRectangle) {
    const float c = qkContentScaleFactor(), W = QKDirector::sharedDirector()->winSize().width;
    const float x0 = 0.35f * W + 15 * c, y0 = 1.6f * HXPTMRatio + 105 * c, x1 = x0 + 98 * c, y1 = y0 + 83 * c;
    const float midX = (x0 + x1) / 2, midY = (y0 + y1) / 2;
    struct Case {
        const char* where;
        Point trunk;
        bool seized;
    };
    const Case cases[] = {
        {"inside the left edge", Point(x0 + 2, midY), true},   {"outside the left edge", Point(x0 - 2, midY), false},
        {"inside the right edge", Point(x1 - 2, midY), true},  {"outside the right edge", Point(x1 + 2, midY), false},
        {"inside the bottom edge", Point(midX, y0 + 2), true}, {"below the bottom edge", Point(midX, y0 - 2), false},
        {"inside the top edge", Point(midX, y1 - 2), true},    {"above the top edge", Point(midX, y1 + 2), false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.where);
        const b2Vec2 at(k.trunk.x / HXPTMRatio, k.trunk.y / HXPTMRatio);
        grumbo->setNewPosition(at);
        grumbo->body()->SetTransform(at, 0);
        grinder()->update(kDt);
        EXPECT_EQ(grinder()->state() == HXMeatGrinder::kGrinding, k.seized);
        if (grinder()->state() == HXMeatGrinder::kGrinding) {
            // Ground through all 24 turns at once: the grinder waits again and the doll is back
            // 5 s later.
            grinder()->setLenghtHandleAddAngle(HXMeatGrinder::kReset);
            grinder()->update(kDt);
            ASSERT_EQ(grinder()->state(), HXMeatGrinder::kWaiting);
            frames(5 * 60 + 5);
            ASSERT_FALSE(grumbo->isKnockedOut());
        }
    }
}

// Clockwise round the bolt the finger grinds: two turns pay twice 2.6 bucks, harm the doll 5 a
// turn and sink the column half a metre; back the other way nothing is counted or paid and the
// column bobs up by up to 0.8 m a turn; forward again it is back at its sunk height.
TEST_F(GrinderRulesTest, TheFingerCirclingClockwiseGrindsAndTheOtherWayOnlyBobsTheColumn) {
    ASSERT_NO_FATAL_FAILURE(seizeDoll());
    const float bucks0 = bucks(), health0 = grumbo->health();
    const float pay = 2 * HXMeatGrinder::kPayPerTurn * HXGlobalStatistic::sharedStatistic()->profitMultiplierForController();
    auto t = takeGrip(1);
    ASSERT_TRUE(hand->holdsCrank());
    circle(t, 720);
    EXPECT_NEAR(grinder()->turnCount(), 720, 2) << "the finger's turning, counted forward";
    EXPECT_EQ(grinder()->turnCountForMoney(), 2u);
    EXPECT_NEAR(bucks() - bucks0, pay, 0.05f) << "2.6 bucks a full turn";
    EXPECT_NEAR(health0 - grumbo->health(), 10, 0.1f) << "5 a full turn";
    const float sunk = grinder()->columnHalfHeight();
    EXPECT_NEAR(sunk, HXMeatGrinder::kFullHalfHeight - 0.5f, 0.01f);
    EXPECT_NEAR(crank()->handlerRotation() - grinder()->screwBolt()->rotation(), 0, 1e-3) << "the screw turns with the crank";

    circle(t, -180);
    EXPECT_NEAR(grinder()->turnCount(), 720, 2) << "turning back is not counted";
    EXPECT_NEAR(bucks() - bucks0, pay, 0.05f) << "nor paid";
    EXPECT_NEAR(health0 - grumbo->health(), 10, 0.1f) << "nor harms";
    EXPECT_GT(grinder()->columnHalfHeight(), sunk + 0.3f) << "half a turn back bobs the column up about 0.4 m";
    EXPECT_LT(grinder()->columnHalfHeight(), sunk + 0.45f);

    circle(t, 10);
    EXPECT_NEAR(grinder()->columnHalfHeight(), sunk - 0.25f * 10 / 360, 0.01f) << "forward: from the sunk height on";
    EXPECT_NEAR(grinder()->turnCount(), 730, 2);
    hand->touchesEnded({t});
    EXPECT_FALSE(hand->holdsCrank());
}

// The crank's creak runs while the finger turns it, lasts 0.15 s after it rests and stops at
// once when it lifts; while one finger holds the crank a second one on the grip turns nothing.
TEST_F(GrinderRulesTest, TheCrankCreaksWhileTurnedAndASecondFingerTurnsNothing) {
    ASSERT_NO_FATAL_FAILURE(seizeDoll());
    auto t = takeGrip(1);
    circle(t, 90);
    EXPECT_TRUE(creaks());
    frames(7);
    EXPECT_TRUE(creaks()) << "0.12 s after the last move";
    frames(5);
    EXPECT_FALSE(creaks()) << "0.2 s after the last move";
    circle(t, 30);
    EXPECT_TRUE(creaks()) << "turned again";

    // A second finger on the grip, circling, while the first holds still.
    const float turned = grinder()->turnCount();
    auto second = takeGrip(2);
    circle(second, 90);
    EXPECT_NEAR(grinder()->turnCount(), turned, 1e-3) << "the second finger turns nothing";
    hand->touchesEnded({second});
    EXPECT_TRUE(hand->holdsCrank()) << "its lifting lets nothing go";

    circle(t, 20);
    ASSERT_TRUE(creaks());
    hand->touchesEnded({t});
    EXPECT_FALSE(creaks()) << "lifted: at once";
    EXPECT_FALSE(hand->holdsCrank());
}

// The grinding sound starts with a forward step while the doll is inside and lasts 0.15 s past
// the last one; turning back does not start it, nor turning with nobody inside.
TEST_F(GrinderRulesTest, TheGrindingSoundLastsASixthOfASecondPastTheLastForwardStep) {
    grinder()->setLenghtHandleAddAngle(30);
    frames(1);
    EXPECT_FALSE(grinds()) << "nobody inside";
    ASSERT_NO_FATAL_FAILURE(seizeDoll());
    frames(20);
    grinder()->setLenghtHandleAddAngle(-30);
    frames(1);
    EXPECT_FALSE(grinds()) << "turning back";
    grinder()->setLenghtHandleAddAngle(30);
    EXPECT_TRUE(grinds());
    frames(7);
    EXPECT_TRUE(grinds()) << "0.12 s after the step";
    frames(4);
    EXPECT_FALSE(grinds()) << "0.18 s after the step";
}

// A strand pushed wholly out of the grinder's face leaves the seven at once, stays 1.8 s, fades
// out over the next second and goes; the next forward turn makes a new one in its place. With
// nobody inside, a turn pushes the strands that are out but makes none.
TEST_F(GrinderRulesTest, AStrandPushedOutWaitsFadesAndGoesAndTheNextTurnMakesANewOne) {
    ASSERT_NO_FATAL_FAILURE(seizeDoll());
    grinder()->setLenghtHandleAddAngle(10);
    ASSERT_EQ(grinder()->strandCount(), HXMeatGrinder::kStrands);
    std::map<unsigned, Ptr<HXMincer>> before = grinder()->strands();
    // A quarter metre a frame until the first strand has flown out.
    Ptr<HXMincer> gone;
    for (int i = 0; i < 60 && !gone; ++i) {
        grinder()->setLenghtHandleAddAngle(90);
        frames(1);
        for (auto& [index, strand] : before)
            if (!grinder()->strands().count(index) || grinder()->strands().at(index) != strand) gone = strand;
    }
    ASSERT_TRUE(gone) << "no strand ever flew out";
    EXPECT_TRUE(gone->isFly());
    EXPECT_LT(grinder()->strandCount(), HXMeatGrinder::kStrands) << "out of the seven at once";
    ASSERT_TRUE(gone->parent());
    frames(100);  // 1.67 s
    EXPECT_EQ(gone->opacity(), 255) << "it stays a while";
    frames(30);  // 2.17 s
    EXPECT_GT(gone->opacity(), 255 * 0.5f);
    EXPECT_LT(gone->opacity(), 255 * 0.9f) << "fading";
    frames(45);  // 2.92 s
    EXPECT_FALSE(gone->parent()) << "gone after 2.8 s";
    grinder()->setLenghtHandleAddAngle(10);
    EXPECT_EQ(grinder()->strandCount(), HXMeatGrinder::kStrands) << "the next turn makes new ones";
    gone = nullptr;
    before.clear();
}

// From the eighth turn to the sixteenth the head shrinks from its own size to half of it: from
// 1.4 while the doll has his big head, from 1 once it is gone again; the reset after 24 turns
// gives him back the head he has.
TEST_F(GrinderRulesTest, TheHeadShrinksToHalfOfTheSizeItHasBigOrNot) {
    grumbo->startBigHead();
    frames(30);
    for (float own : {1.4f, 1.0f}) {
        SCOPED_TRACE(own);
        ASSERT_NO_FATAL_FAILURE(seizeDoll());
        QKSprite* head = grumbo->getSpriteForPart(grumbo->head());
        for (int turn = 0; turn < 12; ++turn) grinder()->setLenghtHandleAddAngle(360);
        grinder()->update(kDt);
        EXPECT_NEAR(head->scale(), own * 0.75f, 1e-3f) << "half way from the eighth turn to the sixteenth";
        for (int turn = 12; turn < 24; ++turn) grinder()->setLenghtHandleAddAngle(360);
        grinder()->update(kDt);
        ASSERT_EQ(grinder()->state(), HXMeatGrinder::kWaiting);
        EXPECT_NEAR(head->scale(), own, 1e-3f) << "his own head again";
        frames(5 * 60 + 5);
        grumbo->stopBigHead();
        frames(30);
    }
}

}  // namespace
