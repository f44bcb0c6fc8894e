// The big-head power-up on the play field: the wasp flies in from the side away from the head,
// lands and stings; the head swells at the bite and the power-up takes effect 0.2 s later; a
// suspension shrinks the head and the end of it swells it again without a wasp.
#include <gtest/gtest.h>

#include "core/HXGameScene.h"
#include "core/HXGlobalStatistic.h"
#include "economy/progression/HXPowerUpBigHead.h"
#include "engine/QKDirector.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

struct Listener : Object, HXPowerUpDelegate {
    int activations = 0;
    void powerUpDidActivated() override { ++activations; }
};

struct BigHeadBiteTest : CatalogueDollTest {
    Ptr<HXPowerUpBigHead> bigHead;
    Ptr<Listener> listener = make<Listener>();
    void SetUp() override {
        setUpWithSheet("Wasps");
        if (HasFatalFailure()) return;
        HXGlobalStatistic::sharedStatistic()->setGrumbo(grumbo.get());
        bigHead = make<HXPowerUpBigHead>();
        bigHead->init();
        bigHead->setDelegate(listener.get());
    }
    void TearDown() override {
        if (bigHead) bigHead->deactivate();
        bigHead = nullptr;
        HXGlobalStatistic::sharedStatistic()->setGrumbo(nullptr);
        CatalogueDollTest::TearDown();
    }
    // Frames until the wasp is in the state (at most 5 s); how many, or -1.
    int framesUntilWasp(int state) {
        for (int i = 1; i <= 300; ++i) {
            sceneFrame();
            if (bigHead->wasp() && bigHead->wasp()->currentState() == state) return i;
        }
        return -1;
    }
    // The doll moved, its sprites put on its bodies as the scene does each frame.
    void moveDoll(b2Vec2 to) {
        grumbo->setNewPosition(to);
        HXGameScene::updateBodiesOfWorld(HXWorld, kDt);
    }
    int framesUntil(const std::function<bool()>& done) {
        for (int i = 1; i <= 300; ++i) {
            sceneFrame();
            if (done()) return i;
        }
        return -1;
    }
};

TEST_F(BigHeadBiteTest, TheHeadSwellsAtTheBiteAndThePowerUpTakesEffectSixTenthsAfterTheLanding) {
    moveDoll(b2Vec2(5, 4));  // the head left of the centre
    bigHead->activate();
    ASSERT_TRUE(bigHead->wasp()) << "a wasp on the play field";
    EXPECT_FLOAT_EQ(bigHead->waspStart().x, QKDirector::sharedDirector()->winSize().width) << "from the right edge";
    EXPECT_TRUE(bigHead->holdsIdle());
    ASSERT_GT(framesUntilWasp(HXWasp::kStateAtHead), 0) << "it lands on the head";
    EXPECT_FALSE(grumbo->isBigHeadActive());
    EXPECT_EQ(listener->activations, 0) << "no effect before the sting";
    const int bite = framesUntil([&] { return grumbo->isBigHeadActive(); });
    EXPECT_NEAR(bite, 24, 2) << "bitten 0.4 s after landing";
    EXPECT_EQ(listener->activations, 0);
    const int effect = framesUntil([&] { return listener->activations > 0; });
    EXPECT_NEAR(bite + effect, 36, 2) << "in effect 0.6 s after landing";
    EXPECT_EQ(bigHead->wasp() ? bigHead->wasp()->currentState() : HXWasp::kStateAway, HXWasp::kStateAway) << "the wasp leaves";
    ASSERT_GT(framesUntil([&] { return !bigHead->wasp(); }), 0) << "and is gone";
    EXPECT_FALSE(bigHead->holdsIdle()) << "the Idle flag falls with the wasp";
    EXPECT_TRUE(grumbo->isBigHeadActive()) << "the head stays big";

    // A mini-game suspends the power-up: the head shrinks; after it, it swells without a wasp.
    bigHead->suspend();
    EXPECT_FALSE(grumbo->isBigHeadActive());
    bigHead->unsuspend();
    EXPECT_TRUE(grumbo->isBigHeadActive());
    EXPECT_EQ(bigHead->wasp(), nullptr);
    for (int i = 0; i < 30; ++i) sceneFrame();
    EXPECT_EQ(listener->activations, 1) << "the manager is not told again";
    bigHead->deactivate();
    EXPECT_FALSE(grumbo->isBigHeadActive());
}

TEST_F(BigHeadBiteTest, WithTheHeadRightOfTheCentreTheWaspComesFromTheLeftEdge) {
    const float winWidth = QKDirector::sharedDirector()->winSize().width;
    moveDoll(b2Vec2(0.8f * winWidth / HXPTMRatio, 4));
    bigHead->activate();
    ASSERT_TRUE(bigHead->wasp());
    EXPECT_FLOAT_EQ(bigHead->waspStart().x, 0);
    EXPECT_GT(framesUntilWasp(HXWasp::kStateAtHead), 0);
}

}  // namespace
