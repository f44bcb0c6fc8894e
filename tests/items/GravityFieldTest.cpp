// The salute cannon's force field: what lies inside its turned rectangle, which way it pushes,
// and which bodies it leaves alone.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "packs/independence/HXGravityField.h"

namespace {

// Applies a rectangular force field by hand to small circles in a Box2D world without gravity, so
// any motion comes from the field. Bodies are created asleep, which makes waking a sign that the
// field acted on them. The field only applies forces in its update; the world must step before a
// velocity shows.
struct GravityFieldTest : ::testing::Test {
    b2World world{b2Vec2(0, 0)};
    b2Body* body(b2BodyType type, b2Vec2 at) {
        b2BodyDef d;
        d.type = type;
        d.position = at;
        d.awake = false;
        b2Body* b = world.CreateBody(&d);
        b2CircleShape c;
        c.m_radius = 0.2f;
        b->CreateFixture(&c, 1);
        return b;
    }
    Ptr<HXGravityField> field(float angle = 0) {
        auto f = make<HXGravityField>();
        f->init();
        f->setInfluenceScaleTypePowerAngle(1, 0, 100, angle);
        f->setSquareFormMinXMinYMaxXMaxY(0, 0, 4, 2);
        return f;
    }
};

TEST_F(GravityFieldTest, TheInsideIsStrictAndTurnsWithTheFrame) {
    auto f = field();
    struct Case {
        b2Vec2 p;
        // Points on the border, such as (0, 1) and (2, 2), count as outside.
        bool inside;
    } plain[] = {{{1, 1}, true}, {{0, 1}, false}, {{4, 1}, false}, {{2, 2}, false}, {{2, -0.1f}, false}, {{3.9f, 1.9f}, true}};
    for (const Case& c : plain) EXPECT_EQ(f->containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
    // Moved to (10, 10) and turned a quarter clockwise: the rectangle's +x now points down.
    f->setPosition(Point(10, 10));
    f->setRotation(std::numbers::pi_v<float> / 2);
    // A quarter turn clockwise takes the local point (2, 1) to (1, -2), which from (10, 10) is
    // (11, 8). The point (12, 9) below goes back to local (1, 2), on the border.
    EXPECT_TRUE(f->containsPoint(b2Vec2(11, 8)));
    EXPECT_FALSE(f->containsPoint(b2Vec2(11, 12)));
    EXPECT_FALSE(f->containsPoint(b2Vec2(12, 9)));
    const b2Vec2 force = f->worldForce();
    EXPECT_NEAR(force.x, 0, 1e-3);
    EXPECT_NEAR(force.y, -100, 1e-3) << "the force turns with the frame";
    auto up = field(std::numbers::pi_v<float> / 2);
    EXPECT_NEAR(up->worldForce().y, 100, 1e-3);
}

TEST_F(GravityFieldTest, OnlyDynamicBodiesInsideAreWokenAndPushedAndOnlyWhileTheFieldActs) {
    b2Body* inside = body(b2_dynamicBody, b2Vec2(1, 1));
    b2Body* outside = body(b2_dynamicBody, b2Vec2(6, 1));
    b2Body* fixed = body(b2_staticBody, b2Vec2(3.5f, 0.5f));
    b2Body* carried = body(b2_kinematicBody, b2Vec2(2.5f, 1.5f));
    cppArray<b2Body*> list(2);
    for (b2Body* b : {inside, outside, fixed, carried}) list.append(b);
    // The two fields that must do nothing run first, because the working one wakes the body and
    // would spoil their checks.
    auto off = field();
    off->setInfluenceScaleTypePowerAngle(0, 0, 100, 0);
    off->addBodies(list);
    off->update(1 / 60.0f);
    EXPECT_FALSE(inside->IsAwake());
    auto noForm = make<HXGravityField>();
    noForm->setInfluenceScaleTypePowerAngle(1, 0, 100, 0);
    noForm->addBodies(list);
    noForm->update(1 / 60.0f);
    EXPECT_FALSE(inside->IsAwake()) << "a field without a rectangle contains nothing";
    auto on = field();
    on->addBodies(list);
    EXPECT_EQ(on->bodies().count, 4u);
    on->update(1 / 60.0f);
    world.Step(1 / 60.0f, 8, 3);
    EXPECT_TRUE(inside->IsAwake());
    EXPECT_GT(inside->GetLinearVelocity().x, 0);
    EXPECT_FALSE(outside->IsAwake());
    EXPECT_FALSE(carried->IsAwake());
    // The static and the kinematic body both lie inside the rectangle, so it is their type that
    // spares them, not their place.
    EXPECT_EQ(fixed->GetLinearVelocity().x, 0);
}

}  // namespace
