// The paper shredder by the finger, as the player drags it: the first finger makes the one
// machine where it lands and drags it along; let go it falls, and once it stands a finger on it
// takes it again; a finger more than 3 m from its middle takes nothing and is dropped on its
// first move; while one finger holds it another neither drags it nor lets it go; a cleared
// screen takes it away and the next finger makes a new one. Swung round the finger it whooshes,
// louder and higher the faster it swings; flung at the doll fast it hits him, once in half a
// second.
#include <gtest/gtest.h>

#include <cmath>

#include "audio/HXAudioPlayer.h"
#include "audio/JQSource.h"

#include "items/traps/HXShrederController.h"
#include "tests/items/TrapsRulesTestSupport.h"

namespace {

struct ShredderTouchRulesTest : TrapsChosenControllerTest<HXShrederController> {
    HXShrederController* shredderHand = nullptr;
    int nextFinger = 1;
    void SetUp() override {
        TrapsStageTest::SetUp();
        if (HasFatalFailure()) return;
        shredderHand = choose("Shreder");
        ASSERT_TRUE(shredderHand);
    }
    HXShreder* machine() const { return shredderHand->currentShreder(); }
    b2Vec2 middle() const { return machine()->objBody()->GetWorldCenter(); }
    bool dragged() const { return machine() && machine()->shredderJoint(); }
    static Point shredderTouchPoints(b2Vec2 m) { return Point(m.x * HXPTMRatio, m.y * HXPTMRatio); }
    Ptr<QKTouch> fingerDown(b2Vec2 at) {
        auto t = touchAt(nextFinger++, shredderTouchPoints(at));
        shredderHand->touchesBegin({t});
        return t;
    }
    void fingerTo(const Ptr<QKTouch>& t, b2Vec2 to) {
        t->moveTo(QKDirector::sharedDirector()->convertToUI(shredderTouchPoints(to)), 0.1);
        shredderHand->touchesMoved({t});
    }
    void fingerUp(const Ptr<QKTouch>& t) { shredderHand->touchesEnded({t}); }
    // The frames with the machine's own update as well (its timers, its swing); how many of
    // them started the sound.
    int machineFrames(int n, const char* sound = "") {
        int heard = 0;
        for (int i = 0; i < n; ++i) {
            physics->step(kDt, 10, 3);
            heard += HXAudioPlayer::sharedPlayer()->singleSoundRecord(sound) != nullptr;
            if (machine()) machine()->update(kDt);
            QKScheduler::sharedScheduler()->tick(kDt);
            tick(1);
        }
        return heard;
    }
    // The finger slid to `to` over half a second, the stage running, and held there a second.
    void dragTo(const Ptr<QKTouch>& t, b2Vec2 from, b2Vec2 to) {
        for (int i = 1; i <= 30; ++i) {
            const float k = i / 30.0f;
            fingerTo(t, from + k * (to - from));
            frames(1);
        }
        frames(60);
    }
    // Let go, until it has come to rest on the floor.
    void letItLand() {
        frames(60);
        for (int i = 0; i < 60 * 6 && machine()->objBody()->GetLinearVelocity().Length() > 0.05f; ++i) frames(1);
        frames(30);
    }
    // The spot of the machine a finger took at `at`, in the machine's own frame, and where that
    // spot is now.
    b2Vec2 spotAt(b2Vec2 at) const { return machine()->objBody()->GetLocalPoint(at); }
    b2Vec2 spotNow(b2Vec2 spot) const { return machine()->objBody()->GetWorldPoint(spot); }
};

TEST_F(ShredderTouchRulesTest, TheFirstFingerMakesItWhereItLandsDragsItAndOnceItStandsAFingerTakesItAgain) {
    ASSERT_EQ(machine(), nullptr) << "no machine before the first finger";
    const b2Vec2 first(12, 8);
    auto a = fingerDown(first);
    ASSERT_NE(machine(), nullptr);
    EXPECT_LT((middle() - first).Length(), HXShrederController::kGrabReach) << "made where the finger landed";
    ASSERT_TRUE(dragged()) << "the finger that made it holds it";
    const b2Vec2 firstSpot = spotAt(first);
    const b2Vec2 there(22, 9);
    dragTo(a, first, there);
    EXPECT_LT((spotNow(firstSpot) - there).Length(), 0.3f) << "it follows the finger";

    fingerUp(a);
    EXPECT_FALSE(dragged()) << "let go";
    letItLand();
    const b2Vec2 standing = middle();
    EXPECT_LT(standing.y, there.y - 1) << "let go, it falls to the floor";
    EXPECT_NEAR(standing.x, there.x, 2.0f);

    // Standing on the floor, a finger on it takes it and lifts it up and to the left.
    const HXShreder* one = machine();
    const b2Vec2 on = standing + b2Vec2(1, 0.5f);
    auto b = fingerDown(on);
    ASSERT_TRUE(dragged()) << "a finger on the standing machine takes it";
    EXPECT_EQ(machine(), one) << "still the one machine";
    const b2Vec2 spot = spotAt(on), lifted(8, 10);
    dragTo(b, on, lifted);
    EXPECT_LT((spotNow(spot) - lifted).Length(), 0.3f) << "dragged to the finger, leftwards and up";
    fingerUp(b);
    EXPECT_FALSE(dragged());
}

// A finger within 3 m of the machine's middle takes it, one farther off does not; the one that
// does not is dropped on its first move, so the next finger is heard.
TEST_F(ShredderTouchRulesTest, OnlyAFingerWithinThreeMetresOfItsMiddleTakesIt) {
    auto a = fingerDown(b2Vec2(14, 8));
    fingerUp(a);
    struct Case {
        b2Vec2 offset;
        bool takes;
    };
    for (const Case& c : {Case{b2Vec2(2.7f, 0), true}, Case{b2Vec2(-3.3f, 0), false}, Case{b2Vec2(0, 2.7f), true},
                          Case{b2Vec2(0, 3.3f), false}}) {
        SCOPED_TRACE(testing::Message() << "finger at " << c.offset.x << ", " << c.offset.y << " m from the middle");
        letItLand();
        const b2Vec2 rest = middle(), at = rest + c.offset, spot = spotAt(at);
        auto t = fingerDown(at);
        EXPECT_EQ(dragged(), c.takes);
        fingerTo(t, at + b2Vec2(0, 3));
        frames(40);
        if (c.takes) {
            EXPECT_LT((spotNow(spot) - (at + b2Vec2(0, 3))).Length(), 0.3f) << "taken, it rises with the finger";
        } else {
            EXPECT_NEAR(middle().y, rest.y, 0.1f) << "not taken, it stays where it stands";
            // Dropped on that move: a finger on the machine is heard now.
            auto on = fingerDown(middle());
            EXPECT_TRUE(dragged()) << "the far finger was let go on its first move";
            t = on;
        }
        fingerUp(t);
        EXPECT_FALSE(dragged());
    }
}

// While one finger holds it, a second one lands on it, moves and lifts: the machine stays with
// the first finger and held by it.
TEST_F(ShredderTouchRulesTest, WhileOneFingerHoldsItAnotherNeitherDragsItNorLetsItGo) {
    const b2Vec2 held(12, 9);
    auto a = fingerDown(held);
    ASSERT_TRUE(dragged());
    const b2Vec2 spot = spotAt(held);
    frames(30);
    auto b = fingerDown(middle());
    dragTo(b, middle(), b2Vec2(24, 5));
    EXPECT_LT((spotNow(spot) - held).Length(), 0.3f) << "the second finger drags nothing";
    fingerUp(b);
    EXPECT_TRUE(dragged()) << "lifting the second finger does not let it go";
    frames(30);
    EXPECT_LT((spotNow(spot) - held).Length(), 0.3f) << "still held where the first finger is";
    fingerUp(a);
    EXPECT_FALSE(dragged());
}

// A cleared screen takes the machine away; the next finger makes a new one where it lands.
TEST_F(ShredderTouchRulesTest, ClearingTheScreenTakesItAwayAndTheNextFingerMakesANewOne) {
    auto a = fingerDown(b2Vec2(10, 8));
    const Ptr<HXShreder> old = machine();
    ASSERT_TRUE(old);
    shredderHand->gameDidResetObjects();
    EXPECT_EQ(machine(), nullptr);
    fingerUp(a);
    const b2Vec2 next(24, 8);
    auto b = fingerDown(next);
    ASSERT_NE(machine(), nullptr);
    EXPECT_NE(machine(), old.get()) << "a new machine";
    EXPECT_LT((middle() - next).Length(), HXShrederController::kGrabReach);
    EXPECT_TRUE(dragged()) << "and the finger holds it";
    fingerUp(b);
}

// Held at its middle and spinning at w rad/s about the finger, it whooshes when the whole part
// of |w| is above 5: volume 0.5 k + 0.5 and pitch 1.3 to the k, with k = (m - 20) / 15 kept
// within -1 and 1, not again for 2 pi / m s (at most half a second). Let go, it never whooshes.
TEST_F(ShredderTouchRulesTest, SwungRoundTheFingerItWhooshesLouderAndHigherTheFasterItSwings) {
    auto a = fingerDown(b2Vec2(14, 8));
    fingerUp(a);
    letItLand();
    HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer();
    ASSERT_TRUE(audio);
    constexpr const char* whoosh = "mace_whoosh.wav";
    struct Case {
        float spin;  // rad/s, clockwise negative
        bool held, sounds;
        float volume, pitch, window;
    };
    const float slowK = (6 - 20) / 15.0f;
    const Case cases[] = {
        {5.9f, true, false, 0, 0, 0},
        {-6.5f, true, true, 0.5f * slowK + 0.5f, std::pow(1.3f, slowK), 0.5f},
        {20.5f, true, true, 0.5f, 1, 2 * b2_pi / 20},
        {-40.9f, true, true, 1, 1.3f, 2 * b2_pi / 40},
        {30, false, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.spin << " rad/s, " << (c.held ? "held" : "let go"));
        audio->update(1);  // every window of before closed
        ASSERT_FALSE(audio->windowForSound(whoosh));
        Ptr<QKTouch> t = c.held ? fingerDown(middle()) : nullptr;
        ASSERT_EQ(dragged(), c.held);
        b2Body* body = machine()->objBody();
        body->SetLinearVelocity(b2Vec2(0, 0));
        body->SetAngularVelocity(c.spin);
        machine()->update(kDt);
        HXSoundObject* played = audio->windowForSound(whoosh);
        EXPECT_EQ(played != nullptr, c.sounds);
        if (played && c.sounds) {
            EXPECT_NEAR(played->duration(), c.window, 1e-3f) << "its window";
            ASSERT_TRUE(played->source());
            EXPECT_NEAR(played->source()->gain(), c.volume, 1e-3f);
            EXPECT_NEAR(played->source()->pitch(), c.pitch, 1e-3f);
        }
        body->SetAngularVelocity(0);
        if (t) fingerUp(t);
        letItLand();
    }
}

// Flung at the standing doll faster than 50 m/s it hits him: its sound and 1 of harm, and not
// again within half a second; at 40 m/s it is no hit.
TEST_F(ShredderTouchRulesTest, FlungAtTheDollFastItHitsHimOnceInHalfASecond) {
    auto a = fingerDown(b2Vec2(6, 12));
    fingerUp(a);
    machineFrames(40);
    HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer();
    constexpr const char* hit = "shredder_hit.wav";
    for (float speed : {40.0f, 60.0f}) {
        SCOPED_TRACE(speed);
        grumbo->resetPositionAtPoint(b2Vec2(20, 8));
        for (int i = 0; i < 30; ++i) grumbo->updateGrumbo(kDt);
        audio->update(1);
        const float health0 = grumbo->health();
        b2Body* body = machine()->objBody();
        const b2Vec2 at = grumbo->body()->GetPosition() - b2Vec2(6, 0);
        body->SetTransform(at - (body->GetWorldCenter() - body->GetPosition()), 0);
        body->SetAngularVelocity(0);
        body->SetLinearVelocity(b2Vec2(speed, 0));
        body->SetGravityScale(0);
        const int heard = machineFrames(12, hit);
        body->SetGravityScale(1);
        const bool fast = speed > HXShreder::kHitSpeed;
        EXPECT_NEAR(health0 - grumbo->health(), fast ? HXShreder::kDamage : 0, 1e-3f) << "one hit's harm, or none";
        EXPECT_EQ(heard > 0, fast) << "the hit's sound";
        machineFrames(60);
    }
}

}  // namespace
