// Falling snow and ink drops: flakes that reach a part stick to its snowman holder and
// vanish, flakes vanish on the ground but not on the top edge of the world, snow puts
// out gasoline fire where it lands, and ink drops vanish on the doll without sticking.
#include <gtest/gtest.h>

#include "engine/HXWorldGlobals.h"
#include "damage/HXInkParticleSystem.h"
#include "damage/HXOldSnowEffect.h"
#include "damage/HXSnowEffect.h"
#include "damage/HXSnowParticleSystem.h"
#include "items/framework/HXGasolineHelper.h"
#include "tests/character/CharacterTestSupport.h"

namespace {
struct SnowParticlesTest : CharacterTest {
    // A still emitter of flakes at one point (points): nothing moves them.
    template <class T>
    Ptr<T> emitterAt(Point at) {
        auto s = make<T>();
        EXPECT_TRUE(s->initWithTotalParticles(10));
        s->setPositionType(kQKPositionTypeFree);
        s->setReflectionType(ReflectionNone);
        s->setEmissionRate(60);
        s->setLife(10);
        s->setSpeed(0);
        s->setSpeedVar(0);
        s->setGravity(Point{0, 0});
        s->setPosVar(Point{0, 0});
        s->setStartSize(8);
        s->setPosition(at);
        layer->addChildZ(s.get(), 700);
        return s;
    }
    // A few short steps: each tests the live flakes against the world (a flake moved into
    // the place of a removed one waits for the next step).
    static void settle(HXSnowParticleSystem* s) {
        for (int i = 0; i < 4; ++i) s->update(0.001f);
    }
    static Point pointOf(const b2Vec2& m) { return Point{m.x * HXPTMRatio, m.y * HXPTMRatio}; }
    void TearDown() override {
        HXGasolineHelper::purgeSharedHelper();
        CharacterTest::TearDown();
    }
};
}  // namespace

TEST_F(SnowParticlesTest, FlakesStickToThePartTheyReachAndVanish) {
    HXOldSnowEffect* head = grumbo->partInfo(kGrumboPartHead)->oldSnow;
    ASSERT_TRUE(head);
    const int before = head->getOnGrumboParticles();
    auto snow = emitterAt<HXSnowParticleSystem>(pointOf(part(kGrumboPartHead)->GetPosition()));
    snow->update(0.05f);  // emits
    const unsigned emitted = snow->particleCount();
    ASSERT_GT(emitted, 0u);
    snow->setEmissionRate(0);
    settle(snow.get());
    EXPECT_EQ(head->getOnGrumboParticles(), before + static_cast<int>(emitted));
    EXPECT_EQ(snow->particleCount(), 0u) << "the flakes that stuck are gone";
    EXPECT_EQ(grumbo->partInfo(kGrumboPartHead)->snow->getOnGrumboParticles(), 0) << "foam is another holder";
    snow->removeFromParentAndCleanup(true);
}

TEST_F(SnowParticlesTest, FlakesVanishOnTheGroundButNotOnTheTopEdgeAndInkNeverSticks) {
    struct Case {
        const char* where;
        Point at;
        bool vanish;
    };
    const float w = HXWorldSize.x * HXPTMRatio, h = HXWorldSize.y * HXPTMRatio;
    for (const Case& c : {Case{"bottom edge", Point{w / 4, 0.5f * HXPTMRatio}, true},
                          Case{"top edge", Point{w / 4, h - 0.02f * HXPTMRatio}, false},
                          Case{"open air", Point{w / 8, h / 2}, false}}) {
        auto snow = emitterAt<HXSnowParticleSystem>(c.at);
        snow->setEmissionRate(20);
        snow->update(0.1f);
        const unsigned emitted = snow->particleCount();
        ASSERT_GT(emitted, 0u) << c.where;
        snow->setEmissionRate(0);
        settle(snow.get());
        EXPECT_EQ(snow->particleCount(), c.vanish ? 0u : emitted) << c.where;
        snow->removeFromParentAndCleanup(true);
    }

    int before = 0;
    grumbo->enumerateGrumboPartsUsingBlock([&](b2Body* b) {
        auto* info = static_cast<GrumboPartInfo*>(HXBodyData(b)->userInfo);
        before += info->oldSnow->getOnGrumboParticles() + info->snow->getOnGrumboParticles();
    });
    auto ink = emitterAt<HXInkParticleSystem>(pointOf(part(kGrumboPartBody)->GetPosition()));
    ink->update(0.05f);
    ASSERT_GT(ink->particleCount(), 0u);
    ink->setEmissionRate(0);
    settle(ink.get());
    EXPECT_EQ(ink->particleCount(), 0u) << "ink vanishes on the doll";
    int after = 0;
    grumbo->enumerateGrumboPartsUsingBlock([&](b2Body* b) {
        auto* info = static_cast<GrumboPartInfo*>(HXBodyData(b)->userInfo);
        after += info->oldSnow->getOnGrumboParticles() + info->snow->getOnGrumboParticles();
    });
    EXPECT_EQ(after, before) << "and leaves nothing on it";
    ink->removeFromParentAndCleanup(true);
}

TEST_F(SnowParticlesTest, SnowPutsOutGasolineFireWhereItLandsAndInkDoesNot) {
    // On the stage's ground, inside the bottom edge: where a falling flake lands.
    const Point spot{HXWorldSize.x * HXPTMRatio / 4, (HXGroundHeight() - 0.1f) * HXPTMRatio};
    for (bool snowing : {false, true}) {
        HXGasolineHelper* gasoline = HXGasolineHelper::sharedHelper();
        gasoline->placeGasolineOnStaticBodyInPosition(spot);
        gasoline->setFireInPosition(spot);
        ASSERT_EQ(gasoline->burningSpotCount(), 1u);
        Ptr<HXSnowParticleSystem> drops = snowing ? emitterAt<HXSnowParticleSystem>(spot) : Ptr<HXSnowParticleSystem>(emitterAt<HXInkParticleSystem>(spot));
        drops->update(0.05f);
        drops->setEmissionRate(0);
        settle(drops.get());
        EXPECT_EQ(gasoline->burningSpotCount(), snowing ? 0u : 1u) << (snowing ? "snow" : "ink");
        drops->removeFromParentAndCleanup(true);
        HXGasolineHelper::purgeSharedHelper();
    }
}
