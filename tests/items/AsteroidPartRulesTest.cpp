// The fragments of an exploded asteroid: where each flies off to at the strength drawn for it,
// and how a new fragment spins, shows and smokes.
#include <gtest/gtest.h>

#include <cmath>

#include "core/GameObjectData.h"
#include "items/gadgets/HXAsteroidPart.h"
#include "tests/items/ItemsTestSupport.h"

namespace {

// A fragment flies at an angle of (draw mod 40) degrees, or 150 less that when its side is
// flipped, with the push m = 800 + (draw mod 500) along it and n = 200 + (draw mod 200) across:
// (m cos t - n sin t, m sin t + n cos t). The ends of each draw's range are in the table.
TEST(AsteroidPartRules, AFragmentFliesWithinItsFanAtTheStrengthsDrawnForIt) {
    struct Row {
        unsigned a;
        bool flip;
        unsigned m, n;
        float degrees, along, across;
    };
    const Row rows[] = {
        {0, false, 0, 0, 0, 800, 200},        {39, false, 499, 199, 39, 1299, 399},
        {40, false, 500, 200, 0, 800, 200},   {79, true, 0, 0, 111, 800, 200},
        {0, true, 123, 77, 150, 923, 277},    {41, true, 999, 399, 149, 1299, 399},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "draws " << r.a << (r.flip ? " flipped" : "") << ", " << r.m << ", " << r.n);
        const float t = r.degrees * 3.14159265f / 180;
        const b2Vec2 got = HXAsteroidPart::impulseFor(r.a, r.flip, r.m, r.n);
        EXPECT_NEAR(got.x, r.along * std::cos(t) - r.across * std::sin(t), 0.05f);
        EXPECT_NEAR(got.y, r.along * std::sin(t) + r.across * std::cos(t), 0.05f);
    }
}

struct AsteroidPartRulesTest : ItemsTest {};

// A new fragment shows at a fifth of its picture's size, is marked as a fragment, spins a whole
// turn a second and flies off up and away at its push; its smoke keeps to it as it goes.
TEST_F(AsteroidPartRulesTest, ANewFragmentSpinsATurnASecondShowsSmallAndItsSmokeFollows) {
    auto def = definition({{"ClassName", Value("HXAsteroidPart")},
                           {"itemID", Value("AsteroidFragment")},
                           {"SpriteFrameName", Value("TestBrick.png")},
                           {"isCircleShape", Value(true)},
                           {"PhysicalBody", Value(Dictionary::create({{"Density", Value(20.0)}, {"Friction", Value(0.5)}, {"Restitution", Value(0.3)}}).get())}});
    Random::seed(5);
    Ptr<HXAsteroidPart> part = objectWith<HXAsteroidPart>(def.get(), b2Vec2(12, 10));
    ASSERT_TRUE(part && part->objBody() && part->sprite());
    b2Body* b = part->objBody();
    EXPECT_FLOAT_EQ(part->sprite()->scaleX(), 0.2f);
    EXPECT_EQ(HXBodyData(b)->kind, 54);
    EXPECT_NEAR(b->GetAngularVelocity(), 2 * 3.14159265f, 1e-4f);
    const b2Vec2 v = b->GetLinearVelocity();
    EXPECT_GT(v.y, 0) << "pushed upwards";
    EXPECT_GT(v.Length() * b->GetMass(), 800 - 1) << "at least the smallest push";
    for (int i = 0; i < 18; ++i) {  // 0.3 s of its asteroid's frames
        physics->step(kDt, 10, 3);
        part->update(kDt);
    }
    ASSERT_TRUE(part->smokeSystem());
    const b2Vec2 at = b->GetPosition();
    EXPECT_NEAR(part->smokeSystem()->position().x, at.x * HXPTMRatio, 1);
    EXPECT_NEAR(part->smokeSystem()->position().y, at.y * HXPTMRatio, 1);
}

}  // namespace
