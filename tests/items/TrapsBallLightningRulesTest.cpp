// The ball lightning's rules at their edges: a seventh touch lets the oldest ball go first; a
// ball that drifts near any of the four edges turns back toward the middle; one that never
// meets the doll lives 2000 of its calls (20 of its seconds), pays nothing and goes; one that
// meets him goes 0.3 of its seconds after the hit, the shock look left on him.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/HXGlobalStatistic.h"
#include "damage/HXElectroShockEffect.h"
#include "engine/HXWorldGlobals.h"
#include "items/traps/HXNewLightningBall.h"
#include "items/traps/HXNewLightningBallController.h"
#include "tests/items/SelectedControllerTestSupport.h"

namespace {

struct BallLightningRulesTest : SelectedControllerTest {
    void SetUp() override {
        SelectedControllerTest::SetUp();
        if (HasFatalFailure()) return;
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("ElectricTraps.plist", "ElectricTraps.png");
    }
    std::vector<Ptr<HXNewLightningBall>> balls() { return registry()->getObjectsKindOf<HXNewLightningBall>(); }
    Ptr<HXNewLightningBall> ballAt(b2Vec2 at) {
        auto ball = make<HXNewLightningBall>();
        if (!ball->initAtPosition(at)) return nullptr;
        registry()->addNewObject(ball.get());
        return ball;
    }
};

TEST_F(BallLightningRulesTest, ASeventhTouchLetsTheOldestBallGoFirst) {
    auto* c = select<HXNewLightningBallController>("Fireball");
    ASSERT_TRUE(c);
    const float P = HXPTMRatio;
    std::vector<HXNewLightningBall*> made;
    for (int k = 0; k < 7; ++k) {
        c->touchesBegin({touchAt(k + 1, Point((4 + 3 * k) * P, 12 * P))});
        made.push_back(balls().back().get());
        EXPECT_EQ(balls().size(), std::min<size_t>(k + 1, 6u)) << k;
    }
    const auto left = balls();
    ASSERT_EQ(left.size(), 6u);
    for (const auto& b : left) EXPECT_NE(b.get(), made.front()) << "the oldest went";
    EXPECT_NEAR(left.back()->position().x, 4 + 3 * 6, 0.1f) << "the newest where the seventh finger was";
}

TEST_F(BallLightningRulesTest, ABallNearAnyEdgeTurnsBackTowardTheMiddle) {
    const float W = HXWorldSize.x, H = HXWorldSize.y;
    // Each start within a metre of an edge.
    const b2Vec2 starts[] = {{1, H / 2}, {W - 1, H / 2}, {W - 3, 1}, {W - 3, H - 1}};
    for (const b2Vec2& start : starts) {
        // A new ball heads off at random: several from each place, each turned in.
        for (int k = 0; k < 6; ++k) {
            SCOPED_TRACE(testing::Message() << start.x << ", " << start.y << " ball " << k);
            Ptr<HXNewLightningBall> ball = ballAt(start);
            ASSERT_TRUE(ball);
            frames(24);
            const b2Vec2 moved = ball->position() - start;
            const b2Vec2 inward = b2Vec2(W / 2, H / 2) - start;
            ASSERT_GT(moved.Length(), 0.3f);
            // Toward the middle, give or take the 45 degrees of its wandering.
            EXPECT_GT(b2Dot(moved, inward) / inward.Length() / moved.Length(), 0.65f) << "in toward the middle";
            registry()->removeObjectAnimated(ball.get(), false);
        }
    }
}

TEST_F(BallLightningRulesTest, ABallThatMeetsNobodyLivesTwentyOfItsSecondsAndPaysNothing) {
    const long bucks = HXGlobalStatistic::sharedStatistic()->money();
    Ptr<HXNewLightningBall> ball = ballAt(b2Vec2(16, 11));
    ASSERT_TRUE(ball);
    // A hundredth of its seconds a call, a call a tick.
    frames(1995);
    EXPECT_FALSE(ball->needToDestroy());
    EXPECT_EQ(balls().size(), 1u);
    frames(40);
    EXPECT_TRUE(ball->ballDestroyed());
    EXPECT_TRUE(balls().empty());
    EXPECT_EQ(ball->hits(), 0u);
    EXPECT_EQ(HXGlobalStatistic::sharedStatistic()->money(), bucks);
}

TEST_F(BallLightningRulesTest, ABallThatMeetsTheDollGoesThreeTenthsOfItsSecondsLaterLeavingHimShocked) {
    addDoll();
    ASSERT_TRUE(grumbo);
    Ptr<HXNewLightningBall> ball = ballAt(grumbo->body()->GetWorldCenter() + b2Vec2(0, 0.2f));
    ASSERT_TRUE(ball);
    int hitAt = -1;
    for (int i = 0; i < 10 && hitAt < 0; ++i) {
        frames(1);
        if (ball->contactWithGrumbo()) hitAt = i;
    }
    ASSERT_GE(hitAt, 0);
    ASSERT_TRUE(grumbo->electroShock());
    EXPECT_GT(grumbo->electroShock()->onCount(), 0u) << "the shock look on him";
    frames(28);
    EXPECT_EQ(balls().size(), 1u) << "still vanishing";
    frames(5);
    EXPECT_TRUE(balls().empty());
    EXPECT_EQ(ball->hits(), 1u);
}

}  // namespace
