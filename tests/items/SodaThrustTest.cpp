// The popped soda's jet as the player sees it fly: the fizz leaves through the neck and pushes
// the bottle bottom first, whichever way the bottle points.
#include <gtest/gtest.h>

#include <cmath>

#include "items/gadgets/HXSodaWater.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

struct SodaThrustTest : CatalogueItemsTest {
    void SetUp() override {
        CatalogueItemsTest::SetUp();
        if (HasFatalFailure()) return;
        loadCatalogue("HXShapes", "SodaWater");
    }
};

TEST_F(SodaThrustTest, APoppedBottleIsPushedTowardsItsBottomWhicheverWayItPoints) {
    auto soda = ptr_cast<HXSodaWater>(HXObjectFactory::sharedFactory()->createNewObjectInPosition("SodaWater", b2Vec2(4, 12)));
    ASSERT_TRUE(soda);
    b2Body* b = soda->objBody();
    // Thrown hard at the floor, it pops.
    b->SetTransform(b2Vec2(4, 4), 0);
    b->SetLinearVelocity(b2Vec2(0, -90));
    for (int i = 0; i < 3; ++i) runScene(kDt);
    ASSERT_TRUE(soda->isFlying());
    b->SetGravityScale(0);
    const float pi = 3.14159265f;
    for (const float a : {0.0f, pi / 2, pi, -pi / 2}) {
        SCOPED_TRACE(testing::Message() << "turned " << a * 180 / pi << " degrees");
        b->SetTransform(b2Vec2(12, 14), a);
        b->SetLinearVelocity(b2Vec2(0, 0));
        b->SetAngularVelocity(0);
        runScene(kDt);
        const b2Vec2 v = b->GetLinearVelocity();
        const b2Vec2 bottom(std::sin(a), -std::cos(a));  // the bottle's own -y
        EXPECT_GT(b2Dot(v, bottom), 5) << "pushed bottom first";
        EXPECT_NEAR(b2Cross(v, bottom), 0, 0.5f) << "along the bottle";
    }
}

}  // namespace
