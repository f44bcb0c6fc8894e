// The black widow's strand and shows, read from the bodies and the frames: hung from the ceiling
// it runs its legs while its strand unrolls on a light web body and a stiff hinge, stops with a
// swing at the strand's length and breathes; clung to the head it goes into the mouth shrinking;
// squashed it leaves a splat that grows and fades.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "items/creatures/HXBlackWidow.h"
#include "items/creatures/HXBlackWidowIteractionController.h"
#include "tests/items/CreatureShowsSupport.h"
#include "tests/items/ItemsTestSupport.h"
#include "tests/support/ShowRecorder.h"

namespace {

struct BlackWidowShowsTest : CatalogueItemsTest {
    Ptr<HXBlackWidow> widow;

    void SetUp() override {
        CatalogueItemsTest::SetUp();
        if (HasFatalFailure()) return;
        HXBlackWidowIteractionController::purgeSharedController();
        loadCatalogue("HXShapes", "BlackWidow");
        addDoll();
        layer->onEnter();
    }
    void TearDown() override {
        widow = nullptr;
        layer->onExit();
        CatalogueItemsTest::TearDown();
        HXBlackWidowIteractionController::purgeSharedController();
    }
    void widowAt(b2Vec2 at) {
        widow = make<HXBlackWidow>();
        ASSERT_TRUE(widow->initWithDictionaryPositionVelocityAngleAngularVelocity(def("BlackWidow"), at, b2Vec2(0, 0), 0, 0));
    }
    // The schedulers of a frame: the game's (actions, delayed calls) and the stage's.
    void clocks() {
        QKScheduler::sharedScheduler()->tick(kDt);
        tick(1);
    }
    void frame() {
        physics->step(kDt, 10, 3);
        widow->update(kDt);
        clocks();
    }
};

TEST_F(BlackWidowShowsTest, HungFromTheCeilingItRunsItsLegsOnAStrandThatStopsWithASwingThenBreathes) {
    ASSERT_NO_FATAL_FAILURE(widowAt(b2Vec2(8, HXWorldSize.y - 3)));
    EdgeFixtureData top;
    top.side = kEdgeSideTop;
    widow->hitGround(&top);
    clocks();  // the delayed call of the next frame
    clocks();
    ASSERT_TRUE(widow->webRevoluteJoint());
    // The web body: a small heavy bead that falls under gravity, turned to hang straight down.
    b2Body* bead = widow->webBody();
    ASSERT_TRUE(bead && bead->GetFixtureList());
    EXPECT_EQ(bead->GetType(), b2_dynamicBody);
    EXPECT_FLOAT_EQ(bead->GetGravityScale(), 1);
    EXPECT_NEAR(bead->GetAngle(), -b2_pi / 2, 1e-4f);
    EXPECT_FALSE(bead->IsSleepingAllowed());
    const b2Fixture* f = bead->GetFixtureList();
    ASSERT_EQ(f->GetType(), b2Shape::e_circle);
    EXPECT_FLOAT_EQ(f->GetShape()->m_radius, 0.1f);
    EXPECT_FLOAT_EQ(f->GetFriction(), 0.2f);
    EXPECT_FLOAT_EQ(f->GetRestitution(), 0);
    EXPECT_FLOAT_EQ(f->GetDensity(), 100);
    EXPECT_EQ(f->GetFilterData().categoryBits, 0x0001);
    EXPECT_EQ(f->GetFilterData().maskBits, 0xFFFF);
    EXPECT_EQ(f->GetFilterData().groupIndex, 0);
    // The hinge: the spider 1.1 m below the bead, kept within 0.1 rad of straight down, stiff.
    b2RevoluteJoint* hinge = widow->webRevoluteJoint();
    EXPECT_EQ(hinge->GetBodyA(), bead);
    EXPECT_EQ(hinge->GetBodyB(), widow->objBody());
    EXPECT_FLOAT_EQ(hinge->GetLocalAnchorA().x, 0);
    EXPECT_FLOAT_EQ(hinge->GetLocalAnchorA().y, 0);
    EXPECT_FLOAT_EQ(hinge->GetLocalAnchorB().x, 0);
    EXPECT_FLOAT_EQ(hinge->GetLocalAnchorB().y, -1.1f);
    EXPECT_FLOAT_EQ(hinge->GetReferenceAngle(), 0);
    EXPECT_TRUE(hinge->IsLimitEnabled());
    EXPECT_NEAR(hinge->GetLowerLimit(), -b2_pi / 2 - 0.1f, 1e-4f);
    EXPECT_NEAR(hinge->GetUpperLimit(), -b2_pi / 2 + 0.1f, 1e-4f);
    EXPECT_TRUE(hinge->IsMotorEnabled());
    EXPECT_FLOAT_EQ(hinge->GetMotorSpeed(), 0);
    EXPECT_FLOAT_EQ(hinge->GetMaxMotorTorque(), 2000);
    EXPECT_FALSE(hinge->GetCollideConnected());
    // While the strand unrolls the legs run: frames 0, 1, 2, 1, each for 0.07 s.
    ShowRecorder shown(widow->spriteNode());
    CreatureShowsSampler rec;
    QKSprite* body = widow->sprite();
    rec.watch("scaleX", [body] { return body->scaleX(); });
    rec.watch("scaleY", [body] { return body->scaleY(); });
    b2Vec2 before(0, 0);
    int stopped = -1;
    for (int i = 0; i < 4 * 60 && stopped < 0; ++i) {
        physics->step(kDt, 10, 3);
        before = bead->GetLinearVelocity();
        widow->update(kDt);
        clocks();
        shown.sample();
        rec.sample();
        if (widow->webDistanceJoint()) stopped = rec.frames() - 1;
    }
    ASSERT_GE(stopped, 0) << "the strand never stopped";
    // Hung up, it stopped its flight's squeeze at its own size.
    for (int f = 0; f < stopped; ++f) {
        EXPECT_FLOAT_EQ(rec.series("scaleX")[static_cast<size_t>(f)], 1) << "frame " << f;
        EXPECT_FLOAT_EQ(rec.series("scaleY")[static_cast<size_t>(f)], 1) << "frame " << f;
    }
    const ShowTrack* legs = shown.trackOf(body);
    ASSERT_TRUE(legs);
    std::vector<std::pair<std::string, int>> runs;
    for (size_t k = 0; k + 1 < legs->samples.size(); ++k)
        if (runs.empty() || runs.back().first != legs->samples[k].picture) runs.emplace_back(legs->samples[k].picture, 1);
        else ++runs.back().second;
    const char* const order[] = {"BlackWidow_0.png", "BlackWidow_1.png", "BlackWidow_2.png", "BlackWidow_1.png"};
    ASSERT_GE(runs.size(), 4u) << "the legs did not run";
    size_t phase = 0;
    while (phase < 4 && runs[1].first != order[phase]) ++phase;
    for (size_t k = 1; k + 1 < runs.size(); ++k) {  // whole runs only
        EXPECT_EQ(runs[k].first, order[(phase + k - 1) % 4]) << "leg frame " << k;
        EXPECT_NEAR(runs[k].second / 60.0f, 0.07f, 1.0f / 60) << "leg frame " << k;
    }
    // At its length the strand holds the bead softly from the ceiling point and swings it right.
    b2DistanceJoint* strand = widow->webDistanceJoint();
    const float d = (widow->jointPositionOnTop() - bead->GetPosition()).Length();
    EXPECT_EQ(strand->GetBodyA(), HXGroundBody);
    EXPECT_EQ(strand->GetBodyB(), bead);
    EXPECT_NEAR(strand->GetLength(), d, 0.02f);
    EXPECT_FLOAT_EQ(strand->GetLocalAnchorA().x, widow->jointPositionOnTop().x);
    EXPECT_FLOAT_EQ(strand->GetLocalAnchorA().y, widow->jointPositionOnTop().y);
    EXPECT_FLOAT_EQ(strand->GetLocalAnchorB().x, -0.1f);
    EXPECT_FLOAT_EQ(strand->GetLocalAnchorB().y, 0);
    float stiffness = 0, damping = 0;
    b2LinearStiffness(stiffness, damping, 10, 0, strand->GetBodyA(), strand->GetBodyB());
    EXPECT_NEAR(strand->GetStiffness(), stiffness, 1e-3f * stiffness) << "10 Hz";
    EXPECT_NEAR(strand->GetDamping(), 0, 1e-6f);
    EXPECT_NEAR((bead->GetLinearVelocity().x - before.x) * bead->GetMass(), 10, 0.01f) << "a push of 10 N s to the right";
    EXPECT_TRUE(showsFrame(body, "BlackWidow_0.png") || showsFrame(body, widow->spriteFrameName())) << "the legs stop";
    // Then it breathes: narrower and taller for 0.3 s, back for 0.3 s.
    for (int i = 0; i < 80; ++i) {
        frame();
        rec.sample();
    }
    for (const std::string& m : showKeyMisses(rec.series("scaleX"), stopped, 1, showTimes(2, {showAt(0.3f, 0.9f), showAt(0.3f, 1.0f)}), 0.003f))
        ADD_FAILURE() << "breathing: " << m;
    for (const std::string& m : showKeyMisses(rec.series("scaleY"), stopped, 1, showTimes(2, {showAt(0.3f, 1.1f), showAt(0.3f, 1.0f)}), 0.003f))
        ADD_FAILURE() << "breathing: " << m;
}

TEST_F(BlackWidowShowsTest, OnTheHeadItGoesIntoTheMouthAfterASecondShrinkingInThreeTenths) {
    ASSERT_NO_FATAL_FAILURE(widowAt(grumbo->head()->GetPosition() + b2Vec2(2, 0)));
    widow->clingTo(grumbo->head());
    ASSERT_EQ(widow->cState(), HXBlackWidow::kClinging);
    EXPECT_FLOAT_EQ(widow->sprite()->scaleX(), 1) << "clung, it stops its flight's squeeze at its own size";
    EXPECT_FLOAT_EQ(widow->sprite()->scaleY(), 1);
    // It sits 0.7 to 1.7 m from the head's centre, facing outward.
    const float b = (widow->objBody()->GetPosition() - grumbo->head()->GetPosition()).Length();
    EXPECT_GE(b, 0.7f - 1e-3f);
    EXPECT_LT(b, 1.7f + 1e-3f);
    CreatureShowsSampler rec;
    QKSprite* body = widow->sprite();
    Ptr<QKSprite> keep(body);
    Ptr<QKNode> node(widow->spriteNode());
    rec.watch("scale", [body] { return body->scale(); });
    int mouth = -1;
    for (int i = 0; i < 90 && mouth < 0; ++i) {
        frame();
        rec.sample();
        if (widow->wentIntoMouth()) mouth = rec.frames() - 1;
    }
    ASSERT_GE(mouth, 0);
    EXPECT_NEAR(mouth / 60.0f, 1.0f, 2.5f / 60) << "after one second on the head";
    QKSprite* head = grumbo->getSpriteForPart(grumbo->head());
    for (int i = 0; i < 17; ++i) {
        clocks();
        rec.sample();
    }
    for (const std::string& m : showKeyMisses(rec.series("scale"), mouth, 1, {showAt(0.3f, 0)}, 0.01f)) ADD_FAILURE() << "into the mouth: " << m;
    // It ends 0.8 m below the head's middle, in the mouth.
    const Point end = head->convertToWorldSpace(Point(0, -0.8f * HXPTMRatio));
    const Point at = node->parent() ? node->parent()->convertToWorldSpace(node->position()) : node->position();
    EXPECT_NEAR(at.x, end.x, 2.5f);
    EXPECT_NEAR(at.y, end.y, 2.5f);
}

TEST_F(BlackWidowShowsTest, ASquashedWidowLeavesASplatThatGrowsAndFadesInAFifthOfASecond) {
    ASSERT_NO_FATAL_FAILURE(widowAt(b2Vec2(8, 10)));
    ShowRecorder shown(layer.get());
    const Point p(120, 150);
    widow->removeObjectEmitters(p);
    for (int i = 0; i < 30; ++i) {
        clocks();
        shown.sample();
    }
    const ShowTrack* splat = shown.track("FX_BlackWidow_1.png");
    ASSERT_TRUE(splat);
    EXPECT_NEAR(splat->first().at.x, p.x, 0.5f);
    EXPECT_NEAR(splat->first().at.y, p.y, 0.5f);
    EXPECT_NEAR(splat->first().scaleX, 0.22f, 0.02f);
    EXPECT_EQ(splat->first().z, 200);
    const ShowTrack::Span grow = splat->changeSpan(ShowTrack::scaleOf), fade = splat->changeSpan(ShowTrack::opacityOf);
    // Over (0.2 u + 0.25) / 2 s it grows to (0.4 u + 1) / 2 and fades out at the same time.
    EXPECT_GE(grow.duration(), 0.125f - 1.5f / 60);
    EXPECT_LE(grow.duration(), 0.225f + 1.5f / 60);
    EXPECT_NEAR(fade.duration(), grow.duration(), 1.5f / 60);
    const float top = splat->range(ShowTrack::scaleOf).second;
    EXPECT_GE(top, 0.5f - 0.01f);
    EXPECT_LT(top, 0.7f + 0.01f);
    EXPECT_FALSE(splat->node.get()) << "removed once faded";
}

}  // namespace
