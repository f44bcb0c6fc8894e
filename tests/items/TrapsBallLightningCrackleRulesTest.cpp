// The ball lightning's crackle at its rules: every four seconds from the item's choice, and only
// while a ball is on the stage, the item crackles once for a quarter of a second, a hundredth of a
// second and a whole 0, 1 or 2 seconds after the four-second mark, and a ball flashes with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "audio/JQLoopedSoundsPlayerPad.h"
#include "engine/HXWorldGlobals.h"
#include "items/traps/HXNewLightningBall.h"
#include "items/traps/HXNewLightningBallController.h"
#include "platform/Clock.h"
#include "tests/items/SelectedControllerTestSupport.h"

namespace {

struct BallLightningCrackleRulesTest : SelectedControllerTest {
    void SetUp() override {
        SelectedControllerTest::SetUp();
        if (HasFatalFailure()) return;
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("ElectricTraps.plist", "ElectricTraps.png");
    }
    // The crackles heard from the item over the frames: their starts and lengths (seconds since
    // the item was chosen), and the flashes on the stage that began with them.
    struct Crackle {
        float start, length;
        bool flash;
    };
    static bool crackling(HXNewLightningBallController* c) {
        return c->loopedSoundsPad() && c->loopedSoundsPad()->isPlayingSound(HXNewLightningBall::kElectrocuteSound);
    }
    // The flashes (over everything, at 900) now on the stage.
    std::vector<QKNode*> ballLightningFlashes() const {
        std::vector<QKNode*> flashes;
        for (const auto& child : layer->children())
            if (child->zOrder() == 900) flashes.push_back(child.get());
        return flashes;
    }
    void listen(HXNewLightningBallController* c, float& t, float until, std::vector<Crackle>& heard) {
        const float f = 1.0f / 60;
        bool was = crackling(c);
        while (t < until - f / 2) {
            const std::vector<QKNode*> flashes = ballLightningFlashes();
            frames(1);
            t += f;
            const bool now = crackling(c);
            if (now && !was) {
                bool flash = false;
                for (QKNode* n : ballLightningFlashes()) flash |= std::find(flashes.begin(), flashes.end(), n) == flashes.end();
                heard.push_back({t, 0, flash});
            }
            if (!now && was && !heard.empty()) heard.back().length = t - heard.back().start;
            was = now;
        }
    }
};

TEST_F(BallLightningCrackleRulesTest, EveryFourSecondsWhileABallIsOnTheStageItCracklesAQuarterOfASecond) {
    Random::seed(71);
    auto* c = select<HXNewLightningBallController>("Fireball");
    ASSERT_TRUE(c);
    const float f = 1.0f / 60;
    float t = 0;
    std::vector<Crackle> heard;
    listen(c, t, 8.5f, heard);
    EXPECT_TRUE(heard.empty()) << "no ball, no crackle at 4 and 8 s";
    // A ball from 8.5 s: the marks at 12 and 16 s crackle.
    auto ball = make<HXNewLightningBall>();
    ASSERT_TRUE(ball->initAtPosition(b2Vec2(16, 11)));
    registry()->addNewObject(ball.get());
    listen(c, t, 18.5f, heard);
    ASSERT_EQ(heard.size(), 2u);
    for (size_t i = 0; i < heard.size(); ++i) {
        SCOPED_TRACE(i);
        // Past its mark (the engine's repeat may run up to a frame late each round).
        const float after = heard[i].start - 4.0f * static_cast<float>(3 + i), slack = 6 * f;
        EXPECT_GE(after, 0.01f - f);
        EXPECT_LE(after, 2.01f + slack);
        EXPECT_NEAR(after - 0.01f, std::round(after - 0.01f), slack) << "a whole number of seconds late";
        EXPECT_NEAR(heard[i].length, 0.25f, 2 * f);
        EXPECT_TRUE(heard[i].flash) << "the ball flashes as it crackles";
    }
    // The ball gone, the marks at 20 and 24 s are silent.
    registry()->removeObjectAnimated(ball.get(), false);
    ball = nullptr;
    listen(c, t, 26.5f, heard);
    EXPECT_EQ(heard.size(), 2u);
}

}  // namespace
