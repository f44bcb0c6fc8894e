// The wasps' hive: left alone high above the doll it hovers for 2 s, then its swarm draws its
// idle loop, a figure of eight across or upright or a circle, one loop a second, starting again
// from the loop's start every 2 s; led by a finger it flies there the faster the further it is,
// catches the doll on its way once the finger lifts, and holds him 4 s whatever the finger does.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/QKDirector.h"
#include "items/creatures/HXHive.h"
#include "items/creatures/HXWaspController.h"
#include "items/creatures/HXSpriteParticleSystem.h"
#include "platform/Clock.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

struct HiveRulesTest : ItemsTest {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(100);
    void SetUp() override {
        ItemsTest::SetUp();
        Clock::setShared(clock);
        QKSpriteFrameCache* frames = QKSpriteFrameCache::sharedSpriteFrameCache();
        for (const char* name : {"Wasps1.png", "Wasps2.png", "Wasps3.png"})
            frames->addSpriteFrameName(frames->spriteFrameByName("TestBrick.png"), name);
        addDoll();
        layer->onEnter();
        for (int i = 0; i < 90; ++i) hiveRulesFrame();  // the doll stands
    }
    void TearDown() override {
        layer->onExit();
        ItemsTest::TearDown();
        Clock::setShared(nullptr);
    }
    void hiveRulesFrame() {
        clock->advance(kDt);
        physics->step(kDt, 10, 3);
        tick(1);
    }
};

// The loop's point at t seconds into it, from its start s (points), as the idle swarm draws it.
Point hiveRulesLoop(int style, float t, Point s) {
    const float a = 2 * static_cast<float>(M_PI) * t;
    switch (style) {
        case 0: return t < 1 ? Point(s.x - 50 + 50 * std::cos(a), s.y - 50 * std::sin(a)) : Point(s.x + 50 - 50 * std::cos(a), s.y - 50 * std::sin(a));
        case 1: return t < 1 ? Point(s.x + 50 * std::sin(a), s.y - 50 + 50 * std::cos(a)) : Point(s.x + 50 * std::sin(a), s.y + 50 - 50 * std::cos(a));
        default: return Point(s.x + 75 * std::sin(a), s.y + 50 - 75 * std::cos(a));
    }
}

TEST_F(HiveRulesTest, IdleItHoversTwoSecondsThenDrawsItsLoopAndStartsItAgainEveryTwoSeconds) {
    for (int style : {0, 1, 2}) {
        SCOPED_TRACE(testing::Message() << "loop " << style);
        Ptr<HXHive> hive = make<HXHive>();
        ASSERT_TRUE(hive->init());
        ASSERT_EQ(hive->currentState(), HXHive::kStateIdle);
        hive->setDefaultMovementStyle(style);
        const Point start = hive->wasps()->centerOfGravity();
        ASSERT_GT(start.y - grumbo->body()->GetPosition().y * HXPTMRatio, 100) << "well above the doll";
        // Hovering: the centre stays where it settled.
        for (int i = 0; i < 118; ++i) {
            hiveRulesFrame();
            ASSERT_EQ(hive->wasps()->centerOfGravity(), start) << "frame " << i + 1;
        }
        hiveRulesFrame();
        hiveRulesFrame();
        // From about 2 s: frame k of the loop is k / 60 s into it; the loop starts again after 2 s.
        // A frame either way is allowed at the loop's start and end.
        for (int k = 1; k <= 2 * 121 + 60; ++k) {
            hiveRulesFrame();
            if (k % 15) continue;
            const Point at = hive->wasps()->centerOfGravity();
            float nearest = 1e9f;
            for (int shift = -2; shift <= 2; ++shift)
                for (int loops = 0; loops < 3; ++loops) {
                    const float t = (k + shift - loops * 121) / 60.0f;
                    if (t < 0 || t > 2) continue;
                    const Point want = hiveRulesLoop(style, t, start);
                    nearest = std::min(nearest, std::hypot(at.x - want.x, at.y - want.y));
                }
            EXPECT_LT(nearest, 1.5f) << "frame " << k << " of the loop: at " << at.x << ", " << at.y;
        }
        NSObjectScheduling::unscheduleAllSelectors(hive.get());
    }
}

// One of the three loops, each as likely.
TEST_F(HiveRulesTest, EachIdleSpellDrawsOneOfTheThreeLoopsAsLikelyAsTheOthers) {
    Ptr<HXHive> hive = make<HXHive>();
    ASSERT_TRUE(hive->init());
    int count[3] = {};
    for (int i = 0; i < 600; ++i) {
        hive->resetCurrentMovementStyle();
        const int style = hive->defaultMovementStyle();
        ASSERT_GE(style, 0);
        ASSERT_LE(style, 2);
        ++count[style];
    }
    for (int n : count) EXPECT_NEAR(n, 200, 60);
    NSObjectScheduling::unscheduleAllSelectors(hive.get());
}

TEST_F(HiveRulesTest, AFingerLeadsTheSwarmWhichCatchesTheDollOnceTheFingerLiftsAndHoldsHimFourSeconds) {
    auto controller = make<HXWaspController>();
    ASSERT_TRUE(controller->init());
    HXHive* hive = controller->hive();
    ASSERT_TRUE(hive);
    auto centre = [&] { return hive->wasps()->centerOfGravity(); };
    const Point doll(grumbo->body()->GetPosition().x * HXPTMRatio, grumbo->body()->GetPosition().y * HXPTMRatio);
    // A finger well away from the doll: each frame the swarm covers 350 points a second for each
    // 5 m of the way left.
    const Point finger(60, 250);
    Ptr<QKTouch> t = touchAt(1, finger);
    controller->touchesBegin({t});
    EXPECT_EQ(hive->currentState(), HXHive::kStateFlying);
    for (int i = 0; i < 3; ++i) {
        const Point c = centre();
        hiveRulesFrame();
        const Point step = centre() - c, want = (finger - c) * (kDt * 350 / (5 * HXPTMRatio));
        EXPECT_NEAR(step.x, want.x, 0.02f * std::fabs(want.x) + 0.01f);
        EXPECT_NEAR(step.y, want.y, 0.02f * std::fabs(want.y) + 0.01f);
    }
    for (int i = 0; i < 600 && hive->currentState() == HXHive::kStateFlying; ++i) hiveRulesFrame();
    EXPECT_EQ(hive->currentState(), HXHive::kStateIdle) << "arrived";
    EXPECT_LE(std::hypot(centre().x - finger.x, centre().y - finger.y), 5);
    controller->touchesEnded({t});
    // A finger put on the doll and lifted at once: the swarm flies there and catches him.
    t = touchAt(3, doll);
    controller->touchesBegin({t});
    hiveRulesFrame();
    controller->touchesEnded({t});
    EXPECT_EQ(hive->currentState(), HXHive::kStateCatching);
    EXPECT_EQ(hive->catches(), 0u);
    for (int i = 0; i < 600 && hive->currentState() != HXHive::kStateHolding; ++i) hiveRulesFrame();
    ASSERT_EQ(hive->currentState(), HXHive::kStateHolding);
    EXPECT_EQ(hive->catches(), 1u);
    // Held, a finger neither leads the swarm nor, lifted, ends the hold.
    hiveRulesFrame();
    Ptr<QKTouch> other = touchAt(2, Point(30, 30));
    controller->touchesBegin({other});
    EXPECT_EQ(hive->currentState(), HXHive::kStateHolding);
    EXPECT_NE(hive->hiveTarget(), Point(30, 30));
    controller->touchesEnded({other});
    EXPECT_EQ(hive->currentState(), HXHive::kStateHolding);
    for (int i = 0; i < 60 * 3.8f; ++i) hiveRulesFrame();
    EXPECT_EQ(hive->currentState(), HXHive::kStateHolding);
    for (int i = 0; i < 20; ++i) hiveRulesFrame();
    EXPECT_EQ(hive->currentState(), HXHive::kStateIdle) << "let go 4 s after the catch";
}

}  // namespace
