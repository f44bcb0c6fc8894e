// The pogo stick as the player meets it: its spring drawn under it, the doll's hands and feet
// welded at their grips, the ride's damping, each bounce squashing the spring, and the throw-off
// toward the middle of the stage.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/HXWorldGlobals.h"
#include "engine/QKScheduler.h"
#include "items/traps/HXPogoStick.h"
#include "tests/items/TrapsShowsTestSupport.h"
#include "tests/support/ShowRecorder.h"

namespace {

struct PogoShowsTest : TrapsStageTest {
    void SetUp() override {
        TrapsStageTest::SetUp();
        if (!HasFatalFailure()) openStage("PogoStick");
    }
    void ride(HXPogoStick* stick) {
        frame({stick});
        QKScheduler::sharedScheduler()->tick(kDt);
    }
};

TEST_F(PogoShowsTest, TheDollIsWeldedAtItsGripsBouncesSquashingTheSpringAndIsThrownTowardTheMiddle) {
    auto stick = objectWith<HXPogoStick>(def("PogoStickDefinition"), b2Vec2(8, 3));
    ASSERT_TRUE(stick);
    registry()->addNewObject(stick.get());
    // The spring hangs from the stick's foot, behind it.
    QKSprite* stickSprite = stick->sprite();
    ASSERT_TRUE(stickSprite);
    QKSprite* spring = nullptr;
    for (const Ptr<QKNode>& c : stickSprite->children())
        if (auto* s = dynamic_cast<QKSprite*>(c.get())) spring = s;
    ASSERT_TRUE(spring);
    EXPECT_EQ(spring->zOrder(), -1);
    EXPECT_NEAR(spring->anchorPoint().x, 0.5f, 1e-4f);
    EXPECT_NEAR(spring->anchorPoint().y, 1, 1e-4f);
    const Point a = stickSprite->anchorPointInPixels();
    EXPECT_NEAR(spring->position().x, a.x, 0.5f);
    EXPECT_NEAR(spring->position().y, a.y - 0.9f * stickSprite->contentSize().height, 0.5f);
    // Touched, he is welded by his hands and feet at the stick's grips.
    grumbo->resetPositionAtPoint(b2Vec2(8, 3));
    for (int i = 0; i < 5 && !stick->isGrumboAttached(); ++i) ride(stick.get());
    ASSERT_TRUE(stick->isGrumboAttached());
    b2Body* body = stick->objBody();
    struct Grip {
        int part;
        b2Vec2 at;
    };
    const Grip grips[] = {{kGrumboPartLeftArm, {-2, 0}}, {kGrumboPartRightArm, {2, 0}}, {kGrumboPartLeftLeg, {-1.2f, -4.5f}}, {kGrumboPartRightLeg, {1.2f, -4.5f}}};
    for (const Grip& g : grips) {
        SCOPED_TRACE(g.part);
        b2Body* limb = grumbo->getPartBodyForType(g.part);
        b2Joint* weld = nullptr;
        for (b2Joint* j : stick->attachJoints())
            if (j->GetBodyA() == limb) weld = j;
        ASSERT_TRUE(weld);
        EXPECT_EQ(weld->GetBodyB(), body);
        const b2Vec2 local = body->GetLocalPoint(weld->GetAnchorA());
        EXPECT_NEAR(local.x, g.at.x, 0.05f);
        EXPECT_NEAR(local.y, g.at.y, 0.05f);
    }
    EXPECT_FLOAT_EQ(body->GetLinearDamping(), 1.0f) << "riding";
    // A bounce squashes the spring to half its height in 0.08 s and lets it out in 0.15 s.
    ShowRecorder rec(layer.get());
    unsigned jumps = stick->jumpCount();
    float bounceAt = -1;
    for (int i = 0; i < 240 && bounceAt < 0; ++i) {
        ride(stick.get());
        rec.sample();
        if (stick->jumpCount() > jumps) bounceAt = rec.now();
    }
    ASSERT_GT(bounceAt, 0) << "it bounces";
    for (int i = 0; i < 20; ++i) ride(stick.get()), rec.sample();
    const float f = rec.frameTime();
    const ShowTrack* t = rec.trackOf(spring);
    ASSERT_TRUE(t);
    const float squashedAt = t->firstTime([&](const DrawnSample& s) { return s.time > bounceAt && s.scaleY < 0.55f * s.scaleX; });
    EXPECT_NEAR(squashedAt - bounceAt, 0.08f + f, 2 * f);
    EXPECT_NEAR(t->at(bounceAt + 0.23f + 2 * f).scaleY, t->at(bounceAt + 0.23f + 2 * f).scaleX, 0.01f) << "out again";
    // Tipped over, he is thrown off toward the middle: 25000 across and 15000 up.
    for (int i = 0; i < 100; ++i) ride(stick.get());
    b2Body* trunk = grumbo->body();
    b2Vec2 before = trunk->GetLinearVelocity();
    for (int i = 0; i < 10 && stick->isGrumboAttached(); ++i) {
        body->SetTransform(body->GetPosition(), 1.6f);
        before = trunk->GetLinearVelocity();
        stick->update(kDt);
    }
    ASSERT_FALSE(stick->isGrumboAttached());
    const b2Vec2 kick = trunk->GetMass() * (trunk->GetLinearVelocity() - before);
    EXPECT_NEAR(kick.x, body->GetPosition().x < HXWorldSize.x / 2 ? 25000 : -25000, 50);
    EXPECT_NEAR(kick.y, 15000, 50);
    EXPECT_FLOAT_EQ(body->GetLinearDamping(), 0) << "loose again";
}

}  // namespace
