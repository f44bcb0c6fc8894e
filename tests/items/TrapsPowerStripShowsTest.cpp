// The power strip as the player meets it: the plug he drags and the cable's middle link, the
// hinges that let the cable bend no more than a right angle, and the cable drawn over the
// stage through them.
#include <gtest/gtest.h>

#include <cmath>

#include "core/GameObjectData.h"
#include "engine/HXWorldGlobals.h"
#include "items/framework/HXStrokeNode.h"
#include "items/traps/HXPowerStrip.h"
#include "tests/items/SelectedControllerTestSupport.h"

namespace {

struct PowerStripShowsTest : SelectedControllerTest {};

TEST_F(PowerStripShowsTest, ThePlugAndLinkHangOnHingesAlongTheCableDrawnOverTheStage) {
    auto def = brickDefinition({{"FrameChangeHitCount", Value(1)}, {"UsesShapeName", Value(false)}}, "TestStrip");
    const b2Vec2 at(20, 12);
    auto strip = objectWith<HXPowerStrip>(def.get(), at);
    ASSERT_TRUE(strip);
    b2Body* box = strip->objBody();
    b2Body* plug = strip->touchBody();
    b2Body* link = strip->connectBody();
    ASSERT_TRUE(box && plug && link);
    // The strip 7 m behind the plug, the link a third of the way from the plug to the strip.
    EXPECT_NEAR((box->GetPosition() - (at - b2Vec2(7, 0))).Length(), 0, 1e-3f);
    EXPECT_NEAR((plug->GetPosition() - at).Length(), 0, 1e-3f);
    EXPECT_NEAR((link->GetPosition() - 0.33333f * (2.0f * at + box->GetPosition())).Length(), 0, 1e-2f);
    for (b2Body* b : {plug, link}) {
        SCOPED_TRACE(b == plug ? "plug" : "link");
        EXPECT_EQ(b->GetType(), b2_dynamicBody);
        EXPECT_FLOAT_EQ(b->GetLinearDamping(), 1.0f);
        EXPECT_FLOAT_EQ(b->GetAngularDamping(), 0);
        EXPECT_FLOAT_EQ(b->GetGravityScale(), 1);
        const b2Fixture* f = b->GetFixtureList();
        ASSERT_TRUE(f);
        EXPECT_FLOAT_EQ(f->GetShape()->m_radius, 0.4f);
        EXPECT_FLOAT_EQ(f->GetDensity(), 50);
        EXPECT_FLOAT_EQ(f->GetFriction(), 0.5f);
        EXPECT_FLOAT_EQ(f->GetRestitution(), 0.2f);
        ASSERT_TRUE(HXBodyData(b));
        EXPECT_EQ(HXBodyData(b)->kind, 0);
    }
    // The hinges: strip to link 2.3331 m along the strip, link to plug at the link; each bends a
    // right angle at most either way.
    struct Hinge {
        b2Body *a, *b;
        b2Vec2 anchor;
    };
    const Hinge hinges[] = {{box, link, box->GetPosition() + b2Vec2(2.3331f, 0)}, {link, plug, link->GetPosition()}};
    for (const Hinge& h : hinges) {
        b2RevoluteJoint* joint = nullptr;
        for (b2JointEdge* e = h.b->GetJointList(); e; e = e->next)
            if (e->other == h.a && e->joint->GetType() == e_revoluteJoint) joint = static_cast<b2RevoluteJoint*>(e->joint);
        ASSERT_TRUE(joint);
        EXPECT_EQ(joint->GetBodyA(), h.a);
        EXPECT_NEAR((joint->GetAnchorA() - h.anchor).Length(), 0, 1e-3f);
        EXPECT_TRUE(joint->IsLimitEnabled());
        EXPECT_NEAR(joint->GetLowerLimit(), -b2_pi / 2, 1e-4f);
        EXPECT_NEAR(joint->GetUpperLimit(), b2_pi / 2, 1e-4f);
        EXPECT_FALSE(joint->IsMotorEnabled());
    }
    // The cable: 20 segments, over the stage's objects.
    HXStrokeNode* cable = strip->bezier();
    ASSERT_TRUE(cable);
    EXPECT_EQ(cable->parent(), layer.get());
    EXPECT_EQ(cable->zOrder(), 750);
    strip->objectWillRemoveFromCache();
}

}  // namespace
