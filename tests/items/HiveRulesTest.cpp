// The wasps' hive left alone high above the doll: it hovers for 2 s, then its swarm draws its
// idle loop, a figure of eight across or upright or a circle, one loop a second, starting again
// from the loop's start every 2 s.
#include <gtest/gtest.h>

#include <cmath>

#include "items/creatures/HXHive.h"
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

}  // namespace
