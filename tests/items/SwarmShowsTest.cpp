// A swarm in radius mode as the player watches it, read from its wasps' places frame by frame:
// each wasp circles the layer's origin at its turn rate while its circle shrinks from the
// largest radius to the smallest over its life.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/QKSpriteFrameCache.h"
#include "items/creatures/HXSpriteParticleSystem.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

struct SwarmShowsTest : ItemsTest {
    void SetUp() override {
        ItemsTest::SetUp();
        if (HasFatalFailure()) return;
        QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName("Wasps.plist", "Wasps.png");
        layer->onEnter();
    }
    void TearDown() override {
        layer->onExit();
        ItemsTest::TearDown();
    }
};

TEST_F(SwarmShowsTest, InRadiusModeAWaspCirclesTheOriginOnAShrinkingCircle) {
    Ptr<HXSpriteParticleSystem> swarm = make<HXSpriteParticleSystem>();
    ASSERT_TRUE(swarm->initWithDictionary(definition({{"maxParticles", Value(1)},
                                                       {"particleLifespan", Value(2.0)},
                                                       {"duration", Value(-1.0)},
                                                       {"emitterType", Value(1)},
                                                       {"maxRadius", Value(100.0)},
                                                       {"minRadius", Value(20.0)},
                                                       {"rotatePerSecond", Value(90.0)}})
                                               .get()));
    swarm->setEmissionRate(60);  // out at once
    layer->addChildZ(swarm.get(), 750);
    std::vector<float> radius, turn;
    for (int i = 0; i < 90; ++i) {
        swarm->update(kDt);
        if (swarm->particleCount() == 0) continue;
        const Point p = swarm->particle(0).pos;
        radius.push_back(std::hypot(p.x, p.y));
        turn.push_back(std::atan2(-p.y, -p.x));
    }
    ASSERT_GT(radius.size(), 61u) << "no wasp came out";
    // From 100 points down to 20 over its 2 s: 40 points a second, a quarter turn a second.
    EXPECT_NEAR(radius[0], 100, 40.0f / 60 + 0.01f);
    EXPECT_NEAR(radius[60] - radius[0], -40, 0.5f);
    const float turned = std::remainder(turn[60] - turn[0], 2 * 3.14159265f);
    EXPECT_NEAR(turned, 3.14159265f / 2, 0.02f);
    swarm->removeFromParentWithCleanup();
}

}  // namespace
