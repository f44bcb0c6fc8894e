// The droid robot, driven as the player does: the item's own controller makes it under the
// first touch, later touches land on it through the game layer, and the frames of the game
// scene run (the step, every registered object, the doll, both schedulers).
#include <gtest/gtest.h>

#include <cmath>

#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboActionRunning.h"
#include "character/HXGrumboParticleEffect.h"
#include "core/HXGameScene.h"
#include "core/HXGlobalStatistic.h"
#include "core/HXPhysicsWorld.h"
#include "items/creatures/HXDroid.h"
#include "items/creatures/HXDroidFlyParticleSystem.h"
#include "items/creatures/HXDroidRocket.h"
#include "items/framework/HXGasolineHelper.h"
#include "items/framework/HXLaserParticleSystem.h"
#include "items/framework/HXObjectCreateController.h"
#include "items/weapons/Pistol.h"
#include "platform/ClassRegistry.h"
#include "platform/NotificationCenter.h"
#include "tests/items/DroidTestSupport.h"
#include "tests/items/ItemsTestSupport.h"
#include "platform/Log.h"

namespace {


// Adds nothing to DroidStageTest: it only gives the cases below a suite name of their own.
struct DroidTest : DroidStageTest {};

}  // namespace

// Both waiting loops count with the same i, so the whole descent has one budget of 600 frames. A
// droid that never lands makes the test fail instead of hang.
TEST_F(DroidTest, ItComesDownFromAboveTheStageUnderHalfGravityAndLandsWithDustAndAShake) {
    select();
    tap(b2Vec2(8, 10));
    HXDroid* d = droid();
    ASSERT_TRUE(d);
    EXPECT_NEAR(d->objBody()->GetPosition().y, HXWorldSize.y + 8, 1e-3) << "made 8 m above the world's top";
    EXPECT_EQ(d->cState(), HXDroid::kArriving) << "the creating touch does not take it";
    EXPECT_EQ(d->objBody()->GetGravityScale(), 0);
    // Out of the top edge, it falls at half the world's gravity (its three bodies each call its frame).
    int i = 0;
    while (i++ < 300 && d->objBody()->GetPosition().y > HXWorldSize.y - 6) frame();
    // The speed is sampled only once the droid is more than 6 m under the top edge, because
    // gravity is off for it at first. At -15 m/s² it gains about -3.75 m/s in the 0.25 s.
    const float v0 = d->objBody()->GetLinearVelocity().y;
    run(0.25f);
    EXPECT_NEAR((d->objBody()->GetLinearVelocity().y - v0) / 0.25f, -15, 1.0f);
    while (i++ < 600 && d->landings() == 0) frame();
    // The loop above can also end by running out of frames, so the landing is asserted before
    // anything that depends on it is read.
    ASSERT_EQ(d->landings(), 1u);
    EXPECT_FALSE(d->onAir());
    EXPECT_LT(footY(d), HXDroid::kLandedFootY);
    EXPECT_GT(d->lastShake(), 10 * 0.01f * 15) << "a landing faster than 10 m/s shakes in proportion to the speed";
    for (unsigned k = 0; k < 4; ++k) EXPECT_TRUE(d->dustSystem(k)->active()) << "dust " << k;
    run(1);
    EXPECT_NEAR(footY(d), physics->groundHeight(), 0.1f) << "it stands on the floor";
    TexturePixels pixels;
    expectJointed(pixels, d->root());
}

// Both kinds of touch are tried: one far from the droid switches it off, while switching on needs
// a near one. The distances 3.2 m and 2.8 m bracket the limit, measured from the body's position.
TEST_F(DroidTest, TheFirstTouchSwitchesItOffANearOneOnAndItObeysOnly2Point3SecondsLater) {
    select();
    tap(b2Vec2(8, 10));
    HXDroid* d = droid();
    ASSERT_TRUE(d);
    run(3);
    tap(b2Vec2(20, 15));
    EXPECT_EQ(d->cState(), HXDroid::kOff);
    EXPECT_FLOAT_EQ(d->flyTarget().x, 0) << "no target set by the switch-off";
    const b2Vec2 body = d->objBody()->GetPosition();
    tap(body + b2Vec2(3.2f, 0));
    EXPECT_EQ(d->cState(), HXDroid::kOff) << "3.2 m away does nothing";
    tap(body + b2Vec2(2.8f, 0));
    EXPECT_EQ(d->cState(), HXDroid::kOn);
    EXPECT_FALSE(d->droidEnabled());
    run(1);
    // The touch stays down during the checks, because a weapon or a flight would show only while
    // the finger is held.
    auto t = press(body + b2Vec2(-6, 0));
    EXPECT_EQ(d->cState(), HXDroid::kOn) << "not obeying yet";
    EXPECT_FALSE(d->leftArmGun());
    EXPECT_FLOAT_EQ(d->inactivityTime(), 0);
    lift(t);
    // With the 1 s before the press this makes about 2.4 s since the switch-on, just past the 2.3
    // s wait.
    run(1.4f);
    EXPECT_TRUE(d->droidEnabled());
}

// Each case presses a point given relative to the droid, checks the state while the touch is held,
// then lifts and checks that state, gun and beam are all back to rest before the next one.
TEST_F(DroidTest, WhereTheFingerFirstTouchesChoosesTheWeaponOrTheFlightUntilItLifts) {
    HXDroid* d = readyDroid();
    ASSERT_TRUE(d && d->droidEnabled());
    struct Case {
        b2Vec2 local;
        int state;
        const char* what;
    };
    const Case cases[] = {{{0, 4}, HXDroid::kOn, "the launcher"},   {{-2.9f, 7.9f}, HXDroid::kOn, "the launcher's corner"},
                          {{-3.5f, 0}, HXDroid::kMinigun, "left of the left shoulder"},
                          {{3.5f, -1}, HXDroid::kLaser, "right of the right shoulder"},
                          {{0, -2}, HXDroid::kFlying, "between the shoulders"}, {{2, 1}, HXDroid::kFlying, "between, low"}};
    unsigned rockets = d->rocketsFired();
    for (const Case& c : cases) {
        auto t = press(at(d, c.local));
        EXPECT_EQ(d->cState(), c.state) << c.what;
        EXPECT_EQ(d->leftArmGun() != nullptr, c.state == HXDroid::kMinigun) << c.what;
        EXPECT_EQ(d->beam()->visible(), c.state == HXDroid::kLaser) << c.what;
        if (c.state == HXDroid::kOn) {
            // The launcher leaves the state at kOn, so only the rocket count tells that the touch
            // worked. The increment sits inside the expectation, which keeps the expected total in
            // step over both launcher cases.
            EXPECT_EQ(d->rocketsFired(), ++rockets) << c.what << ": one rocket a touch";
        }
        run(0.1f);
        lift(t);
        EXPECT_EQ(d->cState(), HXDroid::kOn) << c.what;
        EXPECT_FALSE(d->leftArmGun());
        EXPECT_FALSE(d->beam()->visible());
        run(1.2f);
    }
}

TEST_F(DroidTest, ArmsEaseToTheirTargetsAndFollowTheFingerNoFurtherThanFortyFiveDegrees) {
    // The easing: 5 % of the way each step; the aims: a fifth, clamped.
    EXPECT_FLOAT_EQ(HXDroid::easeArm(0, 1), 0.05f);
    // 1 + 0.05 * (-1 - 1) = 0.9: the step is a share of the remaining distance, so the arm slows
    // as it nears its target.
    EXPECT_FLOAT_EQ(HXDroid::easeArm(1, -1), 0.9f);
    // a is the arm's present angle and d the direction to the finger; laser and minigun are the
    // expected angles, which the loop clamps to 45 degrees before comparing.
    struct Aim {
        float a;
        b2Vec2 d;
        float laser, minigun;
    };
    // The minigun's angle is the finger's direction turned by half a turn, with pi added or taken
    // away so that it stays within half a turn. In the second row atan2 gives -1.471, so the
    // minigun aims at 1.670: 0.7 + 0.2 * 0.970 = 0.894, which the clamp cuts to 0.785.
    const Aim aims[] = {{0, {1, 1}, 0.2f * kAnglePi / 4, 0.2f * (-3 * kAnglePi / 4)},
                        {0.7f, {1, -10}, 0.7f + 0.2f * (std::atan2(-10.0f, 1.0f) - 0.7f), 0.7f + 0.2f * (std::atan2(-10.0f, 1.0f) + kAnglePi - 0.7f)},
                        {-0.78f, {0, -1}, -kAnglePi / 4, -0.78f + 0.2f * (kAnglePi / 2 + 0.78f)},
                        {0, {-1, 0.001f}, 0.2f * std::atan2(0.001f, -1.0f), 0.2f * (std::atan2(0.001f, -1.0f) - kAnglePi)}};
    for (const Aim& a : aims) {
        EXPECT_NEAR(HXDroid::aimLaser(a.a, a.d), std::clamp(a.laser, -kAnglePi / 4, kAnglePi / 4), 1e-3) << a.d.x << "," << a.d.y;
        EXPECT_NEAR(HXDroid::aimMinigun(a.a, a.d), std::clamp(a.minigun, -kAnglePi / 4, kAnglePi / 4), 1e-3) << a.d.x << "," << a.d.y;
    }
    // On the stage: the laser arm held far below and the minigun far above stop at 45 degrees.
    HXDroid* d = readyDroid();
    ASSERT_TRUE(d);
    auto t = press(at(d, b2Vec2(4, 0)));
    move(t, at(d, b2Vec2(5, -40)));
    run(1);
    EXPECT_NEAR(d->rHand()->GetAngle(), -kAnglePi / 4, 1e-4);
    lift(t);
    run(1.5f);
    t = press(at(d, b2Vec2(-4, 0)));
    // A finger almost straight above lies at about 1.65 rad; less pi that is about -1.49 for the
    // minigun, well past the limit. So the arm must stop at -45 degrees, the same sign as the
    // laser arm held below.
    move(t, at(d, b2Vec2(-5, 60)));
    run(1);
    EXPECT_NEAR(d->lHand()->GetAngle(), -kAnglePi / 4, 1e-4) << "the minigun's angle counts from the left";
    ASSERT_TRUE(d->leftArmGun());
    // The gun is a body of its own, so its place is compared with a point fixed in the hand's
    // frame. That point turns with the hand, and the gun may trail it by 5 cm at most on each
    // axis.
    const b2Vec2 gun = d->leftArmGun()->objBody()->GetPosition(), want = d->lHand()->GetWorldPoint(b2Vec2(-6.7f, 0.33f));
    EXPECT_NEAR(gun.x, want.x, 0.05f);
    EXPECT_NEAR(gun.y, want.y, 0.05f);
    lift(t);
}

// The droid is switched off in mid-air, so the landing itself must set the folded targets,
// 1.0995574 rad or 63 degrees with opposite signs for the two arms. The easing then needs time to
// get there.
TEST_F(DroidTest, SwitchedOnItsArmsWaitHalfASecondAndLandedOffTheyFoldDown) {
    select();
    tap(b2Vec2(8, 10));
    HXDroid* d = droid();
    ASSERT_TRUE(d);
    tap(b2Vec2(20, 15));  // off while still falling
    for (int i = 0; i < 600 && d->landings() == 0; ++i) frame();
    ASSERT_EQ(d->landings(), 1u);
    EXPECT_NEAR(d->leftArmTargetAngle(), 1.0995574f, 1e-6);
    EXPECT_NEAR(d->rightArmTargetAngle(), -1.0995574f, 1e-6);
    EXPECT_NEAR(d->lastShake(), 0.3f * 15, 1e-4) << "landing switched off shakes by 0.3 m";
    // Each easing step leaves 95 % of the distance, so about 1 % remains after 90 steps. The arm
    // approaches the target without quite reaching it, hence the tolerance below.
    run(3);
    EXPECT_NEAR(d->lHand()->GetAngle(), 1.0995574f, 0.01f);
    // A touch on the body itself is a near one, so it switches the droid back on and starts the
    // half-second wait.
    tap(d->objBody()->GetPosition());
    const float folded = d->lHand()->GetAngle();
    run(0.45f);
    EXPECT_FLOAT_EQ(d->lHand()->GetAngle(), folded) << "no easing before 0.5 s";
    run(0.2f);
    // From 1.0996 towards pi/5 = 0.628 the first step alone is 0.05 * 0.471 = 0.024, so a single
    // eased step is enough to pass this check.
    EXPECT_LT(d->lHand()->GetAngle(), folded - 0.01f);
    EXPECT_NEAR(d->leftArmTargetAngle(), kAnglePi / 5, 1e-6);
}

// One held touch carries the droid through take-off, flight and burning, and its release brings
// the landing. The phases build on each other, so their order matters.
TEST_F(DroidTest, ItTakesOffFliesAfterTheFingerBurnsTheDollBelowAndLandsWhenReleased) {
    HXDroid* d = readyDroid(6);
    ASSERT_TRUE(d);
    auto t = press(at(d, b2Vec2(0, -2)));
    ASSERT_EQ(d->cState(), HXDroid::kFlying);
    run(0.2f);
    EXPECT_TRUE(d->dustSystem(0)->active()) << "dust all through the take-off";
    EXPECT_FLOAT_EQ(d->dustSystem(0)->duration(), -1);
    // The foot has already risen here while the vertical velocity still reads 0, so the take-off
    // can't be followed through the velocity.
    EXPECT_FLOAT_EQ(d->objBody()->GetLinearVelocity().y, 0);
    EXPECT_GT(footY(d), physics->groundHeight() + 0.1f);
    EXPECT_LT(footY(d), HXDroid::kTakeOffFootY);
    EXPECT_FLOAT_EQ(d->flySystem(0)->emissionRate(), 0) << "no flame before 0.5 s";
    run(0.4f);
    HXDroidFlyParticleSystem* jet = d->flySystem(2);
    // This rate replaces each particle as it dies and so keeps the system full. About 0.6 s have
    // passed since the press, just over the 0.5 s the flame waits.
    EXPECT_FLOAT_EQ(jet->emissionRate(), jet->totalParticles() / jet->life());
    EXPECT_FALSE(d->startFlyFlag());
    EXPECT_NEAR(d->leftArmTargetAngle(), 1.0995574f, 1e-6);
    // Over the doll: its trunk under the right foot.
    const b2Vec2 trunk = grumbo->body()->GetPosition();
    move(t, trunk + b2Vec2(-3, 6.5f));
    // The doll moves, so the target is worked out again from its trunk before each frame. The loop
    // ends at the first burn or after 240 frames.
    for (int i = 0; i < 240 && d->jetBurns() == 0; ++i) {
        move(t, grumbo->body()->GetPosition() + b2Vec2(-3, 6.5f));
        frame();
    }
    EXPECT_GT(d->jetBurns(), 0u);
    EXPECT_TRUE(grumbo->particleEffect()->fire()->active()) << "the doll burns";
    EXPECT_NE(d->handsTremorAngle(), 0);
    // Released high up: it drops and lands as it came.
    move(t, d->objBody()->GetPosition() + b2Vec2(0, 6));
    run(0.8f);
    lift(t);
    EXPECT_EQ(d->cState(), HXDroid::kOn);
    EXPECT_FLOAT_EQ(jet->emissionRate(), 0);
    // Read after the lift, so that only a landing caused by the release counts below.
    const unsigned landings = d->landings();
    for (int i = 0; i < 300 && d->landings() == landings; ++i) frame();
    EXPECT_EQ(d->landings(), landings + 1);
    EXPECT_TRUE(d->startFlyFlag()) << "a landing readies the next take-off";
}

TEST_F(DroidTest, JetFlamesBelowTheFloorLineRunSidewaysAlongIt) {
    Ptr<HXDroidFlyParticleSystem> jet = HXDroidFlyParticleSystem::systemWithFile("droidFire_0.plist");
    ASSERT_TRUE(jet);
    jet->setPosVar(Point(10, 0));
    jet->emitParticles(4);
    ASSERT_EQ(jet->particleCount(), 4u);
    // right is the expected direction when the flames spread to the right; for the left its x is
    // negated.
    struct P {
        Point pos, dir, right;
    };
    const float floor = 2.6f * HXPTMRatio;
    const P cases[] = {{{5, floor - 1}, {3, -4}, {2.5f, 0}},   // half the spread: half the speed sideways
                       {{-20, floor - 1}, {0, -5}, {5, 0}},    // past the spread: all of it
                       {{0, floor - 1}, {0, -5}, {0, 0}},      // in the middle: stops
                       {{5, floor + 1}, {3, -4}, {3, -4}}};    // above the line: as it was
    // preStep overwrites the directions, so position and direction are set again for each side.
    for (bool left : {false, true}) {
        jet->setSpreadLeft(left);
        for (unsigned i = 0; i < 4; ++i) {
            jet->particles()[i].position = cases[i].pos;
            jet->particles()[i].mode.A.direction = cases[i].dir;
        }
        // A step of zero time leaves the particles where they were put, so only the change of
        // direction is tested.
        jet->preStep(0);
        for (unsigned i = 0; i < 4; ++i) {
            // Only the first three cases lie below the floor line and are mirrored. The fourth is
            // above it and keeps its direction on either side.
            const Point want = i < 3 && left ? Point(-cases[i].right.x, 0) : cases[i].right;
            EXPECT_NEAR(jet->particles()[i].mode.A.direction.x, want.x, 1e-4) << i << (left ? " left" : "");
            EXPECT_NEAR(jet->particles()[i].mode.A.direction.y, want.y, 1e-4) << i;
        }
    }
    // With a spread of 0 the share of the speed can't be found by dividing by it. A particle off
    // the middle must then get the full speed, not an infinite or undefined one.
    jet->setPosVar(Point(0, 0));
    jet->particles()[0].position = Point(0.5f, 0);
    jet->particles()[0].mode.A.direction = Point(0, -6);
    jet->setSpreadLeft(false);
    jet->preStep(0);
    EXPECT_NEAR(jet->particles()[0].mode.A.direction.x, 6, 1e-4) << "no spread: the whole speed";
}

// Idle spells come every 5 s, so 5.2 s hold one and 10.2 s hold two. The second stretch also
// outlasts the longest gap between steam puffs, which makes a puff certain despite the random
// timing.
TEST_F(DroidTest, LeftAloneItFidgetsPuffsSteamAndTalks) {
    HXDroid* d = readyDroid();
    ASSERT_TRUE(d);
    const unsigned puffs = d->steamPuffs();
    run(5.2f);
    EXPECT_GE(d->fidgets(), 1u);
    EXPECT_LE(d->fidgets(), 3u) << "one to three moves an idle spell";
    EXPECT_LT(d->inactivityTime(), 1);
    run(5);
    EXPECT_GT(d->steamPuffs(), puffs) << "steam every 5 to 10 s";
    EXPECT_GT(d->fidgets(), 1u);
    // The moves, each run to its end twice: there and back.
    struct Move {
        int move;
        const char* node;
        float first, second;  // y of the node (rotation for the head, anchor x for the arms)
    };
    // The node positions expected below are in the droid's scaled units; anchors and rotations
    // don't depend on the scale.
    const float s = d->scale();
    const Move moves[] = {{0, "lHandSprite", 0.9f, 1.0f}, {1, "rHandSprite", 0.1f, 0.0f}, {2, "sHead", 15, 0},
                          {3, "sHead", -15, 0},          {4, "leftPlecho", 90 * s, 100 * s}, {5, "leftPlecho", 110 * s, 100 * s},
                          {6, "rightPlecho", 110 * s, 100 * s}, {7, "rightPlecho", 90 * s, 100 * s},
                          {8, "rocketNode", 150 * s, 160 * s}, {9, "legNode", -10 * s, 0}, {10, "chestNode", -10 * s, 0}};
    // The move's number decides which property is read: 0 and 1 the anchor, 2 and 3 the rotation,
    // the rest the height.
    auto value = [&](const Move& m) {
        QKNode* n = d->node(m.node);
        if (m.move <= 1) return n->anchorPoint().x;
        if (m.move <= 3) return n->rotation();
        return n->position().y;
    };
    auto t = press(at(d, b2Vec2(0, 4)));  // held: no idle moves meanwhile
    run(1);
    for (const Move& m : moves) {
        d->runFidget(m.move);
        run(0.9f);
        EXPECT_NEAR(value(m), m.first, 1e-3) << "move " << m.move;
        // The same call undoes the move, because each move toggles. Each node is thus back at rest
        // before the next row, which may use it again, as 4 and 5 do with leftPlecho.
        d->runFidget(m.move);
        run(0.9f);
        EXPECT_NEAR(value(m), m.second, 1e-3) << "move " << m.move << " back";
    }
    EXPECT_FLOAT_EQ(d->node("legNodeUp")->position().y, d->node("legNode")->position().y) << "both leg groups move";
    lift(t);
}

TEST_F(DroidTest, TheLaserBeamReachesWhatItHitsFadingOverItsLastSeventyCentimetres) {
    struct Case {
        float A, B;
    };
    const float m = HXPTMRatio;
    const Case cases[] = {{100, 100 - 0.7f * m}, {0.7f * m, 0}, {3, 0}, {0, 0}};
    for (const Case& c : cases) {
        // The six vertices are three pairs, lower then upper, at x = 0, B and A. The fade starts
        // at B = A - 0.7 m, held at 0 when the beam is shorter than that, so B never falls behind
        // the muzzle.
        const auto v = HXDroid::beamVertices(c.A, 8);
        const Point want[6] = {{0, 0}, {0, 8}, {c.B, 0}, {c.B, 8}, {c.A, 0}, {c.A, 8}};
        for (int i = 0; i < 6; ++i) {
            EXPECT_NEAR(v[i].x, want[i].x, 1e-4) << c.A << " vertex " << i;
            EXPECT_NEAR(v[i].y, want[i].y, 1e-4) << c.A << " vertex " << i;
        }
    }
    // The stream stops at the limit; with none set, at 0.
    Ptr<HXLaserParticleSystem> stream = HXLaserParticleSystem::systemWithFile("droidLaser.plist");
    ASSERT_TRUE(stream);
    stream->emitParticles(5);
    ASSERT_EQ(stream->particleCount(), 5u);
    // A removed particle's slot takes the last live one, so the slot must be looked at again. Here
    // 12 gives way to 0, then 3 gives way to 40, which must go too; -1 and 0 remain.
    const float xs[5] = {-1, 12, 3, 40, 0};
    for (int i = 0; i < 5; ++i) stream->particles()[i].position = Point(xs[i], 0);
    stream->preStep(0);
    ASSERT_EQ(stream->particleCount(), 2u) << "every particle with a positive x goes";
    for (unsigned i = 0; i < 2; ++i) EXPECT_LE(stream->particles()[i].position.x, 0);
    // Two particles survived, so three more make up the five that the positions below are meant
    // for.
    stream->emitParticles(3);
    const float more[5] = {-1, 0, 30, 20, 5};
    for (unsigned i = 0; i < stream->particleCount(); ++i) stream->particles()[i].position = Point(more[i], 0);
    stream->setLimitX(10);
    stream->preStep(0);
    EXPECT_EQ(stream->particleCount(), 3u) << "30 and 20 go, the slot of each taking the last live one";
    for (unsigned i = 0; i < stream->particleCount(); ++i) EXPECT_LE(stream->particles()[i].position.x, 10);
}

// The finger first follows the running doll, to see it burnt and paid for, then points at the
// floor with the doll out of reach. Health and money are compared with values read before the
// press, as the statistic is a shared object.
TEST_F(DroidTest, TheLaserBurnsAndPaysOnTheDollWhichRunsAndLightsGasolineOnTheFloor) {
    HXDroid* d = readyDroid(6);
    ASSERT_TRUE(d);
    HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic();
    const float health = grumbo->health();
    const long bucks = stats->money();
    auto t = press(at(d, b2Vec2(4, 0)));
    ASSERT_EQ(d->cState(), HXDroid::kLaser);
    EXPECT_TRUE(d->runningAction()) << "the doll runs from the laser";
    for (int i = 0; i < 90; ++i) {
        move(t, grumbo->body()->GetPosition());
        frame();
    }
    // The muzzle flickers through its three frames, never showing one twice in a row.
    for (int i = 0, last = d->lastMuzzleIndex(); i < 200; ++i) {
        // Called directly with zero time, which gives 200 changes of frame without running the
        // game. last starts from the index already showing, so the first change is checked too.
        d->fireLaser(0);
        ASSERT_NE(d->lastMuzzleIndex(), last);
        last = d->lastMuzzleIndex();
        ASSERT_GE(last, 0);
        ASSERT_LE(last, 2);
    }
    EXPECT_GT(d->laserHits(), 0u);
    EXPECT_LT(grumbo->health(), health);
    EXPECT_GT(stats->money(), bucks);
    EXPECT_GT(d->beamLength(), 0);
    // The particle stream must end at least 2 m short of the beam's own end.
    EXPECT_LE(d->laserSystem()->limitX(), d->beamLength() - 2 * HXPTMRatio + 1e-3);
    // On the floor, the doll gone aside: no pay, but gasoline there catches fire.
    grumbo->resetPositionAtPoint(b2Vec2(HXWorldSize.x - 3, 5));
    move(t, at(d, b2Vec2(10, -40)));
    run(0.5f);
    HXGasolineHelper* gas = HXGasolineHelper::sharedHelper();
    // The gasoline goes where the laser's fire now is, so the steady beam meets it in the frames
    // that follow.
    gas->placeGasolineOnStaticBodyInPosition(d->laserFire()->centerOfGravity());
    int onFloor = 0;
    for (int i = 0; i < 30; ++i) {
        const unsigned hits = d->laserHits();
        frame();
        // The fire's position is divided by HXPTMRatio to get metres. Frames whose beam ends more
        // than 5 cm from the floor's height are passed over, and the count checked after the loop
        // makes sure that enough were not.
        if (std::fabs(d->laserFire()->centerOfGravity().y / HXPTMRatio - physics->groundHeight()) > 0.05f) continue;
        ++onFloor;
        EXPECT_EQ(d->laserHits(), hits) << "a beam that ends on the floor burns and pays nothing";
    }
    EXPECT_GT(onFloor, 10);
    EXPECT_GT(gas->burningSpotCount(), 0u);
    const float reach = d->beamLength();
    // A ray that meets nothing keeps the beam as it was.
    move(t, at(d, b2Vec2(40, 60)));
    lift(t);
    EXPECT_FALSE(d->runningAction());
    EXPECT_FALSE(d->beam()->visible());
    EXPECT_FLOAT_EQ(d->beamLength(), reach);
}

// The rocket is examined before the long run, in which rockets explode. Its two steps are checked
// as ranges, since they differ from rocket to rocket.
TEST_F(DroidTest, EightRocketsFlyOnePerTouchTheLauncherReloadsAndEachHomesOnTheDoll) {
    HXDroid* d = readyDroid(6);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->rocketsLoaded(), 8u);
    for (int i = 0; i < 8; ++i) tap(at(d, b2Vec2(0, 5)));
    EXPECT_EQ(d->rocketsFired(), 8u);
    EXPECT_EQ(d->rocketsLoaded(), 0u);
    tap(at(d, b2Vec2(0, 5)));
    EXPECT_EQ(d->rocketsFired(), 8u) << "a ninth touch before the reload fires none";
    ASSERT_FALSE(HXDroidRocket::liveRockets().empty());
    HXDroidRocket* r = HXDroidRocket::liveRockets().front();
    EXPECT_NEAR(r->objBody()->GetLinearVelocity().y, 40, 1e-3) << "off nose up at 40 m/s";
    EXPECT_GE(r->rotateStep(), 0.01f);
    EXPECT_LE(r->rotateStep(), 0.07f);
    EXPECT_GE(r->slowStep(), 0.01f);
    EXPECT_LE(r->slowStep(), 0.05f);
    unsigned exploded = 0;
    run(3.2f);
    // The history can hold other items' explosions, so only those of the rocket's own item are
    // counted; each match adds 1.
    for (const auto& e : HXExplosiveObject::explosionsHistory()) exploded += e.itemID == "DroidRocket";
    EXPECT_GT(exploded, 0u) << "rockets home on the doll and explode there";
    EXPECT_EQ(d->rocketsLoaded(), 8u) << "reloaded 3 s after the eighth";
}

TEST_F(DroidTest, RocketSteeringTurnsTowardsTheTrunkHarderOffStageAndLateInFlight) {
    EXPECT_FLOAT_EQ(HXDroidRocket::steeringGain(1, false), 1);
    EXPECT_FLOAT_EQ(HXDroidRocket::steeringGain(5, false), 1);
    EXPECT_FLOAT_EQ(HXDroidRocket::steeringGain(3, true), 6);
    EXPECT_FLOAT_EQ(HXDroidRocket::steeringGain(10, false), 2);
    // The two factors multiply: 2 for late in flight times 6 for off the stage gives 12. A first
    // argument of 5 still counts as early.
    EXPECT_FLOAT_EQ(HXDroidRocket::steeringGain(10, true), 12);
    struct Stage {
        b2Vec2 p;
        bool out;
    };
    // The stage has a margin of 5 m: 5.1 m over the top is out, 4.9 m is not.
    const Stage stage[] = {{{10, 10}, false}, {{-5.1f, 10}, true}, {{37.1f, 10}, true}, {{10, -5.1f}, true},
                           {{10, HXWorldSize.y + 5.1f}, true}, {{10, HXWorldSize.y + 4.9f}, false}};
    for (const Stage& s : stage) EXPECT_EQ(HXDroidRocket::isOutOfScreen(s.p), s.out) << s.p.x << "," << s.p.y;
    // Flying up with the trunk to its right, it turns right by the sideways gain plus the closing gain.
    b2Vec2 n = HXDroidRocket::steer(b2Vec2(0, 40), b2Vec2(10, 0), 0.04f, 0.03f, 1);
    // The velocity (0, 40) becomes the direction (0, 1), and the gains add 0.07 sideways. After
    // normalizing, x is about 0.0698.
    b2Vec2 want(0.04f + 0.03f, 1);
    want.Normalize();
    EXPECT_NEAR(n.x, want.x, 1e-5);
    EXPECT_NEAR(n.y, want.y, 1e-5);
    n = HXDroidRocket::steer(b2Vec2(0, 40), b2Vec2(-10, 0), 0.04f, 0.03f, 6);
    want = b2Vec2(-6 * 0.07f, 1);
    want.Normalize();
    EXPECT_NEAR(n.x, want.x, 1e-5) << "to the left, six times as hard";
    // steer returns a direction of length 1, not a velocity, so the speed has to be applied
    // separately.
    EXPECT_NEAR(n.Length(), 1, 1e-5);
}

TEST_F(DroidTest, RocketsPassThroughLooseObjectsAndTheFloor) {
    HXDroid* d = readyDroid(6);
    ASSERT_TRUE(d);
    // The block is dynamic so that a push would show in its velocity, and has no gravity so that
    // it stays in the rocket's path.
    b2Body* loose = block(kGameObjectDataTypeObject, at(d, b2Vec2(0, 12)), 1.5f, b2_dynamicBody);
    loose->SetGravityScale(0);
    tap(at(d, b2Vec2(0, 5)));
    ASSERT_EQ(HXDroidRocket::liveRockets().size(), 1u);
    HXDroidRocket* r = HXDroidRocket::liveRockets().front();
    r->setSteps(0, 0);  // straight up, through the block
    // At 40 m/s the rocket covers about 16 m in this time, enough to clear the block by the 2 m
    // asked for below.
    run(0.4f);
    ASSERT_EQ(HXDroidRocket::liveRockets().size(), 1u);
    EXPECT_FALSE(r->isExploded());
    EXPECT_GT(r->objBody()->GetPosition().y, loose->GetPosition().y + 2) << "through the block";
    EXPECT_NEAR(loose->GetLinearVelocity().Length(), 0, 0.5f) << "the block was not pushed";
}

// The gun's reload flag and the droid's didFireGun are watched together for 480 frames, as the
// moment of a reload isn't known beforehand.
TEST_F(DroidTest, TheMinigunFiresByItselfAndShakesWhileItIsNotReloading) {
    HXDroid* d = readyDroid(6);
    ASSERT_TRUE(d);
    auto t = press(at(d, b2Vec2(-5, 0)));
    Pistol* gun = d->leftArmGun();
    ASSERT_TRUE(gun);
    EXPECT_FALSE(d->didFireGun()) << "the shake waits for the first reload";
    bool paused = false, resumed = false;
    for (int i = 0; i < 60 * 8; ++i) {
        frame();
        if (!gun->didReload() && d->didFireGun()) paused = true;
        // The starting state, with didFireGun false, could pass for a resumed shake. It counts
        // only after a pause has been seen.
        if (paused && gun->didReload() && !d->didFireGun()) resumed = true;
    }
    EXPECT_TRUE(paused && resumed) << "the shake pauses in each reload";
    EXPECT_GT(gun->shotsFired(), 0u);
    lift(t);
    EXPECT_FALSE(d->leftArmGun());
}

TEST_F(DroidTest, BadDataMakesNoGunOrRocketAndAnotherItemEndsWhatItStarted) {
    // A gun definition naming nothing: no minigun, one line.
    auto droidDef = defWith("DroidDefinition", {{"LeftArmGun", Value("NoSuchGun")}});
    catalogue->setObjectForKey(Value(droidDef.get()), "DroidDefinition");
    catalogue->removeObjectForKey("DroidRocket");
    // The catalogue is changed first, then the shared factory is dropped and filled from it again,
    // all before the droid is made; otherwise the droid would come from the old definitions.
    HXObjectFactory::purgeSharedFactory();
    HXObjectFactory::sharedFactory()->initWithDefinitions(catalogue.get());
    HXDroid* d = readyDroid();
    ASSERT_TRUE(d);
    {
        LogCapture log;
        auto t = press(at(d, b2Vec2(-5, 0)));
        EXPECT_EQ(d->cState(), HXDroid::kMinigun);
        EXPECT_FALSE(d->leftArmGun());
        // Several frames pass with the touch held and no gun. The single log line counted below
        // shows that the failure isn't reported again each frame.
        run(0.2f);
        lift(t);
        size_t lines = 0;
        for (size_t at = log.text().find("makes no minigun"); at != std::string::npos; at = log.text().find("makes no minigun", at + 1)) ++lines;
        EXPECT_EQ(lines, 1u) << log.text();
        EXPECT_TRUE(log.contains("NoSuchGun"));
    }
    tap(at(d, b2Vec2(0, 5)));
    EXPECT_EQ(d->rocketsFired(), 0u);
    EXPECT_EQ(d->rocketsLoaded(), 8u) << "no rocket definition: the launcher keeps its rockets";
    // Another item chosen while the laser burns: the laser, the running and the droid go.
    auto t = press(at(d, b2Vec2(4, 0)));
    ASSERT_TRUE(d->runningAction());
    // Held in a Ptr so that the address compared below still belongs to this action once the droid
    // has let it go.
    Ptr<HXGrumboAction> running(static_cast<HXGrumboAction*>(d->runningAction()));
    const std::string next = "HXObjectCreateController";
    // The notification is posted directly, which stands for choosing another item. After the
    // frames that follow d must not be used, as the droid is gone.
    NotificationCenter::defaultCenter().postNotificationName(kControllerWillChangeNotification, Value(next));
    run(0.1f);
    EXPECT_FALSE(droid());
    HXGrumboActionManager* actions = grumbo->actionManager();
    EXPECT_NE(actions->currentAction(), running.get());
    // Checking the current action isn't enough: a running action left in the queue would start
    // later.
    for (const auto& a : actions->queue()) EXPECT_NE(a.get(), running.get());
    // The finger is still down from before the droid went, so lifting it must work without a droid
    // to receive it.
    lift(t);
    // Autoreleased references can keep the droid alive, so the pool is drained before the live
    // list is checked.
    AutoreleasePool::drain();
    EXPECT_TRUE(HXDroid::liveDroids().empty());
}

// The resource folder is rebuilt from links to everything but the left-out files, so only those
// are missing and the rest of the stage loads as usual.
TEST_F(DroidTest, WithoutItsParticleFilesItStillLandsFliesAndBurns) {
    // The built resources without the droid's particle files.
    TempDir bare{"grumbo-droid-bare"};
    namespace fs = std::filesystem;
    for (const auto& e : fs::directory_iterator(itemsResourceFolder())) {
        const std::string name = e.path().filename().string();
        // rfind with position 0 matches only at the start of the name, so a file with "droid"
        // further on is still linked.
        if (name.rfind("droid", 0) == 0 || name == "M202.plist") continue;
        fs::create_symlink(e.path(), fs::path(bare.path()) / name);
    }
    QKBundle::setResourceDirectory(bare.path());
    // The cache could still hold files read from the full folder, and the missing ones would then
    // be found after all.
    QKFileCache::sharedFileCache()->removeAllObjects();
    // The capture starts before the droid is made, because the missing files are reported while it
    // is being built.
    LogCapture log;
    HXDroid* d = readyDroid(6);
    ASSERT_TRUE(d);
    for (const char* file : {"droidFire_0.plist", "droidSteam.plist", "droidDustRight.plist", "droidLaser.plist"})
        EXPECT_TRUE(log.contains(file)) << file;
    auto t = press(at(d, b2Vec2(0, -2)));
    run(1);
    EXPECT_TRUE(d->onAir()) << "it flies without flames";
    lift(t);
    run(2);
    t = press(at(d, b2Vec2(4, 0)));
    move(t, grumbo->body()->GetPosition());
    run(1);
    EXPECT_GT(d->laserHits(), 0u) << "the laser burns without its stream";
    lift(t);
    tap(at(d, b2Vec2(0, 5)));
    run(1);
    EXPECT_EQ(d->rocketsFired(), 1u) << "a rocket flies without its trail";
    // The resource directory is a global setting that outlasts this test, so it is put back for
    // those that run after it.
    QKBundle::setResourceDirectory(itemsResourceFolder());
}
