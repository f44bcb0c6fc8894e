// The droid's rules as the player meets them: its bodies, jets, steam and muzzle flash as made,
// its flight steering after the finger, the dust of a landing under both feet, the shakes of
// its landings.
#include <gtest/gtest.h>

#include <cmath>

#include "core/HXGameScene.h"
#include "engine/QKBlend.h"
#include "items/creatures/HXDroidFlyParticleSystem.h"
#include "items/creatures/HXDroid.h"
#include "items/framework/HXGasolineHelper.h"
#include "items/framework/HXObjectCreateController.h"
#include "items/weapons/Pistol.h"
#include "platform/ClassRegistry.h"
#include "platform/StateDump.h"
#include "tests/items/DroidTestSupport.h"

namespace {

struct DroidRulesTest : DroidStageTest {};

// Made under the finger: the main body with its box, its bouncing wheel and its two sensors, the
// arms turned 36 degrees out (left up, right down); two jets under each foot, one of each pair
// spreading left, all four burning in flight; two puffs of steam from the chest, the first
// blown at 240 degrees; the muzzle flash at the laser's tip, hidden, glowing.
TEST_F(DroidRulesTest, ItsBodiesJetsSteamAndMuzzleAreMadeAsTheyShowAndAllFourJetsBurnInFlight) {
    select();
    tap(b2Vec2(8, 10));
    HXDroid* d = droid();
    ASSERT_TRUE(d);
    struct Fixture {
        b2Shape::Type type;
        b2Vec2 centre, half;  // the box's half extents, or the circle's radius in x
        float restitution;
        uint16 mask;
        int16 group;
        bool sensor;
    };
    const Fixture want[] = {{b2Shape::e_polygon, {0, 0}, {4, 5}, 0, 0xFFFF, -7, false},
                            {b2Shape::e_circle, {0, -5}, {3, 3}, 4, 0xFFF0, -7, false},
                            {b2Shape::e_polygon, {0, -5}, {5.5f, 1.5f}, 0, 0xFFFF, 0, true},
                            {b2Shape::e_polygon, {0, 5}, {2, 1}, 0, 0xFFFF, 0, true}};
    std::vector<b2Fixture*> made;
    for (b2Fixture* f = d->objBody()->GetFixtureList(); f; f = f->GetNext()) made.insert(made.begin(), f);
    ASSERT_EQ(made.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(testing::Message() << "fixture " << i);
        const Fixture& w = want[i];
        b2Fixture* f = made[i];
        ASSERT_EQ(f->GetType(), w.type);
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, b2Transform(b2Vec2(0, 0), b2Rot(0)), 0);
        const float skin = f->GetType() == b2Shape::e_polygon ? f->GetShape()->m_radius : 0;
        EXPECT_NEAR(box.GetCenter().x, w.centre.x, 1e-3f);
        EXPECT_NEAR(box.GetCenter().y, w.centre.y, 1e-3f);
        EXPECT_NEAR(box.GetExtents().x - skin, w.half.x, 0.02f);
        EXPECT_NEAR(box.GetExtents().y - skin, w.half.y, 0.02f);
        EXPECT_FLOAT_EQ(f->GetRestitution(), w.restitution);
        EXPECT_EQ(f->GetFilterData().maskBits, w.mask);
        EXPECT_EQ(f->GetFilterData().groupIndex, w.group);
        EXPECT_EQ(f->IsSensor(), w.sensor);
    }
    EXPECT_NEAR(d->lHand()->GetAngle(), kAnglePi / 5, 1e-4f);
    EXPECT_NEAR(d->rHand()->GetAngle(), -kAnglePi / 5, 1e-4f);
    EXPECT_NEAR((d->lHand()->GetPosition() - d->objBody()->GetPosition()).x, -2.67f, 1e-3f);
    EXPECT_NEAR((d->rHand()->GetPosition() - d->objBody()->GetPosition()).x, 2.67f, 1e-3f);
    for (unsigned i = 0; i < 4; ++i) {
        SCOPED_TRACE(testing::Message() << "jet " << i);
        HXDroidFlyParticleSystem* jet = d->flySystem(i);
        ASSERT_TRUE(jet);
        QKNode* foot = jet->parent();
        ASSERT_TRUE(foot);
        EXPECT_EQ(foot->position().x < 0, i < 2) << "the first two under the left foot";
        EXPECT_EQ(jet->spreadLeft(), i % 2 == 1);
        EXPECT_NEAR(jet->position().x, foot->contentSize().width / 2, 0.01f);
        EXPECT_NEAR(jet->position().y, foot->contentSize().height * 0.05f, 0.01f);
        EXPECT_EQ(jet->zOrder(), -1);
        EXPECT_FLOAT_EQ(jet->emissionRate(), 0);
    }
    for (unsigned i = 0; i < 2; ++i) {
        SCOPED_TRACE(testing::Message() << "steam " << i);
        QKParticleSystem* steam = d->steamSystem(i);
        ASSERT_TRUE(steam);
        const Size chest = steam->parent()->contentSize();
        EXPECT_NEAR(steam->position().x, chest.width * (i == 0 ? 0.2f : 0.8f), 0.01f);
        EXPECT_NEAR(steam->position().y, chest.height / 2 - 40 * d->scale(), 0.01f);
        if (i == 0) {
            EXPECT_FLOAT_EQ(steam->angle(), 240);
        }
        EXPECT_FALSE(steam->active());
    }
    QKSprite* muzzle = d->muzzle();
    ASSERT_TRUE(muzzle);
    const Size arm = d->rHandSprite()->contentSize();
    EXPECT_EQ(muzzle->parent(), d->rHandSprite());
    EXPECT_NEAR(muzzle->position().x, arm.width * 0.9f, 0.01f);
    EXPECT_NEAR(muzzle->position().y, arm.height * 0.5f, 0.01f);
    EXPECT_NEAR(muzzle->anchorPoint().x, 0, 1e-4f);
    EXPECT_NEAR(muzzle->anchorPoint().y, 0.5f, 1e-4f);
    EXPECT_FALSE(muzzle->visible());
    // Landed, switched off and on, flown: all four jets burn.
    for (int i = 0; i < 600 && d->landings() == 0; ++i) frame();
    tap(b2Vec2(8, 30));
    tap(d->objBody()->GetPosition() + b2Vec2(0, 1));
    run(2.4f);
    auto t = press(d->objBody()->GetWorldPoint(b2Vec2(0, -2)));
    ASSERT_EQ(d->cState(), HXDroid::kFlying);
    run(0.7f);
    for (unsigned i = 0; i < 4; ++i) {
        HXDroidFlyParticleSystem* jet = d->flySystem(i);
        EXPECT_FLOAT_EQ(jet->emissionRate(), jet->totalParticles() / jet->life()) << "jet " << i;
    }
    lift(t);
    for (unsigned i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(d->flySystem(i)->emissionRate(), 0) << "jet " << i << " out at the release";
}

// In flight each step the droid's velocity becomes k v + 5 dt d towards the finger (d from the
// body to the finger, k = 0.85 within 5 m of it, else 1), with the world's gravity taken out of
// its y; it comes to hover by the finger.
TEST_F(DroidRulesTest, InFlightItSteersAtTheFingerFiveTimesTheDistanceASecondAndSlowsWithinFiveMetres) {
    HXDroid* d = readyDroid(6);
    ASSERT_TRUE(d && d->droidEnabled());
    auto t = press(d->objBody()->GetWorldPoint(b2Vec2(0, -2)));
    ASSERT_EQ(d->cState(), HXDroid::kFlying);
    // The weapons swing in for the flight in 0.3 s.
    run(0.25f);
    EXPECT_GT(d->lHandSprite()->anchorPoint().x, 0.9f + 1e-3f);
    EXPECT_LT(d->rHandSprite()->anchorPoint().x, 0.1f - 1e-3f);
    run(0.1f);
    EXPECT_NEAR(d->lHandSprite()->anchorPoint().x, 0.9f, 1e-4f);
    EXPECT_NEAR(d->rHandSprite()->anchorPoint().x, 0.1f, 1e-4f);
    run(0.25f);
    const b2Vec2 target = d->objBody()->GetPosition() + b2Vec2(12, 4);
    move(t, target);
    const float g = HXWorld->GetGravity().y;
    b2Vec2 v = d->objBody()->GetLinearVelocity();
    int far = 0, near = 0;
    for (int i = 0; i < 240; ++i) {
        frame();
        const b2Vec2 p = d->objBody()->GetPosition(), w = d->objBody()->GetLinearVelocity();
        const b2Vec2 to = target - p;
        const float k = to.Length() < 5 ? 0.85f : 1.0f;
        (k < 1 ? near : far) += 1;
        // Between two steps the droid's half gravity pulls it down by 15 m/s a second.
        EXPECT_NEAR(w.x, k * v.x + 5 * kDt * to.x, 2e-3f) << "frame " << i << ", " << to.Length() << " m off";
        EXPECT_NEAR(w.y, k * (v.y - 15 * kDt) + 5 * kDt * to.y - kDt * g, 0.02f) << "frame " << i << ", " << to.Length() << " m off";
        v = w;
    }
    EXPECT_GT(far, 10);
    EXPECT_GT(near, 10);
    EXPECT_LT((target - d->objBody()->GetPosition()).Length(), 5) << "it hovers by the finger";
    lift(t);
}

// Through the half-second take-off the arms keep their ground angles of ±π/5; then they fold to
// ±63°, the left arm up and the right one down, mirrored.
TEST_F(DroidRulesTest, AtTheEndOfTheTakeOffTheArmsFoldMirroredToSixtyThreeDegrees) {
    HXDroid* d = readyDroid(6);
    ASSERT_TRUE(d && d->droidEnabled());
    auto t = press(d->objBody()->GetWorldPoint(b2Vec2(0, -2)));
    ASSERT_EQ(d->cState(), HXDroid::kFlying);
    run(0.4f);
    const float body = d->objBody()->GetAngle();
    EXPECT_NEAR(d->lHand()->GetAngle() - body, kAnglePi / 5, 0.02f) << "still the ground angle";
    EXPECT_NEAR(d->rHand()->GetAngle() - body, -kAnglePi / 5, 0.02f);
    run(1.6f);
    constexpr float kFolded = 1.0995574f;
    EXPECT_NEAR(d->lHand()->GetAngle(), kFolded, 0.03f) << "the left arm folds up";
    EXPECT_NEAR(d->rHand()->GetAngle(), -kFolded, 0.03f) << "the right arm folds down";
    lift(t);
}

// A touch on the switched-on droid first sends its fidgeted parts home: the head turns back in
// 0.15 s, the shoulders and the launcher move back in 0.2 s, each after up to 0.2 s.
TEST_F(DroidRulesTest, ATouchSendsEveryFidgetedPartHomeWithinFourTenthsOfASecond) {
    HXDroid* d = readyDroid(8);
    ASSERT_TRUE(d && d->droidEnabled());
    const float s = d->scale();
    auto hold = press(d->objBody()->GetWorldPoint(b2Vec2(0, 4)));  // held: no idle spell meanwhile
    run(1);
    lift(hold);
    for (int move : {2, 5, 7, 8}) d->runFidget(move);
    run(1);
    QKNode* head = d->node("sHead");
    QKNode* left = d->node("leftPlecho");
    QKNode* right = d->node("rightPlecho");
    QKNode* rockets = d->node("rocketNode");
    ASSERT_NEAR(head->rotation(), 15, 1e-3f);
    ASSERT_NEAR(left->position().y, 110 * s, 1e-3f);
    ASSERT_NEAR(right->position().y, 90 * s, 1e-3f);
    ASSERT_NEAR(rockets->position().y, 150 * s, 1e-3f);
    auto t = press(d->objBody()->GetWorldPoint(b2Vec2(0, -2)));  // between the shoulders: a flight
    ASSERT_EQ(d->cState(), HXDroid::kFlying);
    run(0.1f);
    EXPECT_GT(std::fabs(left->position().y - 100 * s), 0.05f * 10 * s) << "not home yet";
    EXPECT_GT(std::fabs(rockets->position().y - 160 * s), 0.05f * 10 * s) << "not home yet";
    run(0.32f);
    EXPECT_NEAR(head->rotation(), 0, 1e-3f);
    EXPECT_NEAR(left->position().y, 100 * s, 1e-3f);
    EXPECT_NEAR(right->position().y, 100 * s, 1e-3f);
    EXPECT_NEAR(rockets->position().y, 160 * s, 1e-3f);
    lift(t);
}

// 3 s after the eighth rocket the launcher reloads: every rocket back at its rest place, the
// front four rising 45 points (times half the scale) and settling 5 back at once, the back four
// 0.2 s later.
TEST_F(DroidRulesTest, TheReloadRaisesTheFrontFourRocketsFirstAndTheBackFourAFifthOfASecondLater) {
    HXDroid* d = readyDroid(6);
    ASSERT_TRUE(d);
    const float s = d->scale();
    for (int i = 0; i < 8; ++i) tap(d->objBody()->GetWorldPoint(b2Vec2(0, 5)));
    ASSERT_EQ(d->rocketsLoaded(), 0u);
    int frames = 0;
    while (d->rocketsLoaded() == 0 && frames < 60 * 4) {
        frame();
        ++frames;
    }
    ASSERT_EQ(d->rocketsLoaded(), 8u);
    EXPECT_NEAR(frames * kDt, 3, 2.5f * kDt);
    run(0.1f);
    for (unsigned i = 0; i < 8; ++i) {
        const float rest = i < 4 ? -48 * s : -30 * s, y = d->rocketSprite(i)->position().y;
        if (i < 4) {
            EXPECT_GT(y, rest + 10 * s) << "front rocket " << i << " rising";
        } else {
            EXPECT_NEAR(y, rest, 1e-3f) << "back rocket " << i << " still waiting";
        }
    }
    run(0.5f);
    for (unsigned i = 0; i < 8; ++i) EXPECT_NEAR(d->rocketSprite(i)->position().y, (i < 4 ? -48 * s : -30 * s) + 40 * s, 1e-3f) << "rocket " << i;
}

// Another item while the minigun fires: the gun goes with the droid.
TEST_F(DroidRulesTest, AnotherItemWhileTheMinigunFiresTakesTheGunAway) {
    HXDroid* d = readyDroid(8);
    ASSERT_TRUE(d);
    auto t = press(d->objBody()->GetWorldPoint(b2Vec2(-5, 0)));
    ASSERT_EQ(d->cState(), HXDroid::kMinigun);
    ASSERT_TRUE(d->leftArmGun());
    WeakPtr<Pistol> gun(d->leftArmGun());
    Ptr<HXDroid> keep(d);
    d->controllerWillChangeTo(nullptr);
    EXPECT_FALSE(d->leftArmGun());
    run(0.3f);
    EXPECT_FALSE(droid()) << "the droid goes";
    lift(t);
}

// The dump tells a tester the droid as it takes off: held and flying, in the air, all four jets
// and all four dust systems as they are, no gun, no beam.
TEST_F(DroidRulesTest, TheDumpTellsTheDroidAsItTakesOff) {
    HXDroid* d = readyDroid(8);
    ASSERT_TRUE(d);
    auto t = press(d->objBody()->GetWorldPoint(b2Vec2(0, -2)));
    for (float seconds : {0.3f, 0.4f}) {
        run(seconds);
        SCOPED_TRACE(testing::Message() << d->flyTime() << " s into the flight");
        const nlohmann::json all = StateDump::collect()["droid"];
        ASSERT_EQ(all["droids"].size(), 1u);
        const nlohmann::json j = all["droids"][0];
        EXPECT_EQ(j["state"], HXDroid::kFlying);
        EXPECT_EQ(j["held"], true);
        EXPECT_EQ(j["onAir"], d->onAir());
        EXPECT_EQ(j["enabled"], true);
        EXPECT_EQ(j["gun"], false);
        EXPECT_EQ(j["beamVisible"], false);
        EXPECT_EQ(j["rocketsLoaded"], 8);
        ASSERT_EQ(j["jetRates"].size(), 4u);
        ASSERT_EQ(j["dustActive"].size(), 4u);
        for (unsigned k = 0; k < 4; ++k) {
            EXPECT_FLOAT_EQ(j["jetRates"][k].get<float>(), d->flySystem(k)->emissionRate()) << "jet " << k;
            EXPECT_EQ(j["dustActive"][k], d->dustSystem(k)->active()) << "dust " << k;
        }
    }
    lift(t);
}

// A landing raises a puff of dust 3 m either side of the body, two systems each side, 1.6 m up; only a
// fall faster than 10 m/s shakes the screen once it is on.
TEST_F(DroidRulesTest, ALandingRaisesDustUnderBothFeetAndOnlyAFastFallShakes) {
    HXDroid* d = readyDroid(8);
    ASSERT_TRUE(d);
    const float x = d->objBody()->GetPosition().x;
    for (unsigned k = 0; k < 4; ++k) {
        SCOPED_TRACE(testing::Message() << "dust " << k);
        QKParticleSystem* dust = d->dustSystem(k);
        ASSERT_TRUE(dust);
        EXPECT_NEAR(dust->position().x / HXPTMRatio, k < 2 ? x + 3 : x - 3, 0.1f);
        EXPECT_NEAR(dust->position().y / HXPTMRatio, 1.6f, 0.1f);
        EXPECT_FLOAT_EQ(dust->duration(), 0.05f) << "a puff";
    }
    // A short hop: it comes down slower than 10 m/s and lands without a shake.
    const unsigned landings = d->landings();
    const float shake = d->lastShake();
    auto t = press(d->objBody()->GetWorldPoint(b2Vec2(0, -2)));
    run(0.6f);
    lift(t);
    for (int i = 0; i < 300 && d->landings() == landings; ++i) frame();
    ASSERT_EQ(d->landings(), landings + 1);
    EXPECT_FLOAT_EQ(d->lastShake(), shake) << "no shake for a slow landing";
    // From high up it lands fast: a shake of 0.01 m for each m/s.
    t = press(d->objBody()->GetWorldPoint(b2Vec2(0, -2)));
    run(0.6f);
    move(t, d->objBody()->GetPosition() + b2Vec2(0, 12));
    run(1.5f);
    lift(t);
    float vy = 0;
    for (int i = 0; i < 300 && d->landings() == landings + 1; ++i) {
        vy = d->objBody()->GetLinearVelocity().y;
        frame();
    }
    ASSERT_EQ(d->landings(), landings + 2);
    ASSERT_LT(vy, -10);
    EXPECT_NEAR(d->lastShake(), -0.01f * vy * HXPTMRatio, 0.05f * HXPTMRatio);
}

}  // namespace
