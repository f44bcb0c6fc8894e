#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"

namespace {

struct SoftRopeTest : PhysicsWorldTest {
    b2Body* a = nullptr;
    b2Body* b = nullptr;

    // Two bodies dist apart without gravity, joined by a rope of maximum length 2.
    b2SoftRopeJoint* rope(float dist, float hz) {
        world()->SetGravity({0, 0});
        a = box({10, 10}, 0.25f);
        b = box({10 + dist, 10}, 0.25f);
        b2SoftRopeJointDef def;
        def.bodyA = a;
        def.bodyB = b;
        def.maxLength = 2;
        def.frequencyHz = hz;
        def.dampingRatio = 0.2f;
        return physics->createSoftRopeJoint(def);
    }
    float distance() const { return (b->GetPosition() - a->GetPosition()).Length(); }
};

}  // namespace

TEST_F(SoftRopeTest, SlackRopeExertsNoForce) {
    for (float hz : {0.0f, 2.0f}) {
        b2SoftRopeJoint* r = rope(1.5f, hz);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->GetType(), 11);
        steps(30);
        EXPECT_NEAR(distance(), 1.5f, 1e-4f) << hz;
        EXPECT_EQ(r->GetLimitState(), b2SoftRopeJoint::e_inactiveLimit);
        EXPECT_EQ(b->GetLinearVelocity().Length(), 0.0f);
        const b2Joint* joint = r->GetJoint();
        physics->destroyBody(a);
        physics->destroyBody(b);
        EXPECT_EQ(physics->softRopeForJoint(joint), nullptr);  // gone with its bodies
    }
}

TEST_F(SoftRopeTest, RigidRopePullsBackWithBoundedCorrection) {
    b2SoftRopeJoint* r = rope(2.5f, 0);
    EXPECT_EQ(r->GetLimitState(), b2SoftRopeJoint::e_atUpperLimit);
    steps(1);
    // The position pass moves by at most 0.2 m a step; the rope is taut again soon.
    EXPECT_GE(distance(), 2.5f - 0.2f - 0.01f);
    EXPECT_LT(distance(), 2.5f);
    steps(10);
    EXPECT_NEAR(distance(), 2.0f, 0.02f);
}

TEST_F(SoftRopeTest, SoftRopePullsSoftlyThenGoesSlack) {
    b2SoftRopeJoint* r = rope(2.5f, 1.0f);
    steps(1);
    EXPECT_GT(distance(), 2.45f);  // a spring, not a rod
    EXPECT_LT(b->GetLinearVelocity().x, 0.0f);  // but it pulls
    EXPECT_GT(a->GetLinearVelocity().x, 0.0f);
    // The bodies swing together, the rope goes slack and stops pulling.
    float least = distance();
    for (int i = 0; i < 120 && r->GetLimitState() == b2SoftRopeJoint::e_atUpperLimit; ++i) {
        steps(1);
        least = std::min(least, distance());
    }
    EXPECT_EQ(r->GetLimitState(), b2SoftRopeJoint::e_inactiveLimit);
    const b2Vec2 vSlack = b->GetLinearVelocity();
    steps(1);
    ASSERT_LT(distance(), 2.0f) << "still slack a step later";
    // Coasting: a slack rope keeps no impulse from when it was taut.
    EXPECT_NEAR(b->GetLinearVelocity().x, vSlack.x, 1e-4f);
    EXPECT_LT(least, 2.0f) << "the bodies came closer than the rope's length";
}

TEST_F(SoftRopeTest, ReactionAndSettings) {
    b2SoftRopeJoint* r = rope(2.0f, 0);
    b->SetLinearVelocity({5, 0});  // pulling away from a taut rope
    steps(1);
    EXPECT_GT(r->GetReactionForce(60).Length(), 0.0f);
    EXPECT_LE(distance(), 2.0f + b2_linearSlop);
    EXPECT_EQ(r->GetReactionTorque(60), 0.0f);
    r->SetMaxLength(3);
    EXPECT_FLOAT_EQ(r->GetMaxLength(), 3);
    steps(5);
    EXPECT_EQ(r->GetLimitState(), b2SoftRopeJoint::e_inactiveLimit);
    EXPECT_EQ(r->GetAnchorA(), a->GetPosition());
}

TEST_F(SoftRopeTest, ATautRopeOnlyPulls) {
    struct Case {
        float dist, hz, closing;  // closing: the speed at which the ends approach (negative: part)
        bool pulled;              // the rope acts on the ends in this step
    };
    const Case cases[] = {
        {2.05f, 1.0f, 10.0f, false},  // closing fast: a rope cannot push them apart
        {2.05f, 4.0f, 10.0f, false},
        {2.5f, 1.0f, 10.0f, false},
        {2.5f, 1.0f, 1.0f, true},     // stretched far, closing slowly: it still pulls
        {2.05f, 1.0f, -2.0f, true},   // parting: it pulls
        {2.05f, 0.0f, 10.0f, false},  // rigid ropes never pushed
    };
    for (const Case& c : cases) {
        b2SoftRopeJoint* r = rope(c.dist, c.hz);
        ASSERT_NE(r, nullptr);
        a->SetLinearVelocity({c.closing / 2, 0});
        b->SetLinearVelocity({-c.closing / 2, 0});
        steps(1);
        const float closing = a->GetLinearVelocity().x - b->GetLinearVelocity().x;
        if (c.pulled) {
            EXPECT_GT(closing, c.closing + 0.01f) << c.dist << " " << c.hz << " " << c.closing;
        } else {
            EXPECT_NEAR(closing, c.closing, 1e-4f) << c.dist << " " << c.hz << " " << c.closing;
        }
        physics->destroyBody(a);
        physics->destroyBody(b);
    }
}

TEST_F(SoftRopeTest, ARopeWhoseJointTheLibraryDestroysLeavesTheTable) {
    for (float hz : {0.0f, 2.0f}) {
        b2SoftRopeJoint* r = rope(2.5f, hz);
        ASSERT_NE(r, nullptr);
        b2Joint* joint = r->GetJoint();
        world()->DestroyJoint(joint);  // past the physics world: no notice
        EXPECT_EQ(physics->softRopeForJoint(joint), nullptr) << hz;
        steps(2);  // must not touch the freed joint
        b2DistanceJointDef other;
        other.Initialize(a, b, a->GetPosition(), b->GetPosition());
        b2Joint* next = physics->createJoint(other);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(physics->softRopeForJoint(next), nullptr) << "a plain joint, even at the rope's old address";
        steps(1);
        EXPECT_NEAR(distance(), 2.5f, 0.01f) << "the plain joint keeps its own length";
        physics->destroyBody(a);
        physics->destroyBody(b);
    }
}
