// The carnivorous plant as the player meets it: the bodies and springs it is built of, where
// its pictures lie and what they are drawn over, and its shows read frame by frame (the leaves
// popping up, the head unfolding and twitching, the leaves' sway, the bobbing head, the jaws
// opening, chomping, drooping asleep and waking).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/GameObjectData.h"
#include "core/HXGlobalStatistic.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKScheduler.h"
#include "engine/QKAction.h"
#include "engine/QKActionInterval.h"
#include "engine/QKParticleSystem.h"
#include "items/framework/HXStrokeNode.h"
#include "items/traps/HXPlantusPredatus.h"
#include "tests/items/TrapsShowsTestSupport.h"
#include "tests/items/TrapsTestSupport.h"
#include "tests/support/ShowRecorder.h"

namespace {

struct PlantShowsTest : PlantFieldTest<TrapsFieldTest> {
    void SetUp() override {
        TrapsFieldTest::SetUp();
        if (HasFatalFailure()) return;
        openField("Plantus");
    }
    void frame() {
        physics->step(kDt, 10, 3);
        if (plant) plant->update(kDt);
        QKScheduler::sharedScheduler()->tick(kDt);
        tick(1);
    }
    // Frames until the stem has grown, sampled; false when it never ends.
    bool growSampled(ShowRecorder& rec) {
        for (int i = 0; i < 60 * 10 && plant->cState() == 1; ++i) {
            frame();
            rec.sample();
        }
        return plant->cState() == 0;
    }
    static b2Vec2 plantHome() { return b2Vec2(HXWorldSize.x - 8, 16); }
    static b2Vec2 plantFoot() { return b2Vec2(HXWorldSize.x - 7, 2.7f); }
};

// A spring's stiffness for its frequency between two masses (one of 0: a body that does not move).
float plantSpringStiffness(float massA, float massB, float hz) {
    const float m = massA > 0 && massB > 0 ? massA * massB / (massA + massB) : std::max(massA, massB);
    const float w = 2 * b2_pi * hz;
    return m * w * w;
}

TEST_F(PlantShowsTest, TheHeadStemAndFootAreTheBodiesAndSpringsTheyAreMadeOf) {
    makePlant();
    const float W = HXWorldSize.x;
    b2Body* head = plant->headBody();
    ASSERT_TRUE(head);
    EXPECT_NEAR(head->GetPosition().x, W - 8, 1e-4f);
    EXPECT_NEAR(head->GetPosition().y, 16, 1e-4f);
    EXPECT_TRUE(head->IsFixedRotation());
    EXPECT_FLOAT_EQ(head->GetGravityScale(), 0);
    struct Circle {
        float radius, x, density;
    };
    // The head: a heavy ball and a light one behind it, both passing through the plant's own bodies.
    const Circle headCircles[] = {{2, 0, 100}, {3, -3, 1}};
    for (const Circle& c : headCircles) {
        SCOPED_TRACE(c.radius);
        const b2Fixture* found = nullptr;
        for (const b2Fixture* f = head->GetFixtureList(); f; f = f->GetNext())
            if (std::fabs(f->GetShape()->m_radius - c.radius) < 1e-4f) found = f;
        ASSERT_TRUE(found);
        const auto* circle = static_cast<const b2CircleShape*>(found->GetShape());
        EXPECT_NEAR(circle->m_p.x, c.x, 1e-4f);
        EXPECT_NEAR(circle->m_p.y, 0, 1e-4f);
        EXPECT_FLOAT_EQ(found->GetDensity(), c.density);
        EXPECT_FLOAT_EQ(found->GetFriction(), 0.5f);
        EXPECT_FLOAT_EQ(found->GetRestitution(), 0.2f);
        EXPECT_FALSE(found->IsSensor());
        EXPECT_EQ(found->GetFilterData().categoryBits, 1);
        EXPECT_EQ(found->GetFilterData().maskBits, 0xFFFF);
        EXPECT_EQ(found->GetFilterData().groupIndex, -5);
    }
    b2Body* foot = plant->objBody();
    ASSERT_TRUE(foot);
    EXPECT_EQ(foot->GetType(), b2_kinematicBody);
    EXPECT_NEAR(foot->GetPosition().x, W - 7, 1e-4f);
    EXPECT_NEAR(foot->GetPosition().y, 2.7f, 1e-4f);
    // The stem, from the foot upward: balls of 0.8 m that touch nothing.
    const b2Vec2 stemAt[5] = {{0, 5}, {5, 8}, {6, 12}, {6, 15}, {2, 17}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        b2Body* b = plant->stemBody(i);
        EXPECT_NEAR(b->GetPosition().x, W - 7 + stemAt[i].x, 1e-4f);
        EXPECT_NEAR(b->GetPosition().y, stemAt[i].y, 1e-4f);
        EXPECT_FLOAT_EQ(b->GetGravityScale(), 0);
        const b2Fixture* f = b->GetFixtureList();
        ASSERT_TRUE(f);
        EXPECT_FLOAT_EQ(f->GetShape()->m_radius, 0.8f);
        EXPECT_FLOAT_EQ(f->GetDensity(), 200);
        EXPECT_FLOAT_EQ(f->GetFriction(), 0.5f);
        EXPECT_FLOAT_EQ(f->GetRestitution(), 0.2f);
        EXPECT_EQ(f->GetFilterData().maskBits, 0);
    }
    // The springs: each by its two bodies, its frequency and where it holds the first body.
    b2Body* s[5];
    for (int i = 0; i < 5; ++i) s[i] = plant->stemBody(i);
    // Their masses as the springs were made, the stem moving: 200 a square metre of ball,
    // the head's two balls of 100 and 1; the foot does not move.
    const float stem = 200 * b2_pi * 0.8f * 0.8f, headMass = 100 * b2_pi * 4 + 1 * b2_pi * 9;
    struct Spring {
        b2Body *a, *b;
        float hz;
        b2Vec2 anchorA;
        float massA, massB;
    };
    const Spring springs[] = {
        {s[0], s[1], 60, s[0]->GetPosition(), stem, stem}, {s[1], s[2], 60, s[1]->GetPosition(), stem, stem},
        {s[2], s[3], 60, s[2]->GetPosition(), stem, stem}, {s[3], s[4], 60, s[3]->GetPosition(), stem, stem},
        {foot, s[1], 1, foot->GetPosition() + b2Vec2(6, 3), 0, stem},
        {s[0], s[2], 10, s[0]->GetPosition(), stem, stem}, {s[1], s[3], 10, s[1]->GetPosition(), stem, stem},
        {s[2], s[4], 10, s[2]->GetPosition(), stem, stem}, {s[3], head, 10, s[3]->GetPosition(), stem, headMass},
    };
    for (const Spring& sp : springs) {
        b2DistanceJoint* found = nullptr;
        for (b2Joint* j = physics->world()->GetJointList(); j; j = j->GetNext())
            if (j->GetType() == e_distanceJoint && j->GetBodyA() == sp.a && j->GetBodyB() == sp.b) found = static_cast<b2DistanceJoint*>(j);
        ASSERT_TRUE(found) << "a spring of " << sp.hz << " Hz";
        const float stiffness = plantSpringStiffness(sp.massA, sp.massB, sp.hz);
        EXPECT_NEAR(found->GetStiffness(), stiffness, 1e-3f * stiffness) << sp.hz << " Hz";
        EXPECT_FLOAT_EQ(found->GetDamping(), 0);
        EXPECT_FALSE(found->GetCollideConnected());
        EXPECT_NEAR(found->GetAnchorA().x, sp.anchorA.x, 1e-3f);
        EXPECT_NEAR(found->GetAnchorA().y, sp.anchorA.y, 1e-3f);
        EXPECT_NEAR(found->GetLength(), (sp.anchorA - sp.b->GetPosition()).Length(), 1e-3f);
    }
    // Welded: the stem's foot to the foot, its top to the head.
    auto welded = [&](b2Body* a, b2Body* b) {
        for (b2Joint* j = physics->world()->GetJointList(); j; j = j->GetNext())
            if (j->GetType() == e_weldJoint && j->GetBodyA() == a && j->GetBodyB() == b) return true;
        return false;
    };
    EXPECT_TRUE(welded(foot, s[0]));
    EXPECT_TRUE(welded(s[4], head));
}

TEST_F(PlantShowsTest, ItsPicturesLieAtTheirPlacesAndDepths) {
    makePlant();
    ShowRecorder rec(layer.get());
    rec.sample();
    const float ptm = HXPTMRatio;
    struct Picture {
        const char* name;
        int z;
        Point anchor;
        bool onLayer;  // else in the head's holder
    };
    const Picture pictures[] = {
        {"BaseLeafs_BACK.png", 400, Point(0.5f, 0.5f), true},
        {"BaseLeafs_FRONT.png", 600, Point(0.5f, 0.5f), true},
        {"Jaw_DOWN.png", 1, Point(1, 0.5f), false},
        {"Jaw_UP.png", 1, Point(1, 0.5f), false},
        {"HeadLeafs.png", 0, Point(0.3f, 0.5f), false},
    };
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.name);
        const ShowTrack* t = rec.track(p.name);
        ASSERT_TRUE(t);
        QKNode* n = t->node.get();
        ASSERT_TRUE(n);
        EXPECT_EQ(t->first().z, p.z);
        EXPECT_NEAR(n->anchorPoint().x, p.anchor.x, 1e-4f);
        EXPECT_NEAR(n->anchorPoint().y, p.anchor.y, 1e-4f);
        EXPECT_EQ(n->parent(), p.onLayer ? static_cast<QKNode*>(layer.get()) : plant->jaws());
    }
    for (const char* leaves : {"BaseLeafs_BACK.png", "BaseLeafs_FRONT.png"}) {
        const ShowTrack* t = rec.track(leaves);
        EXPECT_NEAR(t->first().at.x, plantFoot().x * ptm, 1) << leaves;
        EXPECT_NEAR(t->first().at.y, plantFoot().y * ptm, 1) << leaves;
    }
    ASSERT_TRUE(plant->jaws());
    EXPECT_EQ(plant->jaws()->zOrder(), 680);
    EXPECT_EQ(plant->jaws()->parent(), layer.get());
    ASSERT_TRUE(plant->caulis());
    EXPECT_EQ(plant->caulis()->zOrder(), 500);
    EXPECT_EQ(plant->caulis()->parent(), layer.get());
    // The spit comes out of the mouth, over the jaws.
    QKNode* spit = nullptr;
    for (const Ptr<QKNode>& c : plant->jaws()->children())
        if (dynamic_cast<QKParticleSystem*>(c.get())) spit = c.get();
    ASSERT_TRUE(spit);
    EXPECT_EQ(spit->zOrder(), 4);
    EXPECT_NEAR(spit->position().x, -1.8f * ptm, 0.5f);
    EXPECT_NEAR(spit->position().y, -0.5f * ptm, 0.5f);
}

TEST_F(PlantShowsTest, TheLeavesPopUpTheHeadUnfoldsAndTwitchesAndTheLeavesSwayOnceGrown) {
    makePlant();
    ShowRecorder rec(layer.get());
    const float f = rec.frameTime();
    // The head's pictures' own places, frame by frame (their holder moves with the stem's tip).
    std::vector<std::pair<float, float>> jawUpX;
    const ShowTrack* jawTrack = nullptr;
    auto sampled = [&] {
        frame();
        rec.sample();
        if (!jawTrack) jawTrack = rec.track("Jaw_UP.png");
        if (QKNode* n = jawTrack ? jawTrack->node.get() : nullptr) jawUpX.emplace_back(rec.now(), n->position().x);
    };
    for (int i = 0; i < 60 * 10 && plant->cState() == 1; ++i) sampled();
    ASSERT_EQ(plant->cState(), 0) << "grown";
    const float grownAt = rec.now();
    for (int i = 0; i < 60 * 4; ++i) sampled();
    // The leaves pop up from nothing past their size in 0.7 s and settle in 0.1 s.
    for (const char* leaves : {"BaseLeafs_BACK.png", "BaseLeafs_FRONT.png"}) {
        SCOPED_TRACE(leaves);
        const ShowTrack* t = rec.track(leaves);
        ASSERT_TRUE(t);
        EXPECT_NEAR(t->first().scaleX, 0.01f, 0.02f);
        EXPECT_NEAR(t->range(ShowTrack::scaleOf, 0, 1).second, 1.1f, 0.005f);
        EXPECT_NEAR(t->firstTime([](const DrawnSample& s) { return s.scaleX > 1.099f; }), 0.7f, 2 * f);
        EXPECT_NEAR(t->changeSpan(ShowTrack::scaleOf, 0, 0.95f).end, 0.8f, 2 * f);
        EXPECT_NEAR(t->at(0.85f).scaleX, 1.0f, 1e-3f);
    }
    // The head waits for the leaves, grows past its size in 0.6 s from 0.9 s and settles in 0.15 s.
    const ShowTrack* jaws = rec.trackOf(plant->jaws());
    ASSERT_TRUE(jaws);
    EXPECT_NEAR(jaws->at(0.85f).scaleX, 0.01f, 1e-3f);
    // (Timed from when it starts: the delayed start and a show's first frame come a few frames late.)
    const ShowTrack::Span grows = jaws->changeSpan(ShowTrack::scaleOf);
    const float g0 = grows.start;
    EXPECT_NEAR(g0, 0.9f, 4 * f);
    EXPECT_NEAR(grows.end - g0, 0.75f, 2 * f);
    EXPECT_NEAR(jaws->range(ShowTrack::scaleOf).second, 1.1f, 0.005f);
    EXPECT_NEAR(jaws->firstTime([](const DrawnSample& s) { return s.scaleX > 1.099f; }) - g0, 0.6f, 2 * f);
    EXPECT_NEAR(jaws->last().scaleX, 1.0f, 1e-3f);
    // The head's pictures twitch a metre back 0.85 s into the unfolding, and forth again.
    ASSERT_FALSE(jawUpX.empty());
    const float restX = jawUpX.front().second;
    float leftMost = restX, leftAt = -1, backAt = -1, startAt = -1;
    for (auto [t, x] : jawUpX) {
        if (startAt < 0 && std::fabs(x - restX) > 1e-3f) startAt = t - f;
        if (x < leftMost - 1e-4f) leftMost = x, leftAt = t;
        if (startAt >= 0 && backAt < 0 && t > leftAt + f && std::fabs(x - restX) < 1e-3f) backAt = t;
    }
    EXPECT_NEAR(startAt - g0, 0.85f, 2 * f);
    EXPECT_NEAR(leftMost - restX, -HXPTMRatio, 0.5f);
    EXPECT_NEAR(leftAt - g0, 1.0f, 2 * f);
    EXPECT_NEAR(backAt - g0, 1.15f, 2 * f);
    // Grown, the leaves sway for ever: the back ones squat to (0.97, 0.92) and rock 2.5 degrees
    // one way first, the front ones squat in turn and rock the other way.
    struct Sway {
        const char* name;
        float firstTurn;    // degrees a second in, on the screen
        float squatAtHalf;  // scale x half a second in
    };
    const Sway sways[] = {{"BaseLeafs_BACK.png", -2.5f, 0.97f}, {"BaseLeafs_FRONT.png", 2.5f, 1.0f}};
    for (const Sway& s : sways) {
        SCOPED_TRACE(s.name);
        const ShowTrack* t = rec.track(s.name);
        const float turnedAt1 = t->at(grownAt + 1).rotation - t->at(grownAt).rotation;
        EXPECT_NEAR(turnedAt1, s.firstTurn, 0.2f);
        EXPECT_NEAR(t->at(grownAt + 3).rotation - t->at(grownAt).rotation, -s.firstTurn, 0.2f);
        EXPECT_NEAR(t->at(grownAt + 4).rotation - t->at(grownAt).rotation, 0, 0.2f);
        EXPECT_NEAR(t->at(grownAt + 0.5f).scaleX, s.squatAtHalf, 0.01f);
        EXPECT_NEAR(t->range(ShowTrack::scaleYOf, grownAt, grownAt + 4).first, 0.92f, 0.01f);
        EXPECT_NEAR(t->range(ShowTrack::scaleYOf, grownAt, grownAt + 4).second, 1.0f, 0.01f);
    }
}

TEST_F(PlantShowsTest, TheHeadGoesHomeAndBobsAMetreASecondTurningEveryThreeSeconds) {
    makePlant();
    ShowRecorder rec(layer.get());
    ASSERT_TRUE(growSampled(rec));
    std::vector<float> turns;  // times the bob turns
    float last = 0;
    bool idleSeen = false;
    for (int i = 0; i < 60 * 12; ++i) {
        frame();
        rec.sample();
        if (!plant->isIdleAnimationRunning()) continue;
        const float vy = plant->headBody()->GetLinearVelocity().y;
        if (idleSeen && vy * last < 0) turns.push_back(rec.now());
        if (idleSeen) {
            EXPECT_NEAR(std::fabs(vy), 1, 1e-3f);
            EXPECT_NEAR(plant->headBody()->GetLinearVelocity().x, 0, 1e-3f);
        }
        idleSeen = true, last = vy;
    }
    ASSERT_TRUE(idleSeen) << "home";
    EXPECT_LT((plant->headBody()->GetPosition() - plantHome()).Length(), 2 + 3.5f) << "bobbing about home";
    ASSERT_GE(turns.size(), 2u);
    for (size_t k = 1; k < turns.size(); ++k) EXPECT_NEAR(turns[k] - turns[k - 1], 3, 2 * rec.frameTime());
}

TEST_F(PlantShowsTest, TheJawsOpenNearTheDollChompEachBiteDroopAsleepAndWake) {
    addDoll();
    registry()->characters().push_back(grumbo);
    makePlant();
    ShowRecorder rec(layer.get());
    const float f = rec.frameTime();
    ASSERT_TRUE(growSampled(rec));
    for (int i = 0; i < 30; ++i) frame(), rec.sample();
    const ShowTrack* up = rec.track("Jaw_UP.png");
    const ShowTrack* down = rec.track("Jaw_DOWN.png");
    ASSERT_TRUE(up && down);
    QKNode* upNode = up->node.get();
    QKNode* downNode = down->node.get();
    ASSERT_FALSE(plant->jawsIsOpened()) << "the doll stands far off";
    // Within 12 m the jaws open: the lower to -40 degrees, the upper to +40, in 0.3 s.
    grumbo->resetPositionAtPoint(plant->headBody()->GetPosition() - b2Vec2(9, 5));
    std::vector<std::pair<float, float>> upTurn, downTurn;  // the jaws' own turns
    auto sampleJaws = [&] {
        rec.sample();
        upTurn.emplace_back(rec.now(), upNode->rotation());
        downTurn.emplace_back(rec.now(), downNode->rotation());
    };
    const float nearAt = rec.now();
    const b2Vec2 held = grumbo->body()->GetPosition();
    for (int i = 0; i < 30 && !plant->isStartEating(); ++i) {
        grumbo->resetPositionAtPoint(held);  // held there by a hand
        frame(), sampleJaws();
    }
    ASSERT_TRUE(plant->jawsIsOpened() || plant->isStartEating());
    auto turnAt = [](const std::vector<std::pair<float, float>>& v, float t) {
        for (auto [s, r] : v)
            if (s >= t - 1e-4f) return r;
        return v.back().second;
    };
    auto reached = [](const std::vector<std::pair<float, float>>& v, float from, float value) {
        for (auto [s, r] : v)
            if (s >= from && std::fabs(r - value) < 0.05f) return s;
        return -1.0f;
    };
    if (!plant->isStartEating()) {
        EXPECT_NEAR(reached(upTurn, nearAt, 40) - nearAt, 0.3f, 2 * f);
        EXPECT_NEAR(reached(downTurn, nearAt, -40) - nearAt, 0.3f, 2 * f);
        EXPECT_NEAR(turnAt(upTurn, nearAt + 0.15f), 20, 4);
    }
    // Seized, bitten: 0.4 s after each bite the jaws chomp, to +-40 in 0.2 s and shut in 0.2 s.
    grumbo->resetPositionAtPoint(plant->headBody()->GetPosition() - b2Vec2(3, 3));
    float bitAt = -1;
    for (int i = 0; i < 60 * 20 && !plant->isSleeping(); ++i) {
        const bool eating = plant->isEating();
        frame();
        sampleJaws();
        if (bitAt < 0 && eating && !plant->isEating()) bitAt = rec.now();
    }
    ASSERT_GT(bitAt, 0) << "a bite";
    ASSERT_TRUE(plant->isSleeping()) << "all eaten";
    const float chompAt = bitAt + 0.4f;
    EXPECT_NEAR(turnAt(upTurn, chompAt + 0.2f + f), 40, 3);
    EXPECT_NEAR(turnAt(downTurn, chompAt + 0.2f + f), -40, 3);
    EXPECT_NEAR(turnAt(upTurn, chompAt + 0.4f + 2 * f), 0, 3);
    EXPECT_NEAR(turnAt(downTurn, chompAt + 0.4f + 2 * f), 0, 3);
    EXPECT_LT(std::fabs(turnAt(upTurn, chompAt - 2 * f)), std::fabs(turnAt(upTurn, chompAt + 0.1f))) << "not before the chomp";
    // Asleep: the head droops to -70 degrees in 3 s, then rocks 5 degrees a second ten times over.
    const float asleepAt = rec.now();
    const QKAction* droop = plant->jaws()->getActionByTag(213);
    ASSERT_TRUE(droop);
    EXPECT_NEAR(static_cast<const QKFiniteTimeAction*>(droop)->duration(), 3 + 10 * 2, 1e-3f);
    for (int i = 0; i < static_cast<int>(60 * 10.2f); ++i) frame(), rec.sample();
    const ShowTrack* jaws = rec.trackOf(plant->jaws());
    ASSERT_TRUE(jaws);
    EXPECT_NEAR(jaws->at(asleepAt + 3).rotation, -70, 1);
    EXPECT_NEAR(jaws->at(asleepAt + 4).rotation, -65, 1);
    EXPECT_NEAR(jaws->at(asleepAt + 5).rotation, -70, 1);
    EXPECT_NEAR(jaws->at(asleepAt + 7).rotation, -70, 1);
    // Nine seconds in it wakes and lifts its head to -20 degrees in 0.8 s.
    EXPECT_FALSE(plant->isSleeping());
    EXPECT_NEAR(jaws->at(asleepAt + 8).rotation, -65, 1) << "still rocking";
    EXPECT_NEAR(jaws->at(asleepAt + 9).rotation, -70, 1);
    EXPECT_NEAR(jaws->at(asleepAt + 9 + 0.4f).rotation, -45, 3) << "lifting";
    EXPECT_NEAR(jaws->at(asleepAt + 9 + 0.8f + f).rotation, -20, 2);
}

TEST_F(PlantShowsTest, TheHeadTravelsAtItsSpeedsAndTheKillPaysFiftyAndKnocksTheDollOut) {
    addDoll();
    registry()->characters().push_back(grumbo);
    makePlant();
    ShowRecorder rec(layer.get());
    ASSERT_TRUE(growSampled(rec));
    // Pushed away from home, it heads back at 10 m/s.
    b2Body* head = plant->headBody();
    grumbo->resetPositionAtPoint(b2Vec2(3, 4));
    head->SetTransform(plantHome() - b2Vec2(6, 0), 0);
    plant->reversePlantus();
    frame();
    b2Vec2 toHome = plantHome() - head->GetPosition();
    toHome.Normalize();
    EXPECT_NEAR((head->GetLinearVelocity() - 10 * toHome).Length(), 0, 0.05f) << "home at 10 m/s";
    // A part within reach is seized: the head and it close at 40 m/s each.
    for (int i = 0; i < 120 && plant->isReverse(); ++i) frame();
    HXGlobalStatistic* stats = HXGlobalStatistic::sharedStatistic();
    const long bucks = stats->money();
    grumbo->resetPositionAtPoint(head->GetPosition() - b2Vec2(3, 3));
    b2Body* part = plant->getNearestGrumboPart();
    ASSERT_TRUE(part);
    plant->update(kDt);
    ASSERT_TRUE(plant->isStartEating());
    b2Vec2 d = head->GetPosition() - part->GetPosition();
    d.Normalize();
    EXPECT_NEAR((part->GetLinearVelocity() - 40 * d).Length(), 0, 0.05f);
    EXPECT_NEAR((head->GetLinearVelocity() + 40 * d).Length(), 0, 0.05f);
    // The seized part's picture shrinks to nothing in half a second.
    const GameObjectData* data = HXBodyData(part);
    ASSERT_TRUE(data && data->sprite);
    QKNode* picture = data->sprite;
    std::vector<std::pair<float, float>> shrink;
    const float whole = picture->scale();
    for (int i = 0; i < 36; ++i) {
        frame();
        shrink.emplace_back(static_cast<float>(i + 1) / 60, picture->scale());
    }
    EXPECT_NEAR(shrink[15].second, whole * (1 - 15.0f / 30), 0.1f * whole) << "half way at a quarter second";
    EXPECT_NEAR(shrink[31].second, 0, 0.02f) << "gone by half a second";
    // Eaten to the head: the kill pays 50 and knocks him out for 15 s.
    for (int i = 0; i < 60 * 20 && !plant->isSleeping(); ++i) frame();
    ASSERT_TRUE(plant->isSleeping());
    EXPECT_EQ(stats->money() - bucks, 50);
    EXPECT_TRUE(grumbo->isKnockedOut());
    // Asleep it sinks toward its sleeping place at 3 m/s.
    b2Vec2 toSleep = b2Vec2(HXWorldSize.x - 9.5f, 13) - head->GetPosition();
    if (toSleep.Length() > 2) {
        toSleep.Normalize();
        frame();
        EXPECT_NEAR((head->GetLinearVelocity() - 3 * toSleep).Length(), 0, 0.2f);
    }
}

}  // namespace
