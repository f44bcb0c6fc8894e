// The popped soda over its flight as the player sees it: the cola sinking in the bottle, the
// bottle's bounce and the fizz's loudness following the jet's strength, all back to rest once
// it is spent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "items/gadgets/HXSodaWater.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

struct SodaWaterRulesTest : CatalogueItemsTest {
    Ptr<HXSodaWater> soda;

    void SetUp() override {
        CatalogueItemsTest::SetUp();
        if (HasFatalFailure()) return;
        loadCatalogue("HXShapes", "SodaWater");
        soda = ptr_cast<HXSodaWater>(HXObjectFactory::sharedFactory()->createNewObjectInPosition("SodaWater", b2Vec2(4, 12)));
        ASSERT_TRUE(soda && soda->objBody());
    }
    void TearDown() override {
        soda = nullptr;
        CatalogueItemsTest::TearDown();
    }
    // Every fixture's bounce, the same for all of them.
    float sodaRulesRestitution() const {
        float r = -1;
        for (b2Fixture* f = soda->objBody()->GetFixtureList(); f; f = f->GetNext()) {
            if (r >= 0) {
                EXPECT_FLOAT_EQ(f->GetRestitution(), r);
            }
            r = f->GetRestitution();
        }
        return r;
    }
};

// The jet's strength with the energy E left: 1 for about seven seconds, then fading with a
// flutter (E runs from 1 at the pop to 0 after 15 s).
float sodaRulesThrust(float E) {
    const float t = 15 - 15 * E;
    const float A = 2.5f * E + 0.3f * std::sin(3.14159265f * t);
    return std::clamp(A * A, 0.0f, 1.0f);
}

// Thrown hard at the floor it pops; at each moment of its flight the cola stands 2.1E - 3.1 m
// from the bottle's middle, every fixture bounces 0.6 + min(4M, 0.4) and the fizz sounds at M
// squared; spent after 15 s it bounces 0.6 again and the cola lies at its lowest.
TEST_F(SodaWaterRulesTest, OverItsFlightTheColaSinksAndTheBounceAndFizzFollowTheJet) {
    b2Body* b = soda->objBody();
    EXPECT_NEAR(soda->colaOffset().y, -1, 1e-4f) << "a full bottle before the pop";
    b->SetTransform(b2Vec2(4, 4), 0);
    b->SetLinearVelocity(b2Vec2(0, -90));
    for (int i = 0; i < 3 && !soda->isFlying(); ++i) runScene(kDt);
    ASSERT_TRUE(soda->isFlying());
    EXPECT_NEAR(soda->flyEnergy(), 1, 2 * kDt / 15);
    b->SetType(b2_staticBody);  // held where it is: the jet's push has its own test
    int frames = 0;
    for (float s : {0.5f, 7.5f, 8.3f, 12.2f, 13.9f, 14.6f}) {
        SCOPED_TRACE(testing::Message() << s << " s after the pop");
        while (frames < std::lround(s * 60)) {
            runScene(kDt);
            ++frames;
        }
        ASSERT_TRUE(soda->isFlying());
        const float E = soda->flyEnergy();
        EXPECT_NEAR(E, 1 - s / 15, 3 * kDt / 15) << "the energy runs out over 15 s";
        const float M = sodaRulesThrust(E);
        EXPECT_NEAR(soda->colaOffset().x, 0, 1e-4f);
        EXPECT_NEAR(soda->colaOffset().y, 2.1f * E - 3.1f, 1e-3f);
        EXPECT_NEAR(sodaRulesRestitution(), 0.6f + std::min(4 * M, 0.4f), 1e-4f);
        EXPECT_NEAR(soda->soundAttenuation(), M * M, 1e-4f);
    }
    runScene(0.6f);
    EXPECT_FALSE(soda->isFlying()) << "spent after 15 s";
    EXPECT_NEAR(sodaRulesRestitution(), 0.6f, 1e-4f);
    EXPECT_NEAR(soda->colaOffset().y, -3.1f, 0.01f);
}

}  // namespace
