// The press: a part dragged after its squashed stand-in, pinned flat when the press
// completes, and brought back (one part after another, or at once on reset).
#include "StillDollTest.h"

#include "engine/HXWorldGlobals.h"
#include "damage/HXGrumboRopes.h"
#include "damage/HXPressEffect.h"
#include "engine/QKRGBAAccess.h"
#include "engine/QKSprite.h"

namespace {
struct PressTest : StillDollTest {
    void SetUp() override {
        StillDollTest::SetUp();
        // Lets the world run for 30 frames first, so joint counts and positions are taken from a
        // doll that has already been stepped.
        frames(30);
    }
    HXPressEffect* press() { return grumbo->pressEffect(); }
    QKSprite* sprite(tGrumboPart p) const { return grumbo->getSpriteForPart(part(p)); }
    // True for a body without fixtures, for which anySensor is false. For a mix of fixtures the
    // two answers swap, so a test uses the one that states its exact claim.
    static bool allSensors(b2Body* b) {
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            if (!f->IsSensor()) return false;
        return true;
    }
    static bool anySensor(b2Body* b) {
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            if (f->IsSensor()) return true;
        return false;
    }
    int jointCount() const { return HXWorld->GetJointCount(); }
    uint8_t ropeOpacity(tGrumboPart p) const { return qkRGBAOpacity(grumbo->grumboRopes()->ropeForPartType(p), 255); }
    // Presses the part flat at `to` (points) with the given vertical squash.
    void pressFlat(tGrumboPart p, Point to, float squash) {
        HXNodeDrawer* fake = press()->getSpriteToPressPart(part(p));
        ASSERT_TRUE(fake);
        fake->setPosition(to);
        fake->setScaleY(squash);
        frames(20);
        press()->pressedGrumboPartWithJointNode(fake, press()->getJointNodeForFakeSprite(fake));
    }
};
}  // namespace

TEST_F(PressTest, ThePartFollowsItsStandInAndStaysFlatWhenPressed) {
    // Counts all joints in the world, so it serves as a baseline: one more while the part is
    // dragged, the same number again afterwards.
    const int joints = jointCount();
    b2Body* arm = part(kGrumboPartLeftArm);
    HXNodeDrawer* fake = press()->getSpriteToPressPart(arm);
    ASSERT_TRUE(fake);
    EXPECT_EQ(fake->parent(), layer.get());
    EXPECT_EQ(fake->zOrder(), 200);
    // Sensors give no collision response, so the dragged part can pass through other bodies.
    EXPECT_TRUE(allSensors(arm));
    EXPECT_EQ(ropeOpacity(kGrumboPartLeftArm), 0) << "the pressed part's rope goes at once";
    EXPECT_EQ(ropeOpacity(kGrumboPartRightArm), 255);
    EXPECT_EQ(jointCount(), joints + 1);

    // Body positions are in metres, and multiplying by HXPTMRatio gives points. The target lies 45
    // points left of the arm and 30 below it.
    const Point target{arm->GetPosition().x * HXPTMRatio - 45, arm->GetPosition().y * HXPTMRatio - 30};
    fake->setPosition(target);
    fake->setRotation(30);
    fake->setScaleY(0.15f);
    frames(30);
    EXPECT_NEAR(arm->GetPosition().x * HXPTMRatio, target.x, 8) << "the mouse joint drags the part after it";
    EXPECT_NEAR(arm->GetPosition().y * HXPTMRatio, target.y, 8);

    HXMouseJointNode* node = press()->getJointNodeForFakeSprite(fake);
    ASSERT_TRUE(node && node->joint());
    Ptr<HXNodeDrawer> keepFake(fake);
    press()->pressedGrumboPartWithJointNode(fake, node);
    EXPECT_EQ(arm->GetType(), b2_staticBody);
    // The joint brought the arm within 8 points; completing the press sets it on the target
    // itself.
    EXPECT_NEAR(arm->GetPosition().x * HXPTMRatio, target.x, 1e-2f);
    EXPECT_NEAR(arm->GetPosition().y * HXPTMRatio, target.y, 1e-2f);
    // Node rotation is in degrees clockwise and the body's angle in radians counter-clockwise, so
    // 30 becomes about -0.524.
    EXPECT_NEAR(arm->GetAngle(), -30 * b2_pi / 180, 1e-4f);
    EXPECT_FLOAT_EQ(sprite(kGrumboPartLeftArm)->scaleY(), 0.15f);
    EXPECT_EQ(press()->getPressedParts(), std::vector<std::string>{"GrumboLArm"});
    EXPECT_EQ(jointCount(), joints);
    EXPECT_EQ(keepFake->parent(), nullptr);
    EXPECT_EQ(press()->pressesInProgress(), 0u);
    // Completing it again (its joint gone) does nothing.
    press()->pressedGrumboPartWithJointNode(keepFake.get(), nullptr);
    EXPECT_EQ(press()->getPressedPartsCount(), 1u);
}

TEST_F(PressTest, AnimatedRestorePopsThePartsBackOneAfterAnother) {
    pressFlat(kGrumboPartHead, Point{200, 100}, 0.15f);
    pressFlat(kGrumboPartLeftArm, Point{150, 60}, 0.15f);
    ASSERT_EQ(press()->getPressedPartsCount(), 2u);
    press()->restoreGrumboWithAnimation(true);
    // The list empties when the restore begins, while the parts are still flat, so it does not
    // tell when the animation has ended.
    EXPECT_EQ(press()->getPressedPartsCount(), 0u);

    wait(0.2f);  // the head (first in order) is stretching, the arm waits its 0.25 s
    // The stretch starts from 0.15, so a scale above 0.3 shows it is under way. The head's body is
    // already dynamic and solid by then, not just at the end.
    EXPECT_GT(sprite(kGrumboPartHead)->scaleY(), 0.3f);
    EXPECT_EQ(part(kGrumboPartHead)->GetType(), b2_dynamicBody);
    EXPECT_FALSE(anySensor(part(kGrumboPartHead)));
    EXPECT_FLOAT_EQ(sprite(kGrumboPartLeftArm)->scaleY(), 0.15f);
    EXPECT_EQ(part(kGrumboPartLeftArm)->GetType(), b2_staticBody);

    wait(0.8f);  // 0.25 + 0.5 s and the rope's fade
    for (tGrumboPart p : {kGrumboPartHead, kGrumboPartLeftArm}) {
        SCOPED_TRACE(p);
        EXPECT_NEAR(sprite(p)->scaleY(), 1, 1e-3f);
        EXPECT_EQ(part(p)->GetType(), b2_dynamicBody);
        EXPECT_FALSE(anySensor(part(p)));
    }
    EXPECT_EQ(ropeOpacity(kGrumboPartLeftArm), 255);
    frames(240);
    // Allows 2.0 to 3.2 metres between the centres of arm and trunk, after 240 frames for the arm
    // to be pulled back.
    EXPECT_NEAR(b2Distance(part(kGrumboPartLeftArm)->GetPosition(), part(kGrumboPartBody)->GetPosition()), 2.6f, 0.6f)
        << "the arm's joints are back to their own length";
}

TEST_F(PressTest, ResetLeavesNoJointNoStandInAndNoFlatPart) {
    const int joints = jointCount();
    pressFlat(kGrumboPartRightLeg, Point{260, 40}, 0.2f);
    HXNodeDrawer* inProgress = press()->getSpriteToPressPart(part(kGrumboPartBody));
    ASSERT_TRUE(inProgress);
    Ptr<HXNodeDrawer> keep(inProgress);
    EXPECT_TRUE(press()->isBodyPressed());
    // Relies on the arm and leg constants being consecutive numbers from the right arm to the left
    // leg.
    for (int type = kGrumboPartRightArm; type <= kGrumboPartLeftLeg; ++type)
        EXPECT_EQ(ropeOpacity(type), 0) << "a pressed trunk hides every rope";
    EXPECT_EQ(qkRGBAOpacity(grumbo->grumboRopes()->neckRopeSprite(), 255), 0);

    grumbo->resetGrumbo();  // the character resets the press with itself
    EXPECT_EQ(jointCount(), joints);
    EXPECT_EQ(keep->parent(), nullptr);
    EXPECT_EQ(press()->pressesInProgress(), 0u);
    EXPECT_EQ(press()->getPressedPartsCount(), 0u);
    EXPECT_FALSE(press()->isBodyPressed());
    for (tGrumboPart p : {kGrumboPartBody, kGrumboPartRightLeg}) {
        SCOPED_TRACE(p);
        EXPECT_EQ(part(p)->GetType(), b2_dynamicBody);
        EXPECT_FALSE(anySensor(part(p)));
        EXPECT_FLOAT_EQ(sprite(p)->scaleX(), 1);
        EXPECT_FLOAT_EQ(sprite(p)->scaleY(), 1);
    }
    // The ropes are checked after a pause, as their opacity may take time to return.
    wait(0.5f);
    for (int type = kGrumboPartRightArm; type <= kGrumboPartLeftLeg; ++type) EXPECT_EQ(ropeOpacity(type), 255) << type;
}
