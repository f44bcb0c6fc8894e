// The mace's ball trails as the player sees them behind a swing: three of them, each at its
// place on the ball with its height, length, opacity, colour and depth, shown above 10 m/s and
// fading from the start.
#include <gtest/gtest.h>

#include "items/framework/HXItemTail.h"
#include "items/weapons/HXMace.h"
#include "tests/items/WeaponsTestSupport.h"

namespace {
using MaceTrailsRulesTest = ColdWeaponsFieldTest;
}  // namespace

TEST_F(MaceTrailsRulesTest, TheBallDrawsThreeTrailsEachWithItsOwnLook) {
    auto mace = made<HXMace>("MaceDefinition", b2Vec2(15, 15));
    ASSERT_TRUE(mace && mace->objBody());
    struct Look {
        b2Vec2 offset;
        float halfHeight, lengthFactor, alpha;
        qkColor3B colour;
        int z;
    };
    const Look looks[] = {
        {{0, 1}, 0.35f, 0.35f, 1.0f, {238, 216, 204}, 200},
        {{0, 0.8f}, 0.85f, 0.3f, 0.9f, {214, 183, 167}, 1000},
        {{0, -1}, 0.566667f, 0.25f, 0.7f, {225, 204, 184}, 200},
    };
    ASSERT_EQ(mace->tails().size(), std::size(looks));
    for (size_t i = 0; i < std::size(looks); ++i) {
        SCOPED_TRACE(i);
        auto* tail = dynamic_cast<HXItemTail*>(mace->tails()[i].get());
        ASSERT_TRUE(tail);
        const Look& l = looks[i];
        EXPECT_EQ(tail->tailedBody(), mace->objBody()) << "on the ball";
        EXPECT_NEAR(tail->bodyOffset().x, l.offset.x, 1e-4f);
        EXPECT_NEAR(tail->bodyOffset().y, l.offset.y, 1e-4f);
        EXPECT_NEAR(tail->tailHalfHeight(), l.halfHeight * HXPTMRatio, 1e-3f);
        EXPECT_FALSE(tail->isTailHeightChangable());
        EXPECT_NEAR(tail->tailLengthFactor(), l.lengthFactor, 1e-5f);
        EXPECT_NEAR(tail->startAlpha(), l.alpha, 1e-5f);
        EXPECT_EQ(tail->color().r, l.colour.r);
        EXPECT_EQ(tail->color().g, l.colour.g);
        EXPECT_EQ(tail->color().b, l.colour.b);
        EXPECT_EQ(tail->parent(), layer.get());
        EXPECT_EQ(tail->zOrder(), l.z);
        EXPECT_FLOAT_EQ(tail->minTailSpeed(), 10) << "shown above 10 m/s";
        EXPECT_TRUE(tail->connectedToCenter());
    }
}
