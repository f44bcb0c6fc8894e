// The hand taser as the player meets it: under each finger a crackling spark over everything
// and a pulsing glow, the part under it held by a stiff drag, and the spark flickering, turning
// and jittering about the finger every 0.03 s.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "core/b2Additions.h"
#include "engine/HXWorldGlobals.h"
#include "items/traps/HXHandTaserController.h"
#include "tests/items/SelectedControllerTestSupport.h"
#include "tests/support/ShowRecorder.h"

namespace {

struct TaserShowsTest : SelectedControllerTest {
    void SetUp() override {
        SelectedControllerTest::SetUp();
        if (HasFatalFailure()) return;
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("ElectricTraps.plist", "ElectricTraps.png");
    }
};

TEST_F(TaserShowsTest, UnderTheFingerASparkCracklesOverAPulsingGlowAndThePartIsHeldFast) {
    addDoll();
    ASSERT_TRUE(grumbo);
    auto* taser = select<HXHandTaserController>("");
    ASSERT_TRUE(taser);
    const float P = HXPTMRatio;
    b2Body* trunk = grumbo->body();
    const Point on(trunk->GetWorldCenter().x * P, trunk->GetWorldCenter().y * P);
    auto finger = touchAt(1, on);
    taser->touchesBegin({finger});
    // The part under the finger is held by a drag of 30000 times its mass, 30 Hz, 0.7.
    b2MouseJoint* drag = nullptr;
    for (b2JointEdge* e = trunk->GetJointList(); e; e = e->next)
        if (e->joint->GetType() == e_mouseJoint) drag = static_cast<b2MouseJoint*>(e->joint);
    ASSERT_TRUE(drag);
    EXPECT_NEAR(drag->GetMaxForce(), 30000 * trunk->GetMass(), 1e-2f * trunk->GetMass());
    b2MouseJointDef wanted;
    wanted.bodyA = drag->GetBodyA();
    wanted.bodyB = trunk;
    b2SetFrequencyAndDampingRatio(wanted, 30, 0.7f);
    EXPECT_NEAR(drag->GetStiffness(), wanted.stiffness, 1e-3f * wanted.stiffness);
    EXPECT_NEAR(drag->GetDamping(), wanted.damping, 1e-3f * wanted.damping);
    ShowRecorder rec(layer.get());
    rec.sample();
    const ShowTrack* spark = nullptr;
    const ShowTrack* glow = nullptr;
    for (const ShowTrack& t : rec.all()) {
        if (t.name.find("Teser") != std::string::npos) spark = &t;
        if (t.first().z == 900) glow = &t;
    }
    ASSERT_TRUE(spark && glow);
    EXPECT_EQ(spark->first().z, 1090) << "the spark over everything";
    EXPECT_NEAR(glow->first().scaleX, 4.25f, 1e-3f);
    EXPECT_EQ(glow->first().opacity, 64);
    QKNode* sparkNode = spark->node.get();
    QKNode* glowNode = glow->node.get();
    for (int i = 0; i < 60; ++i) frames(1), rec.sample();
    const float f = rec.frameTime();
    spark = rec.trackOf(sparkNode);
    glow = rec.trackOf(glowNode);
    // The glow pulses from 4.25 down to 1.7 and back, 0.1 s each way.
    const auto pulse = glow->range(ShowTrack::scaleOf);
    EXPECT_NEAR(pulse.first, 1.7f, 0.1f);
    EXPECT_NEAR(pulse.second, 4.25f, 0.1f);
    EXPECT_NEAR(glow->firstTime([](const DrawnSample& s) { return s.scaleX < 1.75f; }), 0.1f + f, 2 * f);
    // The spark: every 0.03 s a new picture of four, a size of 1.3 +- 0.24, a turn within half a
    // turn, shown and hidden in turn, within 2 points of the finger.
    std::set<std::string> pictures;
    int flips = 0;
    for (size_t k = 1; k < spark->samples.size(); ++k) {
        const DrawnSample& s = spark->samples[k];
        if (s.time < 0.04f) continue;  // from its first crackle on
        pictures.insert(s.picture);
        flips += s.shown != spark->samples[k - 1].shown;
        EXPECT_GE(s.scaleX, 1.3f - 0.24f - 1e-3f);
        EXPECT_LE(s.scaleX, 1.3f + 0.24f + 1e-3f);
        EXPECT_LE(std::fabs(s.rotation), 180 + 1e-3f);
        EXPECT_LE(std::fabs(s.at.x - on.x), 2 * (qkContentScaleFactor() >= 2 ? 2 : 1) + 0.5f);
        EXPECT_LE(std::fabs(s.at.y - on.y), 2 * (qkContentScaleFactor() >= 2 ? 2 : 1) + 0.5f);
    }
    for (const std::string& p : pictures) EXPECT_TRUE(p.rfind("Teser", 0) == 0 && p.size() == 10) << p;
    EXPECT_GE(pictures.size(), 3u);
    EXPECT_NEAR(flips, 60 / 1.8f, 6) << "about once every 0.03 s";
    taser->touchesEnded({finger});
}

}  // namespace
