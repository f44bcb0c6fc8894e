// Soap bubbles: the emitter's rates and the pool of at most 30 bubbles that rise off the
// screen, come back, are reused, and are let go (sprites and all) 3 s after all are back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/HXBatchNodeCache.h"
#include "engine/HXWorldGlobals.h"
#include "damage/HXGrumboBubbleEffect.h"
#include "damage/HXShampooBubble.h"
#include "damage/HXShampooBubblesCache.h"
#include "engine/QKSprite.h"
#include "tests/character/CharacterTestSupport.h"

namespace {
struct BubblesTest : CharacterTest {
    HXShampooBubblesCache* pool = nullptr;
    void SetUp() override {
        HXShampooBubblesCache::purgeSharedCache();
        CharacterTest::SetUp();
        if (HasFatalFailure()) return;
        pool = HXShampooBubblesCache::sharedCache();
    }
    void TearDown() override {
        HXShampooBubblesCache::purgeSharedCache();
        CharacterTest::TearDown();
    }
    void tick(int n) {
        for (int i = 0; i < n; ++i) scheduler->tick(kDt);
    }
    // Frames until every rising bubble is off the top (a bubble climbs 1.5 points a frame).
    void riseOff() { tick(static_cast<int>((HXWorldSize.y + 4) * HXPTMRatio / (HXPTMRatio * 0.1f)) + 10); }
};
}  // namespace

TEST_F(BubblesTest, ThePoolMakesThirtyAtMostReusesReturnedOnesAndLetsThemGoAfterThreeSeconds) {
    std::vector<WeakPtr<HXShampooBubble>> made;
    for (int i = 0; i < 30; ++i) {
        HXShampooBubble* b = pool->setBubbleAtPosition(Point(100, 50));
        ASSERT_TRUE(b);
        made.emplace_back(b);
        EXPECT_GE(b->initialScale(), 0.5f);
        EXPECT_LT(b->initialScale(), 1.0f);
        ASSERT_TRUE(b->sprite());
        EXPECT_TRUE(b->sprite()->parent()) << "the bubble's sprite is on the stage";
    }
    EXPECT_EQ(pool->setBubbleAtPosition(Point(100, 50)), nullptr) << "30 rising: no more";

    // They wobble as they rise and park above the screen.
    QKSprite* first = made[0]->sprite();
    tick(30);
    EXPECT_GT(first->position().y, 50 + 30 * HXPTMRatio * 0.1f - 1);
    EXPECT_NE(first->position().x, 100.0f);
    riseOff();
    EXPECT_EQ(pool->pooledCount(), 30u);
    EXPECT_FALSE(made[0]->isRising());
    EXPECT_GT(first->position().y, HXPTMRatio * (HXWorldSize.y + 3));

    // Reused before the clearing: the first one back comes out again.
    HXShampooBubble* again = pool->setBubbleAtPosition(Point(200, 60));
    EXPECT_EQ(again, made[0].get());
    EXPECT_TRUE(again->isRising());
    EXPECT_EQ(again->sprite()->position().y, 60.0f);
    EXPECT_EQ(pool->pooledCount(), 29u);

    // The clearing 3 s after all 30 came back lets the pooled ones go, and their sprites
    // leave the stage with them; the rising one stays.
    Ptr<QKSprite> parkedSprite(made[5]->sprite());
    tick(static_cast<int>(3.0f / kDt) + 5);
    EXPECT_EQ(pool->bubblesCreated(), 0);
    EXPECT_EQ(pool->pooledCount(), 0u);
    EXPECT_FALSE(made[5]) << "a released bubble is gone";
    EXPECT_EQ(parkedSprite->parent(), nullptr) << "and its sprite with it";
    EXPECT_TRUE(made[0]) << "the rising bubble lives on";

    // Fresh bubbles again after the clearing.
    HXShampooBubble* fresh = pool->setBubbleAtPosition(Point(100, 50));
    ASSERT_TRUE(fresh);
    EXPECT_EQ(pool->bubblesCreated(), 1);
}

TEST_F(BubblesTest, ABubbleWobblesToOneSideAndBackTurningEveryFourTenthsOfASecond) {
    HXShampooBubble* b = pool->setBubbleAtPosition(Point(100, 50));
    ASSERT_TRUE(b);
    const float step = HXPTMRatio * 0.05f;  // sideways a frame
    float farthest = 0;
    for (int frame = 0; frame < 48; ++frame) {
        tick(1);
        farthest = std::max(farthest, std::fabs(b->sprite()->position().x - 100));
    }
    EXPECT_NEAR(farthest, 24 * step, 2 * step) << "0.4 s to one side";
    EXPECT_NEAR(b->sprite()->position().x, 100, 2 * step) << "and 0.4 s back";
}

TEST_F(BubblesTest, TheEmitterBubblesEveryHalfSecondOrFasterForASecondAfterAFastCall) {
    HXGrumboBubbleEffect* effect = grumbo->bubbleEffect();
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->attachedBody(), grumbo->body());
    effect->setFastSpeed();
    EXPECT_EQ(effect->bubbleDelay(), 0.5f) << "no fast phase while inactive";

    effect->refreshBubbleEffect();
    effect->refreshBubbleEffect();  // scheduled once
    EXPECT_TRUE(effect->isActive());
    EXPECT_EQ(effect->bubblesLeft(), 100);
    tick(180);
    EXPECT_GE(effect->bubblesAdded(), 5u);
    EXPECT_LE(effect->bubblesAdded(), 6u) << "a bubble every 0.5 s; twice as many with a second schedule";

    effect->setFastSpeed();
    const unsigned slow = effect->bubblesAdded();
    tick(62);
    EXPECT_GE(effect->bubblesAdded(), slow + 8) << "a bubble every 0.1 s (7 frames)";
    EXPECT_EQ(effect->bubbleDelay(), 0.5f) << "the fast phase ends after 1 s";
    const unsigned before = effect->bubblesAdded();
    tick(60);
    EXPECT_LE(effect->bubblesAdded(), before + 2);

    effect->stopEffect();
    EXPECT_FALSE(effect->isActive());
    tick(120);
    EXPECT_LE(effect->bubblesAdded(), before + 2) << "stopped";

    effect->setAttachedBody(nullptr);
    effect->addBubble();  // nothing without a body
    EXPECT_LE(effect->bubblesAdded(), before + 2);
}
