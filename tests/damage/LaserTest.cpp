// Laser burns: hits feed counters that decay, a flare sits on a burning part, and a part
// at its limit is cut through.
#include <gtest/gtest.h>

#include <vector>

#include "core/HXGameLayer.h"
#include "damage/HXLaserEffect.h"
#include "engine/QKTexture2D.h"
#include "engine/QKTextureCache.h"
#include "tests/damage/DamageTestSupport.h"

namespace {

struct Grader : Object, HXLaserEffectDelegate {
    unsigned asked = 0;
    unsigned gradeLvlForLaserEffect(HXLaserEffect*) override {
        ++asked;
        return 3;
    }
};

struct LaserTest : CutTest {
    HXLaserEffect* laser = nullptr;
    void SetUp() override {
        CutTest::SetUp();
        if (HasFatalFailure()) return;
        // The flare's picture: a plain white square is enough here.
        std::vector<uint8_t> white(16 * 16 * 4, 255);
        Ptr<QKTexture2D> t = QKTexture2D::textureWithData(white.data(), kQKTexture2DPixelFormat_RGBA8888, Size(16, 16), true);
        QKTextureCache::sharedTextureCache()->setTextureObjectForKey(t.get(), "Flare.png");
        laser = grumbo->laserEffect();
        ASSERT_TRUE(laser);
    }
    void hit(tGrumboPart p, int n) {
        for (int i = 0; i < n; ++i) laser->increaseLaserEffectForPartKey(part(p), "HXLaser");
    }
    // The effect's own clock only (its update runs on the objects' scheduler).
    void tick(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kDt) scheduler->tick(kDt);
    }
    int flaresOnLayer() const {
        int n = 0;
        for (int t = 0; t < 6; ++t) n += layer->getChildByTag(kHXLaserFlareTagFirst + t) ? 1 : 0;
        return n;
    }
};

TEST_F(LaserTest, TheSixthQuickHitOnAnArmCutsItThroughAndCoolsItDown) {
    hit(kGrumboPartLeftArm, 5);
    EXPECT_EQ(laser->hitCounter(kGrumboPartLeftArm), 5u);
    EXPECT_FALSE(sprite(kGrumboPartLeftArm)->isCut());
    ASSERT_TRUE(laser->flareForPartType(kGrumboPartLeftArm));
    EXPECT_EQ(flaresOnLayer(), 1);
    hit(kGrumboPartLeftArm, 1);
    EXPECT_TRUE(sprite(kGrumboPartLeftArm)->isCut());
    EXPECT_EQ(laser->hitCounter(kGrumboPartLeftArm), 0u);
    EXPECT_EQ(laser->flareCounter(kGrumboPartLeftArm), 0u);
    EXPECT_FALSE(laser->flareForPartType(kGrumboPartLeftArm));
    EXPECT_EQ(handler->pendingTearOffs(), 1u);  // the recipe tears it off next frame
    EXPECT_EQ(laser->hitpoints(kGrumboPartHead), 25u);
    EXPECT_EQ(laser->hitpoints(kGrumboPartBody), 25u);
}

TEST_F(LaserTest, HitsSlowerThanTheDecayNeverAddUp) {
    for (int i = 0; i < 12; ++i) {
        hit(kGrumboPartRightLeg, 1);
        tick(0.2f);
    }
    EXPECT_LE(laser->hitCounter(kGrumboPartRightLeg), 1u);
    EXPECT_FALSE(sprite(kGrumboPartRightLeg)->isCut());
}

TEST_F(LaserTest, AFadingFlareComesBackAndResetRemovesEveryFlareAtOnce) {
    hit(kGrumboPartRightArm, 1);
    QKNode* flare = laser->flareForPartType(kGrumboPartRightArm);
    ASSERT_TRUE(flare);
    tick(0.1f);  // the flare counter drains: the flare starts fading
    EXPECT_EQ(laser->flareCounter(kGrumboPartRightArm), 0u);
    ASSERT_EQ(laser->flareForPartType(kGrumboPartRightArm), flare);
    hit(kGrumboPartRightArm, 1);  // back on the same flare
    EXPECT_EQ(laser->flareForPartType(kGrumboPartRightArm), flare);
    EXPECT_EQ(flaresOnLayer(), 1);
    // Left alone it fades and is gone 0.4 s after its counter drained.
    tick(0.05f);
    for (int i = 0; i < 40; ++i) {
        QKScheduler::sharedScheduler()->tick(kDt);
        scheduler->tick(kDt);
    }
    EXPECT_FALSE(laser->flareForPartType(kGrumboPartRightArm));

    hit(kGrumboPartRightArm, 1);
    hit(kGrumboPartRightLeg, 1);
    EXPECT_EQ(flaresOnLayer(), 2);
    laser->resetLaserEffects();
    EXPECT_EQ(flaresOnLayer(), 0);
    EXPECT_EQ(laser->hitCounter(kGrumboPartRightArm), 0u);
}

TEST_F(LaserTest, APartAtItsLimitPaysOnlyWhenItIsTheTrunkOrTheHead) {
    auto grader = make<Grader>();
    laser->setDelegate(grader.get());
    struct Case {
        tGrumboPart part;
        bool pays;
    } cases[] = {{kGrumboPartLeftArm, false}, {kGrumboPartRightLeg, false}, {kGrumboPartBody, true}, {kGrumboPartHead, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        const unsigned asked = grader->asked;
        const long money = HXGlobalStatistic::sharedStatistic()->money();
        hit(c.part, static_cast<int>(laser->hitpoints(c.part)));
        EXPECT_EQ(grader->asked - asked, c.pays ? 1u : 0u) << "the payment asks for the grade";
        EXPECT_EQ(HXGlobalStatistic::sharedStatistic()->money() - money, c.pays ? 200 : 0) << "200 bucks for the trunk or the head";
    }
}

TEST_F(LaserTest, AHeadAtItsLimitWithoutACutKeepsPayingAndTheDelegateIsHeldWeakly) {
    auto grader = make<Grader>();
    laser->setDelegate(grader.get());
    const long money = HXGlobalStatistic::sharedStatistic()->money();
    hit(kGrumboPartHead, 25);  // the fixture recipes have no laser cut for the head
    EXPECT_EQ(grader->asked, 1u);
    hit(kGrumboPartHead, 2);
    EXPECT_EQ(grader->asked, 3u);
    EXPECT_EQ(laser->hitCounter(kGrumboPartHead), 25u);
    EXPECT_EQ(HXGlobalStatistic::sharedStatistic()->money() - money, 3 * 200) << "200 bucks a hit at the limit";
    grader = nullptr;  // the controller goes away without detaching
    EXPECT_EQ(laser->delegate(), nullptr);
    hit(kGrumboPartHead, 1);  // pays at level 0, no dangling call
    EXPECT_EQ(laser->hitCounter(kGrumboPartHead), 25u);
}

}  // namespace
