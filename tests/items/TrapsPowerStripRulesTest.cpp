// The power strip of the catalogue at its rules' edges: once worn out and stuck it sparks twenty
// at the contact and then, now and then, one to five more; water sparks only on a worn-out strip;
// the finger takes it by the plug with a pull that never gives, and while it holds it the whole
// cable passes through the ground; the cable is drawn from the strip through its hinge and link
// to the plug, whichever way the strip lies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/HXWorldGlobals.h"
#include "engine/QKParticleSystem.h"
#include "items/framework/HXBezierCurve.h"
#include "items/framework/HXStrokeNode.h"
#include "items/traps/HXPowerStrip.h"
#include "platform/Clock.h"
#include "tests/items/TrapsShowsTestSupport.h"

namespace {

struct PowerStripRulesTest : TrapsStageTest {
    Ptr<HXPowerStrip> strip;
    QKParticleSystem* sparks = nullptr;  // the strip's blue sparks on the game layer

    void SetUp() override {
        TrapsStageTest::SetUp();
        if (HasFatalFailure()) return;
        openStage("ElectricTraps");
        if (HasFatalFailure()) return;
        grumbo->resetPositionAtPoint(b2Vec2(6, 5));
        const std::vector<Ptr<QKNode>> before = layer->children();
        strip = objectWith<HXPowerStrip>(def("PowerStripDefinition"), b2Vec2(26, 3));
        ASSERT_TRUE(strip);
        registry()->addNewObject(strip.get());
        for (const auto& c : layer->children())
            if (std::find(before.begin(), before.end(), c) == before.end())
                if (auto* s = dynamic_cast<QKParticleSystem*>(c.get())) sparks = s;
        ASSERT_TRUE(sparks);
    }
    void TearDown() override {
        strip = nullptr;  // let go before the world that holds its bodies
        TrapsStageTest::TearDown();
    }
    // Hit after hit, one a frame, to its last break frame.
    void wearOut() {
        for (int hit = 0; hit < 4 && !strip->isBroken(); ++hit) {
            strip->hitGrumbo(grumbo.get());
            strip->update(kDt);
        }
        ASSERT_TRUE(strip->isBroken());
    }
    // The sparks an update of the strip lets fly (cleared after).
    unsigned sparksOfUpdate() {
        sparks->removeAllParticles();
        strip->update(kDt);
        const unsigned n = sparks->particleCount();
        sparks->removeAllParticles();
        return n;
    }
    static Point powerStripPoints(b2Vec2 m) { return Point(m.x * HXPTMRatio, m.y * HXPTMRatio); }
};

TEST_F(PowerStripRulesTest, StuckItSparksTwentyAtTheContactThenOneToFiveInTwoUpdatesOfAHundred) {
    // Whole and unstuck, it never sparks.
    Random::seed(11);
    unsigned whole = 0;
    for (int i = 0; i < 300; ++i) whole += sparksOfUpdate();
    EXPECT_EQ(whole, 0u);
    wearOut();
    sparks->removeAllParticles();
    strip->clingTo(grumbo->getPartBodyForType(kGrumboPartHead));
    ASSERT_TRUE(strip->clingJoint());
    EXPECT_EQ(sparks->particleCount(), 20u) << "twenty at once";
    const b2Vec2 at = strip->clingJoint()->GetAnchorB();
    EXPECT_NEAR(sparks->position().x, at.x * HXPTMRatio, 0.5f);
    EXPECT_NEAR(sparks->position().y, at.y * HXPTMRatio, 0.5f);
    // Then, while stuck: 2 updates in 100 spark, each with 1 to 5.
    Random::seed(12);
    const int updates = 6000;
    unsigned bursts = 0, total = 0, smallest = 99, largest = 0;
    for (int i = 0; i < updates; ++i) {
        const unsigned n = sparksOfUpdate();
        if (!n) continue;
        ++bursts, total += n;
        smallest = std::min(smallest, n), largest = std::max(largest, n);
    }
    EXPECT_GT(bursts, 90u) << "about 120 in 6000";
    EXPECT_LT(bursts, 150u) << "about 120 in 6000";
    EXPECT_EQ(smallest, 1u);
    EXPECT_EQ(largest, 5u);
    ASSERT_GT(bursts, 0u);
    const float mean = static_cast<float>(total) / static_cast<float>(bursts);
    EXPECT_GT(mean, 2.5f) << "three a burst on average";
    EXPECT_LT(mean, 3.5f) << "three a burst on average";
    // Unstuck: no more sparks, and the shock look is let go.
    strip->decling();
    EXPECT_FALSE(strip->producingElectroShock());
    unsigned after = 0;
    for (int i = 0; i < 600; ++i) after += sparksOfUpdate();
    EXPECT_EQ(after, 0u);
}

TEST_F(PowerStripRulesTest, WaterSparksOnceWhereItMeetsAWornOutStripOnly) {
    const Point wet(300, 90);
    for (bool worn : {false, true}) {
        SCOPED_TRACE(worn ? "worn out" : "whole");
        if (worn) wearOut();
        sparks->removeAllParticles();
        strip->waterWasCollideAtPos(wet);
        EXPECT_EQ(sparks->particleCount(), worn ? 1u : 0u);
        if (worn) {
            EXPECT_NEAR(sparks->position().x, wet.x, 0.01f);
            EXPECT_NEAR(sparks->position().y, wet.y, 0.01f);
        }
    }
}

TEST_F(PowerStripRulesTest, AFingerTakesThePlugWithAPullThatNeverGivesAndTheCablePassesTheGroundWhileHeld) {
    for (int i = 0; i < 90; ++i) frame({strip.get()});  // it comes to rest on the ground
    b2Body* plug = strip->touchBody();
    ASSERT_GT(strip->objBody()->GetPosition().y, 0) << "resting on the ground";
    const float restY = strip->objBody()->GetPosition().y;
    // A finger on the plug takes the strip by the plug.
    auto finger = down(1, plug->GetPosition());
    ASSERT_TRUE(strip->isObjectTaken());
    b2MouseJoint* pull = strip->mouseJoint();
    ASSERT_TRUE(pull);
    EXPECT_EQ(pull->GetBodyB(), plug);
    EXPECT_FLOAT_EQ(pull->GetMaxForce(), 3e12f * strip->objBody()->GetMass());
    // Held there, the strip and the link drop through the ground and hang from the plug.
    for (int i = 0; i < 60; ++i) frame({strip.get()});
    EXPECT_LT(strip->objBody()->GetPosition().y, -2) << "the strip passes through the ground";
    EXPECT_LT(strip->connectBody()->GetPosition().y, 0) << "and so does the link";
    // Let go, it does not: a strip on the ground is held up by it.
    up(finger);
    EXPECT_FALSE(strip->isObjectTaken());
    strip->objBody()->SetTransform(b2Vec2(19, restY + 0.5f), 0);
    strip->connectBody()->SetTransform(b2Vec2(21.3f, restY + 0.5f), 0);
    plug->SetTransform(b2Vec2(23.6f, restY + 0.5f), 0);
    for (b2Body* b : {strip->objBody(), strip->connectBody(), plug}) b->SetLinearVelocity(b2Vec2(0, 0));
    for (int i = 0; i < 60; ++i) frame({strip.get()});
    EXPECT_GT(strip->objBody()->GetPosition().y, restY - 0.3f) << "unheld it rests on the ground";
    EXPECT_GT(plug->GetPosition().y, 0) << "and so does the plug";
}

TEST_F(PowerStripRulesTest, TheCableRunsFromTheStripThroughItsHingeAndLinkToThePlug) {
    for (float degrees : {0.0f, 40.0f}) {
        SCOPED_TRACE(degrees);
        b2Body* box = strip->objBody();
        box->SetTransform(box->GetPosition(), degrees * b2_pi / 180);
        strip->update(kDt);
        const b2Vec2 start = box->GetPosition();
        cppArray<b2Vec2> control(4);
        control.append(HXPTMRatio * start);
        control.append(HXPTMRatio * (start + b2Mul(b2Rot(box->GetAngle()), b2Vec2(2.3331f, 0))));
        control.append(HXPTMRatio * strip->connectBody()->GetPosition());
        control.append(HXPTMRatio * strip->touchBody()->GetPosition());
        cppArray<b2Vec2> want(20);
        HXBezierCurve(control).sample(20, want);
        const cppArray<b2Vec2>& drawn = strip->bezier()->pathPoints();
        ASSERT_EQ(drawn.count, want.count);
        for (uint32_t i = 0; i < drawn.count; ++i) {
            EXPECT_NEAR(drawn[i].x, want[i].x, 0.05f) << i;
            EXPECT_NEAR(drawn[i].y, want[i].y, 0.05f) << i;
        }
        const Point plugAt = powerStripPoints(strip->touchBody()->GetPosition());
        EXPECT_NEAR(drawn[drawn.count - 1].x, plugAt.x, 0.5f) << "it ends at the plug";
        EXPECT_NEAR(drawn[drawn.count - 1].y, plugAt.y, 0.5f) << "it ends at the plug";
    }
}

}  // namespace
