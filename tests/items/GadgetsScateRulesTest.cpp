// The skateboard's rules, driven as the player does: the board put down by a tap of its item,
// taken by a finger on the game layer, and the frames of the game scene (each of its three
// bodies runs the board's frame). Values from the board's own rules: the self-push towards the
// middle only with both wheels down, the ride sound's two speeds, the paid landing of the deck
// (not of the wheels), the whoosh of a held board, the two jump tricks, what a finger takes,
// and where a rider's legs are welded.
#include <gtest/gtest.h>

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "audio/JQLoopedSoundsPlayerPad.h"
#include "core/HXGlobalStatistic.h"
#include "engine/QKDirector.h"
#include "items/gadgets/HXScate.h"
#include "items/gadgets/HXScateController.h"
#include "tests/items/GadgetsTestSupport.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

// Where the wheels' welds hold them under the deck: each weld joins the top of its wheel to its
// spot under the deck.
const b2Vec2 kScateRulesWheel1(-2.6f, -1.1f), kScateRulesWheel2(1.8f, -1.1f);

struct ScateRulesTest : CatalogueDollTest {
    long nextTouch = 1;
    HXScateController* boards = nullptr;

    void SetUp() override {
        Random::seed(7);
        setUpWithSheet("MarsRover");
        if (HasFatalFailure()) return;
        boards = putControllerOnLayer<HXScateController>(layer, controller, Dictionary::create({}).get());
        ASSERT_TRUE(boards);
    }
    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 60)); i < n; ++i) bodyWalkFrame();
    }
    HXScate* place(b2Vec2 at) {
        up(down(nextTouch++, at));
        return boards->currentScate();
    }
    // The board taken away by the registry, so that the next tap makes a new one.
    void clearBoards() {
        registry()->removeAllObjects();
        AutoreleasePool::drain();
        run(kDt);
    }
    // The whole board (deck and both wheels) set with the deck's centre at a point, turned by
    // an angle, all its bodies moving at one velocity.
    static void pose(HXScate* b, b2Vec2 deck, float angle, b2Vec2 velocity = b2Vec2(0, 0)) {
        const b2Rot r(angle);
        b->scateBody()->SetTransform(deck, angle);
        b->wheelBody1()->SetTransform(deck + b2Mul(r, kScateRulesWheel1), angle);
        b->wheelBody2()->SetTransform(deck + b2Mul(r, kScateRulesWheel2), angle);
        for (b2Body* body : {b->scateBody(), b->wheelBody1(), b->wheelBody2()}) {
            body->SetLinearVelocity(velocity);
            body->SetAngularVelocity(0);
        }
    }
    static float bucks() {
        HXGlobalStatistic* s = HXGlobalStatistic::sharedStatistic();
        return static_cast<float>(s->money()) + s->cents();
    }
    static bool rolls(HXScate* b) {
        return b->loopedSoundsPad() && b->loopedSoundsPad()->isPlayingSound(HXScate::kRideSound);
    }
    // Half the stage's width in metres: the middle the board rolls towards.
    static float middle() { return QKDirector::sharedDirector()->winSize().width / HXPTMRatio * 0.5f; }
};

// A riderless board whose countdown has run out is pushed towards the middle of the screen,
// from either side, but only once both wheels are on the ground: falling, or with one wheel
// down, it is not.
TEST_F(ScateRulesTest, ARiderlessBoardIsPushedTowardsTheMiddleFromEitherSideOnceBothWheelsAreDown) {
    const float trunkX = grumbo->body()->GetPosition().x;
    struct Case { float x; float sign; };
    for (const Case k : {Case{middle() - 9, 1}, Case{middle() + 9, -1}}) {
        SCOPED_TRACE(k.x);
        ASSERT_GT(std::fabs(k.x - trunkX), 6) << "clear of the doll";
        HXScate* board = place(b2Vec2(k.x, 12));
        ASSERT_TRUE(board);
        board->setActionTime(0.001f);
        // Falling, the countdown is out but nothing pushes.
        for (int i = 0; i < 240 && !(board->wheel1OnGround() && board->wheel2OnGround()); ++i) {
            EXPECT_EQ(board->pushes(), 0u) << "in the air, frame " << i;
            EXPECT_LE(board->actionTime(), 0.001f) << "the countdown is set back only when it fires";
            bodyWalkFrame();
        }
        ASSERT_TRUE(board->wheel1OnGround() && board->wheel2OnGround());
        if (board->pushes() == 0) bodyWalkFrame();
        EXPECT_EQ(board->pushes(), 1u) << "pushed as soon as both wheels are down";
        EXPECT_GT(board->actionTime(), 19.9f);
        EXPECT_GT(board->scateBody()->GetLinearVelocity().x * k.sign, 5) << "towards the middle";
        run(0.5f);
        EXPECT_EQ(board->pushes(), 1u) << "once per countdown";
        clearBoards();
    }
    // Tipped so that only the left wheel touches the floor: the countdown is out, nothing pushes.
    HXScate* board = place(b2Vec2(middle() - 9, 12));
    ASSERT_TRUE(board);
    run(1.0f);
    const float ground = board->scateBody()->GetPosition().y - 1.9f;  // under the wheels lying flat
    const float tip = 0.3f;
    const float drop = -b2Mul(b2Rot(tip), kScateRulesWheel1).y;  // the left wheel's centre under the deck's
    pose(board, b2Vec2(middle() - 9, ground + 0.78f + drop), tip);
    board->setActionTime(0.001f);
    bodyWalkFrame();
    ASSERT_TRUE(board->wheel1OnGround());
    ASSERT_FALSE(board->wheel2OnGround());
    EXPECT_EQ(board->pushes(), 0u) << "one wheel down is not enough";
}

// The roll sound starts above 20 m/s of the left wheel with both wheels down, keeps its state
// between 5 and 20 m/s, stops below 5 m/s, and never starts in the air.
TEST_F(ScateRulesTest, TheRideSoundStartsAboveTwentyKeepsOnBetweenAndStopsBelowFive) {
    const float trunkX = grumbo->body()->GetPosition().x;
    HXScate* board = place(b2Vec2(trunkX + 10, 8));
    ASSERT_TRUE(board);
    run(1.0f);
    ASSERT_TRUE(board->wheel1OnGround() && board->wheel2OnGround());
    const b2Vec2 rest = board->scateBody()->GetPosition();
    struct Step { const char* what; float lift, speed; bool rolls; };
    const Step steps[] = {
        {"at rest", 0, 0, false},      {"fast on the ground", 0, 25, true}, {"slower", 0, 10, true},
        {"nearly stopped", 0, 3, false}, {"slower again", 0, 10, false},   {"fast in the air", 6, 25, false},
    };
    for (const Step& s : steps) {
        pose(board, rest + b2Vec2(0, s.lift), 0, b2Vec2(s.speed, 0));
        bodyWalkFrame();
        EXPECT_EQ(rolls(board), s.rolls) << s.what << " at " << board->wheelBody1()->GetLinearVelocity().Length() << " m/s";
    }
    EXPECT_FALSE(board->wheel1OnGround() || board->wheel2OnGround()) << "lifted, the wheels left the ground";
}

// A hard landing pays only when the deck itself hits the ground faster than 15 m/s; the wheels
// landing do not pay. Every fresh touch of the ground above 1 m/s clatters.
TEST_F(ScateRulesTest, OnlyTheDeckLandingHardPaysAndEveryLandingClatters) {
    const float trunkX = grumbo->body()->GetPosition().x;
    HXScate* board = place(b2Vec2(trunkX + 10, 8));
    ASSERT_TRUE(board);
    run(1.0f);
    const b2Vec2 rest = board->scateBody()->GetPosition();
    const float ground = rest.y - 1.9f;  // under the wheels
    struct Case { const char* what; float angle, height, speed; unsigned paid; bool clatters; };
    const Case cases[] = {
        {"wheels first, fast", 0, 4, 25, 0, true},
        {"deck first, fast", b2_pi, 4, 25, 1, true},
        {"deck first, slow", b2_pi, 1.5f, 8, 0, true},
        {"set down at rest", 0, 1.9f, 0, 0, false},
    };
    HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const unsigned paid0 = board->paidHits();
        const float bucks0 = bucks();
        ASSERT_FALSE(audio->windowForSound("skateboard_drop.wav"));
        pose(board, b2Vec2(rest.x, ground + k.height), k.angle, b2Vec2(0, -k.speed));
        bool clattered = false;
        for (int i = 0; i < 21; ++i) {
            bodyWalkFrame();
            clattered = clattered || audio->windowForSound("skateboard_drop.wav");
        }
        EXPECT_EQ(board->paidHits() - paid0, k.paid);
        EXPECT_NEAR(bucks() - bucks0, k.paid * HXScate::kMoney, 0.02f);
        EXPECT_EQ(k.angle == 0 ? board->wheel1OnGround() && board->wheel2OnGround() : board->scateHitGround(), true)
            << "it lies on the ground";
        EXPECT_EQ(clattered, k.clatters);
        run(0.5f);  // past the paid hits' cooldown
    }
}

// Held by a finger, the board whooshes once its tip turns faster than 5 rad/s about the deck's
// centre; a slow turn is silent, and so is a board spinning with no finger on it.
TEST_F(ScateRulesTest, AHeldBoardTurnedFastWhooshesAndAFreeOneDoesNot) {
    const float trunkX = grumbo->body()->GetPosition().x;
    HXScate* board = place(b2Vec2(trunkX + 10, 8));
    ASSERT_TRUE(board);
    run(1.0f);
    const b2Vec2 high = board->scateBody()->GetPosition() + b2Vec2(0, 4);
    HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer();
    struct Case { const char* what; bool held; float spin; bool whooshes; };
    const Case cases[] = {{"held, turned fast", true, 12, true},
                          {"held, turned slowly", true, 3, false},
                          {"free, turned fast", false, 12, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        pose(board, high, 0);
        Ptr<QKTouch> t;
        if (k.held) {
            t = down(nextTouch++, high);
            ASSERT_TRUE(board->isObjectTaken());
        }
        ASSERT_FALSE(audio->windowForSound("mace_whoosh.wav"));
        // Turned about the deck's centre: each body moves as a point of one turning board.
        for (b2Body* b : {board->scateBody(), board->wheelBody1(), board->wheelBody2()}) {
            const b2Vec2 r = b->GetWorldCenter() - board->scateBody()->GetWorldCenter();
            b->SetLinearVelocity(b2Vec2(-k.spin * r.y, k.spin * r.x));
            b->SetAngularVelocity(k.spin);
        }
        bool whooshed = false;
        for (int i = 0; i < 3; ++i) {
            bodyWalkFrame();
            whooshed = whooshed || audio->windowForSound("mace_whoosh.wav");
        }
        EXPECT_EQ(whooshed, k.whooshes);
        if (t) up(t);
        run(1.0f);  // past the sound's window, the board back on the ground
    }
}

// The jump trick kicks the legs up: type 1 the left leg hard and the right a little less, type
// 2 the other way round; any other type does nothing.
TEST_F(ScateRulesTest, AJumpTrickKicksTheLegsItsTypeNames) {
    HXScate* board = place(grumbo->body()->GetPosition() + b2Vec2(10, 4));
    ASSERT_TRUE(board);
    b2Body* lLeg = grumbo->getPartBodyForType(kGrumboPartLeftLeg);
    b2Body* rLeg = grumbo->getPartBodyForType(kGrumboPartRightLeg);
    ASSERT_TRUE(lLeg && rLeg);
    struct Case { int type; float left, right; };
    for (const Case k : {Case{1, 60000, 45000}, Case{2, 45000, 60000}, Case{0, 0, 0}, Case{3, 0, 0}}) {
        SCOPED_TRACE(k.type);
        const b2Vec2 l0 = lLeg->GetLinearVelocity(), r0 = rLeg->GetLinearVelocity();
        board->setActionType(k.type);
        board->startAction();
        EXPECT_NEAR((lLeg->GetLinearVelocity().y - l0.y) * lLeg->GetMass(), k.left, 1);
        EXPECT_NEAR((rLeg->GetLinearVelocity().y - r0.y) * rLeg->GetMass(), k.right, 1);
        EXPECT_NEAR(lLeg->GetLinearVelocity().x, l0.x, 1e-4f) << "straight up";
        gadgetsMoveDoll(grumbo.get(), b2Vec2(0, 0));
    }
}

// A finger takes the board by the body under it, or by the deck when it is less than 3 m from
// the deck's centre; farther away it takes nothing. The held body follows the finger with a
// pull of 30000 times its mass and is let go when the finger lifts.
TEST_F(ScateRulesTest, AFingerTakesTheBodyUnderItOrTheDeckWithinThreeMetres) {
    const float trunkX = grumbo->body()->GetPosition().x;
    HXScate* board = place(b2Vec2(trunkX + 10, 8));
    ASSERT_TRUE(board);
    run(1.0f);
    const b2Vec2 rest = board->scateBody()->GetPosition();
    struct Case { const char* what; b2Vec2 at; int body; };  // 0 deck, 1 and 2 the wheels, -1 none
    const Case cases[] = {
        {"on the left wheel", kScateRulesWheel1, 1},
        {"on the right wheel", kScateRulesWheel2, 2},
        {"on the deck", b2Vec2(1, 0), 0},
        {"above the deck, within reach", b2Vec2(0, 2.8f), 0},
        {"above the deck, out of reach", b2Vec2(0, 3.2f), -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        pose(board, rest, 0);
        bodyWalkFrame();
        const b2Vec2 at = board->scateBody()->GetPosition() + k.at;
        Ptr<QKTouch> t = down(nextTouch++, at);
        b2Body* const bodies[] = {board->scateBody(), board->wheelBody1(), board->wheelBody2()};
        if (k.body < 0) {
            EXPECT_FALSE(board->isObjectTaken());
            EXPECT_FALSE(board->mouseJoint());
            up(t);
            continue;
        }
        b2Body* held = bodies[k.body];
        ASSERT_TRUE(board->isObjectTaken());
        ASSERT_TRUE(board->mouseJoint());
        EXPECT_EQ(board->touchBody(), held);
        EXPECT_EQ(board->mouseJoint()->GetBodyB(), held);
        EXPECT_NEAR(board->mouseJoint()->GetMaxForce(), 30000 * held->GetMass(), 1);
        // Lifted 3 m by the finger.
        const b2Vec2 grip = held->GetLocalPoint(at);
        move(t, at + b2Vec2(0, 3));
        run(0.5f);
        EXPECT_NEAR(held->GetWorldPoint(grip).y, at.y + 3, 0.3f) << "the held point follows the finger";
        up(t);
        EXPECT_FALSE(board->isObjectTaken());
        EXPECT_FALSE(board->mouseJoint());
        run(1.0f);
    }
}

// The catch asks for the doll's trunk at or above the deck, and turns it down for a board lying
// upside down with its deck below a wheel; a board on its side with the trunk above still may.
TEST_F(ScateRulesTest, TheLegsMayBeCaughtOnlyWithTheTrunkAboveAndTheBoardNotUpsideDown) {
    b2Body* trunk = grumbo->body();
    HXScate* board = place(trunk->GetPosition() + b2Vec2(10, 4));
    ASSERT_TRUE(board);
    trunk->SetType(b2_staticBody);
    const b2Vec2 c = trunk->GetWorldCenter();
    struct Case { const char* what; float below, angleDeg; bool allowed; };
    const Case cases[] = {
        {"flat, trunk above", 1, 0, true},
        {"flat, trunk below", -1, 0, false},
        {"tipped on its side, deck below the right wheel", 1, 80, true},
        {"tipped past its side", 1, 100, false},
        {"upside down", 1, 180, false},
    };
    for (const Case& k : cases) {
        pose(board, c - b2Vec2(0, k.below), k.angleDeg * b2_pi / 180);
        EXPECT_EQ(board->allowConnectLegs(), k.allowed) << k.what;
    }
    trunk->SetType(b2_dynamicBody);
}

// Caught, the doll's legs stand upright on the deck, welded 2.1 m left and right of its centre,
// their feet on its top.
TEST_F(ScateRulesTest, ACaughtRidersLegsAreWeldedUprightOnTheDeck) {
    b2Body* trunk = grumbo->body();
    const float x = trunk->GetPosition().x;
    gadgetsMoveDoll(grumbo.get(), b2Vec2(0, 8));
    HXScate* board = place(b2Vec2(x, 5));
    ASSERT_TRUE(board);
    run(0.7f);
    b2Body* deck = board->scateBody();
    trunk->SetType(b2_staticBody);
    trunk->SetTransform(deck->GetWorldCenter() + b2Vec2(0, 3.6f), 0);
    for (int i = 0; i < 180 && !board->catchGrumbo(); ++i) bodyWalkFrame();
    ASSERT_TRUE(board->catchGrumbo());
    run(0.2f);
    struct Leg { const char* what; int part; float x; };
    for (const Leg l : {Leg{"left", kGrumboPartLeftLeg, -2.1f}, Leg{"right", kGrumboPartRightLeg, 2.1f}}) {
        b2Body* leg = grumbo->getPartBodyForType(l.part);
        const b2Vec2 foot = leg->GetWorldPoint(b2Vec2(0, -0.754f));
        const b2Vec2 spot = deck->GetWorldPoint(b2Vec2(l.x, 0.2f));
        EXPECT_NEAR(foot.x, spot.x, 0.15f) << l.what;
        EXPECT_NEAR(foot.y, spot.y, 0.15f) << l.what;
        EXPECT_NEAR(std::remainder(leg->GetAngle() - deck->GetAngle(), 2 * b2_pi), 0, 0.1f) << l.what << " upright";
    }
    trunk->SetType(b2_dynamicBody);
}

}  // namespace
