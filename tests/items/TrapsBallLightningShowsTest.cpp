// The ball lightning as the player meets it: it appears where the finger touched, fades in and
// swells past its size, pulses, flashes, its halo flickers over it, and it wanders off at
// twelve to fourteen metres a three seconds' leg.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/HXWorldGlobals.h"
#include "engine/QKScheduler.h"
#include "items/traps/HXNewLightningBall.h"
#include "tests/items/SelectedControllerTestSupport.h"
#include "tests/support/ShowRecorder.h"

namespace {

struct BallLightningShowsTest : SelectedControllerTest {
    void SetUp() override {
        SelectedControllerTest::SetUp();
        if (HasFatalFailure()) return;
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("ElectricTraps.plist", "ElectricTraps.png");
    }
};

TEST_F(BallLightningShowsTest, ItFadesInSwellsPulsesFlashesFlickersAndWandersOff) {
    const b2Vec2 at(12, 10);
    auto ball = make<HXNewLightningBall>();
    ASSERT_TRUE(ball->initAtPosition(at));
    registry()->addNewObject(ball.get());
    ShowRecorder rec(layer.get());
    rec.sample();
    const ShowTrack* body = rec.track("LightningBall_1.png");
    const ShowTrack* halo = rec.track("LightningBall_0.png");
    ASSERT_TRUE(body && halo);
    const float P = HXPTMRatio;
    EXPECT_EQ(body->first().z, 750);
    EXPECT_EQ(halo->first().z, 760) << "the halo over the ball";
    EXPECT_NEAR(body->first().at.x, at.x * P, 1);
    EXPECT_NEAR(body->first().at.y, at.y * P, 1);
    QKNode* ballNode = body->node.get();
    for (int i = 1; i < 60; ++i) frames(1), rec.sample();
    const float f = rec.frameTime();
    body = rec.track("LightningBall_1.png");
    halo = rec.track("LightningBall_0.png");
    // In 0.1 s from nothing to whole; past its size to 1.5 by 0.2 s and back to 1 by 0.3 s.
    EXPECT_EQ(body->first().opacity, 0);
    EXPECT_NEAR(body->firstTime([](const DrawnSample& s) { return s.opacity >= 250; }), 0.1f + f, 2 * f);
    EXPECT_NEAR(body->range(ShowTrack::scaleOf, 0, 0.3f).second, 1.5f, 0.05f);
    EXPECT_NEAR(body->firstTime([](const DrawnSample& s) { return s.scaleX > 1.45f; }), 0.2f + f, 2 * f);
    EXPECT_NEAR(body->range(ShowTrack::scaleOf, 0.25f, 0.4f).first, 1.0f, 0.05f) << "back to its size by 0.3 s";
    // It settles from 1.5 back to its size in 0.1 s, not more: whole again at 0.3 s.
    EXPECT_NEAR(body->firstTime([](const DrawnSample& s) { return s.time > 0.2f && s.scaleX < 1.01f; }), 0.3f + f, 2 * f);
    // Then it pulses between 1 and 1.1 a fifth of a second.
    const auto pulse = body->range(ShowTrack::scaleOf, 0.45f, 1.0f);
    EXPECT_NEAR(pulse.first, 1.0f, 0.02f);
    EXPECT_NEAR(pulse.second, 1.1f, 0.02f);
    // Its flash, added over everything: out to 12 times and back to nothing in 0.06 s.
    const ShowTrack* flash = nullptr;
    for (const ShowTrack& t : rec.all())
        if (t.first().z == 900) flash = &t;
    ASSERT_TRUE(flash);
    EXPECT_GT(flash->range(ShowTrack::scaleOf).second, 9) << "out to 12 between two frames";
    EXPECT_LE(flash->range(ShowTrack::scaleOf).second, 12 + 1e-3f);
    EXPECT_NEAR(flash->first().time, 0.31f + f, 2 * f);
    // The halo flickers on and off, each time at one of six sizes.
    int flips = 0;
    for (size_t k = 1; k < halo->samples.size(); ++k) {
        const DrawnSample& s = halo->samples[k];
        flips += s.shown != halo->samples[k - 1].shown;
        if (!s.shown) continue;
        const float size = s.scaleX * 10;
        EXPECT_NEAR(size, std::round(size), 1e-3f);
        EXPECT_GE(std::round(size), 7);
        EXPECT_LE(std::round(size), 12);
    }
    EXPECT_GE(flips, 8) << "a second of flicker";
    // It wanders 12 to 14 m a 3 s leg, turning a little every 0.3 s: 4 to 4.7 m a second.
    float path = 0;
    for (size_t k = 1; k < body->samples.size(); ++k)
        if (body->samples[k].time > 0.1f && body->samples[k].time <= 0.9f + 1e-4f)
            path += std::hypot(body->samples[k].at.x - body->samples[k - 1].at.x, body->samples[k].at.y - body->samples[k - 1].at.y) / P;
    EXPECT_GT(path, 0.8f * 12 / 3 - 0.05f);
    EXPECT_LT(path, 0.8f * 14 / 3 + 0.05f);
    (void)ballNode;
    ball->objectWillRemoveFromCache();
}

}  // namespace
