// The ropes that tie the doll: thinning with the stretch, the neck loop, tearing and
// tying again with the limb joints, the leg arc, and hiding / disabling.
#include "StillDollTest.h"

#include "damage/HXGrumboRopes.h"
#include "engine/QKRGBAAccess.h"

namespace {
struct RopesTest : StillDollTest {
    HXGrumboRopes* ropes() const { return grumbo->grumboRopes(); }
    // Puts the limb so that its rope's end lies `distance` metres from the rope's start, along x.
    void stretch(tGrumboPart limb, float distance) {
        HXVerletNode* rope = ropes()->ropeForPartType(limb);
        b2Body* b = part(limb);
        // The offset is taken at the limb's present angle and the move below keeps that angle, so
        // it stays valid: placing the body at A + (distance, 0) - offset puts the rope's end
        // exactly distance away from A.
        const b2Vec2 anchorOffset = rope->positionB() - b->GetPosition();
        physics->setBodyTransform(b, rope->positionA() + b2Vec2(distance, 0) - anchorOffset, b->GetAngle());
    }
    uint8_t opacity(QKNode* n) const { return qkRGBAOpacity(n, 255); }
};
}  // namespace

TEST_F(RopesTest, BuildsFourRopesWithTheirSpritesOnTheGameLayer) {
    ASSERT_TRUE(ropes());
    // The loop needs the limb values of the enum to run without a gap from the right arm to the
    // left leg. The body and the head lie outside that range and own no rope, hence the null
    // checks further down.
    for (int type = kGrumboPartRightArm; type <= kGrumboPartLeftLeg; ++type) {
        SCOPED_TRACE(type);
        HXVerletNode* rope = ropes()->ropeForPartType(type);
        ASSERT_TRUE(rope);
        EXPECT_EQ(rope->parent(), layer.get());
        EXPECT_EQ(rope->zOrder(), 390);
        EXPECT_EQ(rope->pointCount(), 4u);
        // End A is tied to the trunk and end B to the limb; a whole rope is held at both.
        EXPECT_TRUE(rope->allowForA() && rope->allowForB());
        ASSERT_TRUE(ropes()->jointForPartType(type) && ropes()->endForPartType(type));
        EXPECT_FALSE(ropes()->endForPartType(type)->visible()) << "the frayed end shows only once torn";
    }
    EXPECT_EQ(ropes()->ropeForPartType(kGrumboPartBody), nullptr);
    EXPECT_EQ(ropes()->ropeForPartType(kGrumboPartHead), nullptr);
    ASSERT_TRUE(ropes()->neckRopeSprite());
    EXPECT_EQ(ropes()->neckRopeSprite()->parent(), grumbo->getSpriteForPartName("GrumboBody"));
    // The knot rides in the middle of the drawn rope.
    frames(2);
    HXVerletNode* rope = ropes()->rightArmRope();
    const Point mid = rope->positionAtParameter(0.5f);
    EXPECT_NEAR(ropes()->jointForPartType(kGrumboPartRightArm)->position().x, mid.x, 1e-3f);
    EXPECT_NEAR(ropes()->jointForPartType(kGrumboPartRightArm)->position().y, mid.y, 1e-3f);
}

TEST_F(RopesTest, RopesThinAsTheyStretchAndATornRopeKeepsItsWidth) {
    struct Case {
        float distance, scale;
    };
    // The expected scales lie on 1.07 - 0.047 * d, with d held between 1.5 and 10 m: 5 m gives
    // 1.07 - 0.235 = 0.835, 0.5 m reads like 1.5 m and 25 m like 10 m.
    for (const Case c : {Case{0.5f, 0.9995f}, Case{1.5f, 0.9995f}, Case{5, 0.835f}, Case{10, 0.6f}, Case{25, 0.6f}}) {
        SCOPED_TRACE(c.distance);
        stretch(kGrumboPartLeftArm, c.distance);
        EXPECT_NEAR(HXGrumboRopes::getScaleForRope(ropes()->leftArmRope()), c.scale, 1e-4f);
    }
    // The arm is still 25 m away here, so a scale of exactly 1 shows that the torn state counts
    // before the distance.
    grumbo->destroyLARMJoint();
    EXPECT_FLOAT_EQ(HXGrumboRopes::getScaleForRope(ropes()->leftArmRope()), 1.0f);
}

TEST_F(RopesTest, NeckLoopSqueezesWithTheArmsPulledAway) {
    // Both arms torn: each counts 1.5.
    grumbo->destroyRARMJoint();
    grumbo->destroyLARMJoint();
    // Only the ropes are updated, not the world, so no physics step can move the limbs between
    // setting them and reading the scale. Two torn arms give 1.07 - 0.023 * 3 = 1.001.
    ropes()->update(kDt);
    EXPECT_NEAR(ropes()->neckRopeSprite()->scaleX(), 1.001f, 1e-4f);
    EXPECT_NEAR(ropes()->neckRopeSprite()->scaleY(), 0.9993f, 1e-4f);
    // The left arm tied again and pulled 10 m away; the torn right arm still counts 1.5,
    // whatever the legs do.
    grumbo->initLARMJoint();
    stretch(kGrumboPartLeftArm, 10);
    stretch(kGrumboPartRightLeg, 10);
    ropes()->update(kDt);
    // This comes to 0.8055 across and about 1.136 along y: the loop grows longer as it gets
    // narrower. The right leg's 10 m must not enter the sum.
    const float x = 1.07f - 0.023f * (10 + 1.5f);
    EXPECT_NEAR(ropes()->neckRopeSprite()->scaleX(), x, 1e-4f);
    EXPECT_NEAR(ropes()->neckRopeSprite()->scaleY(), 1 + 0.7f * (1 - x), 1e-4f);
}

TEST_F(RopesTest, TearingALimbFreesTheRopeEndAndJoiningItTiesItAgain) {
    frames(30);
    grumbo->destroyRLEGJoint();
    HXVerletNode* rope = ropes()->rightLegRope();
    EXPECT_FALSE(rope->allowForB());
    EXPECT_TRUE(rope->allowForA()) << "the rope stays on the trunk";
    EXPECT_TRUE(ropes()->endForPartType(kGrumboPartRightLeg)->visible());
    // The free end hangs on its own: the leg is taken away, the rope does not follow.
    physics->setBodyTransform(part(kGrumboPartRightLeg), b2Vec2(60, 60), 0);
    frames(30);
    // The points run from the trunk's end at index 0 to the limb's end at the last index.
    const b2Vec2 last = rope->verletPoints()[rope->pointCount() - 1]->position;
    // positionB() goes on following the leg's anchor after the tear, so a large distance to it
    // proves that the rope was left behind.
    EXPECT_GT(b2Distance(last, rope->positionB()), 20.0f);
    EXPECT_LT(b2Distance(last, rope->positionA()), 3.0f);

    grumbo->initRLEGJoint();
    EXPECT_TRUE(rope->allowForB());
    EXPECT_FALSE(ropes()->endForPartType(kGrumboPartRightLeg)->visible());
    // A single update of the rope alone must bring the end back, with no world step to help it.
    rope->update(kDt);
    const b2Vec2 tied = rope->verletPoints()[rope->pointCount() - 1]->position;
    EXPECT_LT(b2Distance(tied, rope->positionB()), 1e-3f) << "the end snaps back to the leg";
}

TEST_F(RopesTest, TheTrunkTheHeadAndDisabledPartsHaveNothingToTear) {
    // Neither part has a rope, so both calls must pass without effect and leave the four limbs
    // tied.
    ropes()->tearRopeForBody(part(kGrumboPartBody));
    ropes()->tearRopeForBody(part(kGrumboPartHead));
    for (int type = kGrumboPartRightArm; type <= kGrumboPartLeftLeg; ++type)
        EXPECT_TRUE(ropes()->ropeForPartType(type)->allowForB()) << type;

    // The disabling has to come before the tear: the tear is then ignored, so end B stays tied and
    // the frayed end stays hidden.
    ropes()->setRopeDisabledForBody(true, part(kGrumboPartLeftArm));
    ropes()->tearRopeForBody(part(kGrumboPartLeftArm));
    EXPECT_TRUE(ropes()->leftArmRope()->allowForB());
    EXPECT_FALSE(ropes()->endForPartType(kGrumboPartLeftArm)->visible());
}

TEST_F(RopesTest, DisabledRopesStayHiddenUntilEnabled) {
    ropes()->setRopesDisabled(true);
    // A duration of 0 takes effect at once, so the opacity can be read without stepping. The
    // request to show must lose against the disabled state.
    ropes()->setRopesVisibleWithDuration(true, 0);
    for (int type = kGrumboPartRightArm; type <= kGrumboPartLeftLeg; ++type) {
        EXPECT_EQ(opacity(ropes()->ropeForPartType(type)), 0) << type;
        EXPECT_EQ(opacity(ropes()->jointForPartType(type)), 0) << type;
    }
    EXPECT_EQ(opacity(ropes()->neckRopeSprite()), 0);
    ropes()->restoreRopeForBody(part(kGrumboPartRightArm));
    EXPECT_EQ(opacity(ropes()->rightArmRope()), 0) << "a disabled part is not tied again either";

    ropes()->setRopesDisabled(false);  // shows them again over the default fade
    wait(0.5f);
    for (int type = kGrumboPartRightArm; type <= kGrumboPartLeftLeg; ++type)
        EXPECT_EQ(opacity(ropes()->ropeForPartType(type)), 255) << type;
    EXPECT_EQ(opacity(ropes()->neckRopeSprite()), 255);
    // Hiding one limb at once leaves the others.
    ropes()->setRopeForBodyVisibleWithDuration(part(kGrumboPartLeftLeg), false, 0);
    EXPECT_EQ(opacity(ropes()->leftLegRope()), 0);
    EXPECT_EQ(opacity(ropes()->rightLegRope()), 255);
}

TEST_F(RopesTest, ALegDrawnCloseLaysItsRopeOnAnArcBulgingOutward) {
    for (tGrumboPart leg : {kGrumboPartLeftLeg, kGrumboPartRightLeg}) {
        SCOPED_TRACE(leg);
        HXVerletNode* rope = ropes()->ropeForPartType(leg);
        // The leg's anchor 1 m straight below the trunk's.
        b2Body* b = part(leg);
        const b2Vec2 anchorOffset = rope->positionB() - b->GetPosition();
        physics->setBodyTransform(b, rope->positionA() + b2Vec2(0, -1) - anchorOffset, b->GetAngle());
        // Updating the rope without the world keeps the leg exactly where it was put, 1 m below.
        rope->update(kDt);
        const b2Vec2 a = rope->positionA(), e = rope->positionB();
        const b2Vec2 toBody = a - e;
        // With the leg's anchor straight below, toBody is (0, 1) and left is (-1, 0): the left
        // leg's rope must bulge toward -x and the right leg's toward +x. As toBody is 1 m long,
        // side reads directly in metres.
        const b2Vec2 left(-toBody.y, toBody.x);  // +90° from the leg's anchor toward the trunk's
        const b2Vec2 mid = rope->verletPoints()[1]->position - 0.5f * (a + e);
        const float side = b2Dot(mid, left);
        if (leg == kGrumboPartLeftLeg) EXPECT_GT(side, 0.1f);
        else EXPECT_LT(side, -0.1f);
        // The arc may bend only what lies between the ends; both ends stay on their anchors.
        EXPECT_LT(b2Distance(rope->verletPoints()[0]->position, a), 1e-3f);
        EXPECT_LT(b2Distance(rope->verletPoints()[rope->pointCount() - 1]->position, e), 1e-3f);
    }
}
