// The vise's crank by the finger at its rules' edges: clockwise closes the jaws and the other way
// opens them, the crank's sound runs while the finger turns and stops 0.1 s after it rests or at
// once when it lifts, a finger put down away from the crank or a second finger turns nothing;
// the burst flings the six bones out evenly round the circle, the last one too; and with the big
// head on the head turns pink and is squeezed from its wider mark.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "audio/JQLoopedSoundsPlayerPad.h"
#include "engine/HXWorldGlobals.h"
#include "items/traps/HXBonesVise.h"
#include "items/traps/HXViseController.h"
#include "items/traps/HXViseHandler.h"
#include "tests/items/TrapsRulesTestSupport.h"

namespace {

constexpr const char* kViseRulesCrankSound = "vise_move.wav";

struct ViseRulesTest : TrapsChosenControllerTest<HXViseController> {
    HXViseController* vise = nullptr;
    void SetUp() override {
        TrapsStageTest::SetUp();
        if (HasFatalFailure()) return;
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Nuclear.plist", "Nuclear.png");
        vise = choose("Vise");
        ASSERT_TRUE(vise);
        frames(70);  // the crank has risen to its place
    }
    // A point `radius` metres from the crank's handle, `degrees` clockwise from straight above it.
    Point aroundCrank(float degrees, float radius) {
        const Point r = vise->handler()->rotatorWorldPosition();
        const float a = degrees * b2_pi / 180, P = HXPTMRatio;
        return Point(r.x + radius * P * std::sin(a), r.y + radius * P * std::cos(a));
    }
    void moveTo(const Ptr<QKTouch>& t, Point p) {
        t->moveTo(QKDirector::sharedDirector()->convertToUI(p), 0.1);
        vise->touchesMoved({t});
    }
    bool crankSounds() { return vise->loopedSoundsPad() && vise->loopedSoundsPad()->isPlayingSound(kViseRulesCrankSound); }
};

TEST_F(ViseRulesTest, TurnedClockwiseTheCrankClosesTheJawsAndTheOtherWayOpensThemWhileItsSoundRuns) {
    const float rest = vise->gap();
    auto t = touchAt(1, aroundCrank(10, 2));
    vise->touchesBegin({t});
    EXPECT_FALSE(crankSounds()) << "not before it turns";
    const float turned0 = vise->handler()->rotator()->rotation();
    for (float a = 15; a <= 80; a += 5) moveTo(t, aroundCrank(a, 2));
    EXPECT_NEAR(rest - vise->gap(), 2 * 70 * 0.003f, 3e-3f) << "each jaw 3 mm a degree, inward";
    EXPECT_NEAR(vise->handler()->rotator()->rotation() - turned0, 70, 0.5f) << "the crank turns with the finger";
    EXPECT_TRUE(crankSounds());
    // Held still: the sound lasts 0.1 s past the last turn, then stops.
    frames(4);
    EXPECT_TRUE(crankSounds());
    frames(4);
    EXPECT_FALSE(crankSounds());
    // Back the other way: the jaws open as much again, the sound comes back.
    const float closed = vise->gap();
    for (float a = 75; a >= 40; a -= 5) moveTo(t, aroundCrank(a, 2));
    EXPECT_NEAR(vise->gap() - closed, 2 * 40 * 0.003f, 3e-3f);
    EXPECT_TRUE(crankSounds());
    // Lifted: the sound stops at once.
    vise->touchesEnded({t});
    EXPECT_FALSE(crankSounds());
}

TEST_F(ViseRulesTest, AFingerAwayFromTheCrankOrASecondFingerTurnsNothing) {
    const float rest = vise->gap();
    // Put down 6 m from the handle (it reaches 5 m): going round does nothing.
    auto far = touchAt(1, aroundCrank(10, 6));
    vise->touchesBegin({far});
    for (float a = 15; a <= 60; a += 5) moveTo(far, aroundCrank(a, 6));
    EXPECT_FLOAT_EQ(vise->gap(), rest);
    EXPECT_FALSE(crankSounds());
    vise->touchesEnded({far});
    // One finger holds the crank; a second one near it neither turns it nor stops its sound.
    auto first = touchAt(2, aroundCrank(10, 2));
    vise->touchesBegin({first});
    moveTo(first, aroundCrank(20, 2));
    const float held = vise->gap();
    ASSERT_LT(held, rest);
    auto second = touchAt(3, aroundCrank(30, 1.5f));
    vise->touchesBegin({second});
    for (float a = 35; a <= 80; a += 5) moveTo(second, aroundCrank(a, 1.5f));
    EXPECT_FLOAT_EQ(vise->gap(), held);
    vise->touchesEnded({second});
    EXPECT_TRUE(crankSounds()) << "the first finger still turns it";
    moveTo(first, aroundCrank(30, 2));
    EXPECT_NEAR(held - vise->gap(), 2 * 10 * 0.003f, 3e-3f) << "the first finger still turns it";
    vise->touchesEnded({first});
}

TEST_F(ViseRulesTest, TheBurstFlingsTheSixBonesOutEvenlyRoundTheCircle) {
    float degrees = (vise->gap() - 2.2f) / 2 / 0.003f;
    while (degrees > 1e-4f) {
        const float d = std::min(degrees, 60.0f);
        vise->turnCrank(d);
        degrees -= d;
    }
    ASSERT_TRUE(vise->isGrumboExploded());
    ASSERT_EQ(vise->bones().size(), 6u);
    // Bone k flies at k x 60 degrees, turned aside by at most atan(50 / 100).
    for (size_t k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        const b2Vec2 v = vise->bones()[k]->objBody()->GetLinearVelocity();
        const float want = static_cast<float>(k) * b2_pi / 3;
        const float cosine = b2Dot(v, b2Vec2(std::cos(want), std::sin(want))) / v.Length();
        EXPECT_GT(cosine, std::cos(std::atan(0.5f)) - 1e-3f);
        EXPECT_NE(vise->bones()[k]->objBody()->GetAngularVelocity(), 0) << "spun";
    }
}

TEST_F(ViseRulesTest, WithTheBigHeadOnTheHeadIsPinkAndSqueezedOnlyFromItsWiderMark) {
    // The head's squeeze mark: 3.08125 m, 4.31375 m while the big head is on (its width / 1.4).
    struct Row {
        bool bigHead;
        float gap, squeeze;
    } rows[] = {{false, 4.0f, 1.0f},          {true, 4.0f, 4.0f / 4.31375f},
                {false, 2.5f, 2.5f / 3.08125f}, {true, 2.5f, 2.5f / 4.31375f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.bigHead ? "big head" : "plain head");
        SCOPED_TRACE(row.gap);
        grumbo->setIsBigHeadActive(row.bigHead);
        for (int turn = 0; turn < 400 && std::fabs(vise->gap() - row.gap) > 1e-4f; ++turn)
            vise->turnCrank(std::clamp((vise->gap() - row.gap) / 2 / HXViseController::kShiftPerDegree, -60.0f, 60.0f));
        ASSERT_NEAR(vise->gap(), row.gap, 1e-3f);
        ASSERT_FALSE(vise->isGrumboExploded());
        vise->headTestNode()->setColor(qkColor3B{255, 255, 255});
        frames(1);
        QKSprite* head = vise->headTestNode();
        EXPECT_NEAR(head->scaleX(), row.squeeze, 1e-3f);
        const qkColor3B shade = head->color();
        EXPECT_EQ(shade.r, 255);
        EXPECT_EQ(shade.g, row.bigHead ? 204 : 255) << "pink with the big head";
        EXPECT_EQ(shade.b, row.bigHead ? 204 : 255);
    }
    grumbo->setIsBigHeadActive(false);
}

}  // namespace
