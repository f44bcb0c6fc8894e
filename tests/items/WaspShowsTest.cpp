// A wasp's body and flights as the player watches them, read from the frames: its body and wings
// hang as built and the wings beat; sent by an owner it flies to the head at its speed, perches,
// bites 0.4 s later and flies off the screen; on its own it stings the doll at attack speed, holds
// on two seconds and wanders off slowly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/QKDirector.h"
#include "engine/QKSpriteFrameCache.h"
#include "items/creatures/HXWasp.h"
#include "items/creatures/HXWaspBiteProtocol.h"
#include "tests/items/CreatureShowsSupport.h"
#include "tests/items/WaspTestSupport.h"

namespace {

// The owner of a wasp sent at the head: the frame of each thing it was told.
struct WaspShowsOwner : Object, HXWaspBiteProtocol {
    int frame = 0, landed = -1, bitten = -1, left = -1;
    void waspDidLandOnGrumbo() override { landed = frame; }
    void waspDidBiteGrumbo() override { bitten = frame; }
    void waspWillRemove(HXWasp*) override { left = frame; }
};

struct WaspShowsTest : WaspFieldTest {
    float scale = 1;
    CreatureShowsSampler rec;

    void SetUp() override {
        WaspFieldTest::SetUp();
        if (HasFatalFailure()) return;
        scale = QKDirector::sharedDirector()->contentScaleFactor();
    }
    void waspAt(Point at) {
        wasp = make<HXWasp>();
        ASSERT_TRUE(wasp->initWithBathNodePosition(nullptr, at));
        layer->addChild(wasp.get());  // as its swarm holds it
        wasp->setTimeToSting(100);
        QKNode* node = wasp->waspNode();
        rec.watch("x", [node] { return node->position().x; });
        rec.watch("y", [node] { return node->position().y; });
    }
    // A frame of the game (the wasp's update is scheduled).
    void frame() {
        runScene(kDt);
        rec.sample();
    }
    // The wasp's speed in points a second over the frames [from, to): the middle one of the
    // frames it moved in.
    float speed(int from, int to) const {
        const std::vector<float>& x = rec.series("x");
        const std::vector<float>& y = rec.series("y");
        std::vector<float> steps;
        for (int f = from + 1; f < to; ++f)
            if (const float d = std::hypot(x[f] - x[f - 1], y[f] - y[f - 1]); d > 1e-3f) steps.push_back(d);
        if (steps.empty()) return 0;
        std::nth_element(steps.begin(), steps.begin() + steps.size() / 2, steps.end());
        return steps[steps.size() / 2] / kDt;
    }
};

TEST_F(WaspShowsTest, ItsBodyAndWingsHangAsBuiltAndTheWingsBeatInTwoHundredths) {
    ASSERT_NO_FATAL_FAILURE(waspAt(Point(100, 100)));
    QKNode* node = wasp->waspNode();
    EXPECT_EQ(node->parent(), layer.get());
    EXPECT_EQ(node->zOrder(), 1000);
    QKSprite* body = wasp->waspSprite();
    QKNode* drift = body->parent();
    ASSERT_TRUE(drift);
    EXPECT_EQ(drift->parent(), node);
    EXPECT_NEAR(drift->position().x, 0, 1e-4f);
    EXPECT_NEAR(drift->position().y, 2 * scale, 1e-4f);
    EXPECT_FLOAT_EQ(drift->rotation(), 315);
    EXPECT_EQ(body->zOrder(), 2);
    EXPECT_NEAR(body->anchorPoint().x, 0.9f, 1e-4f);
    EXPECT_NEAR(body->anchorPoint().y, 0.25f, 1e-4f);
    EXPECT_TRUE(showsFrame(body, "Wasps3.png"));
    ASSERT_EQ(body->children().size(), 2u);
    const Size b = body->contentSize();
    const char* const frames[] = {"Wasps2.png", "Wasps1.png"};
    std::vector<QKSprite*> wings;
    for (int i = 0; i < 2; ++i) {
        auto* wing = dynamic_cast<QKSprite*>(body->children()[static_cast<size_t>(i)].get());
        ASSERT_TRUE(wing);
        wings.push_back(wing);
        EXPECT_TRUE(showsFrame(wing, frames[i])) << i;
        EXPECT_NEAR(wing->position().x, 0.9f * b.width, 1e-3f) << i;
        EXPECT_NEAR(wing->position().y, 0.8f * b.height, 1e-3f) << i;
        EXPECT_NEAR(wing->anchorPoint().x, 0.2f, 1e-4f) << i;
        EXPECT_NEAR(wing->anchorPoint().y, 1.0f, 1e-4f) << i;
    }
    // The wings beat 30 degrees each way in two hundredths of a second: a beat is over in a frame,
    // so a frame sees each wing back where it was or on the way, never past 30.
    rec.watch("wing1", [w = wings[0]] { return w->rotation(); });
    rec.watch("wing2", [w = wings[1]] { return w->rotation(); });
    for (int i = 0; i < 30; ++i) frame();
    float low1 = 1e9f, high1 = -1e9f, low2 = 1e9f, high2 = -1e9f;
    for (float r : rec.series("wing1")) low1 = std::min(low1, r), high1 = std::max(high1, r);
    for (float r : rec.series("wing2")) low2 = std::min(low2, r), high2 = std::max(high2, r);
    EXPECT_GE(low1, -0.01f);
    EXPECT_LE(high1, 30.01f);
    EXPECT_GT(high1, 5) << "the first wing beats up";
    EXPECT_LE(high2, 0.01f);
    EXPECT_GE(low2, -30.01f);
    EXPECT_LT(low2, -5) << "the second one down";
}

TEST_F(WaspShowsTest, SentAtTheHeadItFliesThereAtItsSpeedPerchesBitesAfterFourTenthsAndFliesOffTheScreen) {
    const Point head = grumbo->getMainSpriteForPart(grumbo->head())->position();
    ASSERT_NO_FATAL_FAILURE(waspAt(head + Point(-150, 60)));
    auto owner = make<WaspShowsOwner>();
    wasp->setDelegate(owner.get());
    wasp->setCurrentState(HXWasp::kStateToHead);
    int f = 0;
    for (; f < 120 && owner->landed < 0; ++f) {
        owner->frame = f;
        frame();
    }
    ASSERT_GE(owner->landed, 0) << "it never reached the head";
    EXPECT_EQ(wasp->currentState(), HXWasp::kStateAtHead);
    EXPECT_NEAR(speed(0, owner->landed - 1), 350 * scale, 0.02f * 350 * scale) << "the flight to the head";
    // At the head: it bites 0.4 s after landing and rides on the head.
    for (; f < owner->landed + 40; ++f) {
        owner->frame = f;
        frame();
    }
    ASSERT_GE(owner->bitten, 0);
    EXPECT_NEAR((owner->bitten - owner->landed) * kDt, 0.4f, 2.5f * kDt);
    // Off: up and out over the nearer top corner at the same speed.
    const int away = rec.frames();
    wasp->setCurrentState(HXWasp::kStateAway);
    const Size win = QKDirector::sharedDirector()->winSize();
    const Point from = wasp->waspNode()->position();
    const Point goal(from.x > win.width / 2 ? 1.1f * win.width : -0.1f * win.width, 1.1f * win.height);
    for (; f < owner->landed + 40 + 600 && owner->left < 0; ++f) {
        owner->frame = f;
        frame();
    }
    ASSERT_GE(owner->left, 0) << "it never left";
    const int gone = away + (owner->left - (owner->landed + 40));
    EXPECT_NEAR(speed(away, gone - 1), 350 * scale, 0.02f * 350 * scale) << "the flight away";
    const float flight = std::hypot(goal.x - from.x, goal.y - from.y) / (350 * scale);
    EXPECT_NEAR((gone - away) * kDt, flight, 2.5f * kDt) << "straight to beyond the corner";
}

TEST_F(WaspShowsTest, ItStingsAtAttackSpeedHoldsOnTwoSecondsAndWandersOffSlowly) {
    const b2Vec2 trunk = grumbo->body()->GetWorldCenter();
    ASSERT_NO_FATAL_FAILURE(waspAt(Point(trunk.x * HXPTMRatio + 60 * scale, trunk.y * HXPTMRatio + 20 * scale)));
    wasp->ckeckBodyToSting();
    ASSERT_EQ(wasp->currentState(), HXWasp::kStateAttack);
    int hold = -1, wander = -1;
    for (int i = 0; i < 4 * 60 && wander < 0; ++i) {
        frame();
        if (hold < 0 && wasp->currentState() == HXWasp::kStateHold) hold = rec.frames() - 1;
        if (hold >= 0 && wasp->currentState() == HXWasp::kStateWander) wander = rec.frames() - 1;
    }
    ASSERT_GE(hold, 0) << "it never reached its sting";
    ASSERT_GE(wander, 0) << "it never let go";
    if (hold > 2) {
        EXPECT_NEAR(speed(0, hold - 1), 700 * scale, 0.02f * 700 * scale) << "the attack";
    }
    EXPECT_NEAR((wander - hold) * kDt, 2, 2.5f * kDt) << "held two seconds";
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_NEAR(speed(wander + 1, rec.frames() - 1), 35 * scale, 0.05f * 35 * scale) << "the wander";
}

}  // namespace
