// The lightning bolt and the finger lightning at their rules' edges: the bolt's ribbon over its
// glow, the glow never thinner than a fifth and pointed at its tip, every point of both tinted,
// the jagged path running to the guide's end, branches leaving the bolt at 25 to 35 degrees in
// two-metre steps that turn 30 degrees at most, and the flicker (a tenth of a second a round,
// half of it on, a hundred rounds, then dark); the finger's path laid back beyond whichever edge
// its first stroke came from, grown in 2.3 m steps under the drawing finger only, and a caught
// part pinned where it is while the doll is shaken back and forth every 0.04 s.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/HXWorldGlobals.h"
#include "engine/QKDirector.h"
#include "items/framework/HXStrokeNode.h"
#include "items/traps/HXLightning.h"
#include "items/traps/HXLightningController.h"
#include "platform/Clock.h"
#include "tests/items/SelectedControllerTestSupport.h"

namespace {

cppArray<b2Vec2> lightningRulesGuide(uint32_t n) {
    cppArray<b2Vec2> v(n);
    for (uint32_t k = 0; k < n; ++k) v.append(b2Vec2(15.0f * k, 100));
    return v;
}

float lightningRulesDegrees(b2Vec2 from, b2Vec2 to) {
    float a = (std::atan2(to.y, to.x) - std::atan2(from.y, from.x)) * 180 / b2_pi;
    while (a > 180) a -= 360;
    while (a < -180) a += 360;
    return a;
}

struct LightningRulesTest : SelectedControllerTest {
    // A finger on the stage at a point in metres.
    static Ptr<QKTouch> lightningFinger(long id, b2Vec2 at) { return touchAt(id, Point(at.x * HXPTMRatio, at.y * HXPTMRatio)); }
    static void lightningMove(const Ptr<QKTouch>& t, b2Vec2 to) {
        t->moveTo(QKDirector::sharedDirector()->convertToUI(Point(to.x * HXPTMRatio, to.y * HXPTMRatio)), 0);
    }
};

// ---- the bolt ----------------------------------------------------------------------------

TEST_F(LightningRulesTest, TheRibbonLiesOverItsGlowWhichIsAtLeastAFifthWideAndEveryPointIsTinted) {
    Random::seed(21);
    auto bolt = HXLightning::lightningWithVertsConfig(lightningRulesGuide(12), {0.3f, 0, 0, 0.2f});
    ASSERT_TRUE(bolt);
    HXStrokeNode* ribbon = bolt->lightning();
    HXStrokeNode* glow = bolt->glow();
    ASSERT_TRUE(ribbon && glow);
    EXPECT_EQ(ribbon->zOrder(), 51);
    EXPECT_EQ(glow->zOrder(), 50);
    // The glow runs along the guide itself, 12 points, never thinner than 0.2, its tip 0.
    const cppArray<float>& scales = glow->pathScale();
    ASSERT_EQ(scales.count, 12u);
    for (uint32_t i = 0; i + 1 < scales.count; ++i) EXPECT_GE(scales[i], 0.2f - 1e-6f) << i;
    EXPECT_FLOAT_EQ(scales[0], 0.3f) << "full width at the start";
    EXPECT_FLOAT_EQ(scales[scales.count - 1], 0.0f) << "pointed at the tip";
    // The jagged path runs the whole guide: its last point reaches the guide's last vertex.
    const cppArray<b2Vec2>& j = bolt->boltVerts();
    ASSERT_GE(j.count, 2u);
    EXPECT_GE(j[j.count - 1].x, 15.0f * 11 - 1e-3f);
    EXPECT_LE(j[j.count - 1].x, 15.0f * 11 + 15.0f + 1e-3f) << "a step past it at most";
    for (uint32_t i = 1; i < j.count; ++i) EXPECT_GE(j[i].x - j[i - 1].x, 9.0f - 1e-3f) << "steps of 0.6 m at least";
    // Every point of both ribbons is tinted, the last too, on and off.
    for (uint8_t v : {uint8_t(255), uint8_t(0)}) {
        bolt->setOpacity(v);
        const cppArray<qkColor4B>& body = bolt->lightningColors();
        const cppArray<qkColor4B>& halo = bolt->glowColors();
        ASSERT_EQ(body.count, ribbon->segmentsCount());
        ASSERT_EQ(halo.count, glow->segmentsCount());
        const qkColor4B lastBody = body[body.count - 1], lastHalo = halo[halo.count - 1];
        EXPECT_EQ(lastBody.r, v);
        EXPECT_EQ(lastBody.a, v);
        EXPECT_EQ(lastHalo.r, 50 * v / 255);
        EXPECT_EQ(lastHalo.b, 100 * v / 255);
        EXPECT_EQ(lastHalo.a, v);
    }
}

TEST_F(LightningRulesTest, BranchesLeaveTheBoltAtTwentyFiveToThirtyFiveDegreesInTwoMetreStepsTurningThirtyAtMost) {
    int left = 0, right = 0;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        Random::seed(seed);
        auto bolt = HXLightning::lightningWithVertsConfig(lightningRulesGuide(12), {1.5f, 4, 0, 0.2f});
        ASSERT_TRUE(bolt);
        const cppArray<b2Vec2>& j = bolt->boltVerts();
        ASSERT_EQ(bolt->childLightnings().size(), 2u);
        for (const auto& child : bolt->childLightnings()) {
            const cppArray<b2Vec2>& v = child->guideVerts();
            ASSERT_GE(v.count, 3u);
            uint32_t at = 0;
            while (at < j.count && (j[at] - v[0]).Length() > 1e-3f) ++at;
            ASSERT_LT(at, j.count) << "a branch starts on a point of the bolt";
            ASSERT_GE(at, 1u);
            const float first = lightningRulesDegrees(j[at] - j[at - 1], v[1] - v[0]);
            EXPECT_GE(std::fabs(first), 25 - 0.01f);
            EXPECT_LE(std::fabs(first), 35 + 0.01f);
            (first > 0 ? left : right) += 1;
            for (uint32_t i = 1; i < v.count; ++i) {
                EXPECT_NEAR((v[i] - v[i - 1]).Length(), 2 * HXPTMRatio, 1e-2f) << "two metres a step";
                if (i >= 2) {
                    EXPECT_LE(std::fabs(lightningRulesDegrees(v[i - 1] - v[i - 2], v[i] - v[i - 1])), 30 + 0.01f);
                }
            }
        }
    }
    EXPECT_GT(left, 0) << "branches go to both sides";
    EXPECT_GT(right, 0) << "branches go to both sides";
}

TEST_F(LightningRulesTest, TheBoltFlickersATenthOfASecondARoundHalfOnAHundredRoundsThenStaysDark) {
    Random::seed(4);
    auto bolt = HXLightning::lightningWithVertsConfig(lightningRulesGuide(8), {1.5f, 0, 0, 0.2f});
    ASSERT_TRUE(bolt);
    layer->addChild(bolt.get());  // on the running stage its flicker runs
    EXPECT_EQ(bolt->opacity(), 255) << "on as it is made";
    const float dt = 0.005f;
    float t = 0, firstOff = -1;
    int ons = 0, onSamples = 0, samples = 0;
    uint8_t was = bolt->opacity();
    while (t < 1.0f - dt / 2) {
        frames(1, dt);
        t += dt;
        const uint8_t now = bolt->opacity();
        ASSERT_TRUE(now == 0 || now == 255) << "all or nothing";
        if (was == 255 && now == 0 && firstOff < 0) firstOff = t;
        ons += was == 0 && now == 255;
        onSamples += now == 255, ++samples;
        was = now;
    }
    EXPECT_NEAR(firstOff, 0.075f, 0.011f) << "off half-way through the first fade out";
    EXPECT_EQ(ons, 9) << "back on every tenth of a second";
    EXPECT_NEAR(static_cast<float>(onSamples) / samples, 0.5f, 0.04f) << "on half the time";
    // The hundredth round ends at 10 s: still flickering just before, dark for good after.
    bool onLate = false;
    while (t < 9.99f) {
        frames(1, dt);
        t += dt;
        if (t > 9.9f) onLate |= bolt->opacity() == 255;
    }
    EXPECT_TRUE(onLate) << "the last round still shows";
    bool onAfter = false;
    while (t < 10.6f) {
        frames(1, dt);
        t += dt;
        onAfter |= bolt->opacity() == 255;
    }
    EXPECT_FALSE(onAfter) << "after a hundred rounds it stays dark";
    bolt->removeFromParentAndCleanup(true);
}

// ---- the finger lightning ----------------------------------------------------------------

TEST_F(LightningRulesTest, TheFirstStrokeLaysThePathBackBeyondTheEdgeItCameFrom) {
    const float W = HXWorldSize.x, H = HXWorldSize.y;
    struct Row {
        b2Vec2 from, to;
        const char* edge;
    } rows[] = {{{20, 10}, {10, 10}, "right"}, {{10, 5}, {10, 15}, "bottom"}, {{10, 15}, {10, 5}, "top"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.edge);
        Random::seed(31);
        auto c = make<HXLightningController>();
        ASSERT_TRUE(c->init());
        c->setFirstTouchPos(row.from);
        c->addPoint(row.to);
        const cppArray<b2Vec2>& p = c->path();
        ASSERT_GE(p.count, 2u);
        const b2Vec2 d = (1.0f / (row.to - row.from).Length()) * (row.to - row.from);
        const b2Vec2 first = p[0];
        if (row.edge[0] == 'r') {
            EXPECT_TRUE(first.x > W && first.x < W + 4.6f) << first.x;
        }
        if (row.edge[0] == 'b') {
            EXPECT_TRUE(first.y < 0 && first.y > -4.6f) << first.y;
        }
        if (row.edge[0] == 't') {
            EXPECT_TRUE(first.y > H && first.y < H + 4.6f) << first.y;
        }
        // Steps of 2.3 m along the stroke, one jitter for the whole extension, ending on the target.
        for (uint32_t i = 1; i < p.count; ++i) {
            const b2Vec2 step = p[i] - p[i - 1];
            EXPECT_NEAR(b2Dot(step, d), 2.3f, 1e-3f) << i;
            EXPECT_NEAR(b2Cross(step, d), 0, 1e-3f) << i;
        }
        const b2Vec2 end = p[p.count - 1] - row.to;
        EXPECT_NEAR(b2Dot(end, d), 0, 1e-3f);
        EXPECT_LE(std::fabs(b2Cross(end, d)), 0.2f + 1e-4f);
    }
    // A target beyond the left edge lays nothing back: the path is the target alone.
    Random::seed(32);
    auto c = make<HXLightningController>();
    ASSERT_TRUE(c->init());
    c->setFirstTouchPos({-10, 10});
    c->addPoint({-5, 10});
    ASSERT_EQ(c->path().count, 1u);
    EXPECT_NEAR(c->path()[0].x, -5, 1e-4f);
}

TEST_F(LightningRulesTest, ThePathGrowsInStepsOfTwoPointThreeUnderTheDrawingFingerOnly) {
    Random::seed(41);
    auto* c = select<HXLightningController>("");
    ASSERT_TRUE(c);
    auto f = lightningFinger(1, {16, 10});
    c->touchesBegin({f});
    lightningMove(f, {19, 10});
    c->touchesMoved({f});
    const uint32_t laid = c->path().count;
    ASSERT_GE(laid, 2u);
    // 7.9 m further: three steps of 2.3 m, the fourth would pass the finger.
    lightningMove(f, {26.9f, 10});
    c->touchesMoved({f});
    const cppArray<b2Vec2>& p = c->path();
    ASSERT_EQ(p.count, laid + 3);
    for (uint32_t i = laid; i < p.count; ++i) {
        EXPECT_NEAR(p[i].x - p[i - 1].x, 2.3f, 0.01f) << i;
        EXPECT_LE(std::fabs(p[i].y - p[i - 1].y), 0.2f + 1e-4f) << "a jitter of 0.2 m across at most";
    }
    // Another finger that comes down and moves while this one draws changes nothing.
    auto other = lightningFinger(2, {5, 5});
    c->touchesBegin({other});
    lightningMove(f, {30, 10});  // the drawing finger has moved on, but only the other one reports
    lightningMove(other, {5, 15});
    c->touchesMoved({other});
    EXPECT_EQ(c->path().count, laid + 3) << "the other finger does not draw";
    c->touchesEnded({other});
    EXPECT_FALSE(c->isLightningActive()) << "nor does it fire";
    c->touchesMoved({f});
    EXPECT_EQ(c->path().count, laid + 4) << "the drawing finger's own move grows it";
    c->touchesEnded({f});
    EXPECT_TRUE(c->isLightningActive());
}

TEST_F(LightningRulesTest, ACaughtPartIsPinnedWhereItIsAndTheDollShakenBackAndForthEveryFourHundredthsOfASecond) {
    addDoll();
    ASSERT_TRUE(grumbo);
    Random::seed(51);
    auto* c = select<HXLightningController>("");
    ASSERT_TRUE(c);
    b2Body* trunk = grumbo->body();
    const b2Vec2 at = trunk->GetPosition();
    auto f = lightningFinger(1, {1.5f, at.y});
    c->touchesBegin({f});
    lightningMove(f, at);
    c->touchesMoved({f});
    ASSERT_TRUE(c->isGrumboCatch());
    // The pin: a spring of 10 Hz without damping from the ground to the part, where it is.
    auto* pin = static_cast<b2DistanceJoint*>(c->grumboJoint());
    ASSERT_TRUE(pin);
    ASSERT_EQ(pin->GetType(), e_distanceJoint);
    EXPECT_EQ(pin->GetBodyA(), HXGroundBody);
    EXPECT_EQ(pin->GetBodyB(), trunk);
    EXPECT_NEAR((pin->GetAnchorA() - at).Length(), 0, 1e-3f);
    EXPECT_NEAR((pin->GetAnchorB() - at).Length(), 0, 1e-3f);
    EXPECT_NEAR(pin->GetLength(), 0, 0.01f);
    const float omega = 2 * b2_pi * 10;
    EXPECT_NEAR(pin->GetStiffness(), trunk->GetMass() * omega * omega, 1e-2f * trunk->GetMass() * omega * omega);
    EXPECT_FLOAT_EQ(pin->GetDamping(), 0);
    // The shake: every 0.04 s all six parts get the same impulse, turned round each time (the
    // world is not stepped here, so their speeds add up the impulses alone).
    std::vector<b2Body*> parts;
    for (int i = 0; i < 6; ++i) parts.push_back(grumbo->getPartBodyForType(i));
    std::vector<b2Vec2> rest;
    for (b2Body* p : parts) rest.push_back(p->GetLinearVelocity());
    auto pushed = [&](size_t i) { return parts[i]->GetMass() * (parts[i]->GetLinearVelocity() - rest[i]); };
    frames(6, 0.01f);  // one shake
    const b2Vec2 kick = pushed(0);
    EXPECT_GT(kick.Length(), 1.0f) << "shaken after 0.04 s";
    EXPECT_LE(std::fabs(kick.x), 10000.0f + 1);
    EXPECT_LE(std::fabs(kick.y), 10000.0f + 1);
    for (size_t i = 1; i < parts.size(); ++i)
        EXPECT_NEAR((pushed(i) - kick).Length(), 0, 1e-2f * kick.Length()) << "part " << i << ": the same impulse";
    frames(4, 0.01f);  // two: back again
    for (size_t i = 0; i < parts.size(); ++i) EXPECT_NEAR(pushed(i).Length(), 0, 1e-2f * kick.Length()) << "part " << i;
    frames(4, 0.01f);  // three
    EXPECT_NEAR((pushed(5) - kick).Length(), 0, 1e-2f * kick.Length());
    // The strike ends at 1.5 s: the pin goes and the shaking stops.
    frames(140, 0.01f);
    EXPECT_FALSE(c->isLightningActive());
    EXPECT_FALSE(c->grumboJoint());
    std::vector<b2Vec2> still;
    for (b2Body* p : parts) still.push_back(p->GetLinearVelocity());
    frames(20, 0.01f);
    for (size_t i = 0; i < parts.size(); ++i) EXPECT_EQ(parts[i]->GetLinearVelocity(), still[i]) << "part " << i;
}

}  // namespace
