// The doll's six bodies and ten joints: how it is built, standing and falling, the
// return torques, tearing a part off and joining it again.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "character/HXGrumboFlagsManager.h"
#include "core/GameObjectData.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKParticleSystem.h"
#include "items/gadgets/JointUserData.h"
#include "tests/character/StillDollTest.h"

namespace {
// Checks the doll as a physics object: six round bodies, five of them held to the trunk by two
// spring joints each. A test changes the doll through its own calls or behind its back through the
// physics world, then compares positions, joints and speeds with expected values. Forces show in
// the speeds after updateGrumbo is followed by a physics step; the torque and extra gravity tests
// call both themselves, while others let frames() run the stage. A joint or body that is destroyed
// must leave its place in the doll empty, because later calls read those places.
struct PartCase {
    tGrumboPart part;
    const char* name;
    b2Vec2 offset;
    float radius;
    uint16 mask;
    // The number in the part's own record, which is not the walking order: the trunk has 2 here
    // but is walked last.
    int ordinal;
};
const PartCase kPartCases[] = {
    {kGrumboPartBody, "GrumboBody", {0, 0}, 1.682f, 0x0001, 2},
    {kGrumboPartHead, "GrumboHead", {0, 3.9875f}, 1.540625f, 0x0001, 1},
    {kGrumboPartRightArm, "GrumboRArm", {1.8125f, 1.8125f}, 0.783f, 0x1001, 4},
    {kGrumboPartLeftArm, "GrumboLArm", {-1.8125f, 1.8125f}, 0.783f, 0x0001, 3},
    {kGrumboPartRightLeg, "GrumboRLeg", {1.99375f, -1.99375f}, 0.754f, 0x0001, 6},
    {kGrumboPartLeftLeg, "GrumboLLeg", {-1.99375f, -1.99375f}, 0.754f, 0x0001, 5},
};

// A gluing item: it welds a part to a post of its own and keeps the joints it made.
class TestGlue : public Object, public HXJointDelegate {
public:
    // The joint keeps only a raw pointer to its record, so the record must live as long as the
    // joint. Holding the records by unique_ptr keeps their addresses fixed when the vector grows.
    b2Joint* glue(b2Body* part, b2Body* post, int32_t flags) {
        records.push_back(std::make_unique<JointUserData>(this, flags));
        b2WeldJointDef def;
        def.Initialize(part, post, part->GetWorldCenter());
        def.userData.pointer = reinterpret_cast<uintptr_t>(records.back().get());
        return part->GetWorld()->CreateJoint(&def);
    }
    // The pointers kept here are only compared later, since the joint itself is destroyed after
    // this call.
    void jontWillBeDestroyed(b2Joint* joint) override { told.push_back(joint); }
    std::vector<std::unique_ptr<JointUserData>> records;
    std::vector<b2Joint*> told;
};

struct BodyTest : StillDollTest {  // no idle actions move the doll here
    // Two places per part are looked at; the trunk's stay empty, so a whole doll gives 5 x 2 = 10.
    int jointCount() const {
        int n = 0;
        for (int p = 0; p < kGrumboPartsCount; ++p)
            for (int w = 0; w < 2; ++w) n += grumbo->partJoint(p, w) ? 1 : 0;
        return n;
    }
};
}  // namespace

TEST_F(BodyTest, BuildsTheSixPartsWithTheirRecordsAndTenSpringJoints) {
    // Built fresh: the positions before anything moves, around the start point in the middle
    // of the world, 12.0625 m up.
    EXPECT_FLOAT_EQ(grumbo->startPoint().x, HXWorldCenter.x);
    EXPECT_FLOAT_EQ(grumbo->startPoint().y, 12.0625f);
    grumbo->setNewPosition(grumbo->startPoint());
    for (const PartCase& c : kPartCases) {
        SCOPED_TRACE(c.name);
        b2Body* b = part(c.part);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->GetType(), b2_dynamicBody);
        EXPECT_FALSE(b->IsSleepingAllowed());
        b2Vec2 expected = grumbo->startPoint() + c.offset;
        EXPECT_NEAR(b->GetPosition().x, expected.x, 1e-4f);
        EXPECT_NEAR(b->GetPosition().y, expected.y, 1e-4f);
        b2Fixture* f = b->GetFixtureList();
        ASSERT_TRUE(f);
        EXPECT_EQ(f->GetNext(), nullptr);
        EXPECT_NEAR(f->GetShape()->m_radius, c.radius, 1e-5f);
        EXPECT_EQ(f->GetFilterData().maskBits, c.mask);
        // Box2D never lets fixtures of the same negative group collide, so the doll's parts pass
        // through each other.
        EXPECT_EQ(f->GetFilterData().groupIndex, -33);
        GameObjectData* data = HXBodyData(b);
        ASSERT_TRUE(data);
        EXPECT_EQ(data->type, kGameObjectDataTypeCharacterPart);
        EXPECT_EQ(data->handler, grumbo.get());
        auto* info = static_cast<GrumboPartInfo*>(data->userInfo);
        EXPECT_EQ(info->partIndex, c.part);
        EXPECT_EQ(info->ordinal, c.ordinal);
        EXPECT_EQ(grumbo->getPartForSymbolicName(c.name), b);
        EXPECT_EQ(grumbo->getSymbolicNameForPart(b), c.name);
        EXPECT_TRUE(grumbo->getSpriteForPart(b)) << "every part has its sprite";
    }
    // A leg's mass follows from its density like every other part's.
    EXPECT_NEAR(part(kGrumboPartLeftLeg)->GetMass(), 40 * b2_pi * 0.754f * 0.754f, 0.01f);
    EXPECT_EQ(jointCount(), 10);
    b2DistanceJoint* j = grumbo->partJoint(kGrumboPartHead, 0);
    EXPECT_GT(j->GetStiffness(), 0) << "a spring, not a rod";
    EXPECT_NEAR(j->GetLength(), kJointLength, 1e-5f);
    // Box2D treats the joint as a spring only while the minimum length is below the maximum, so
    // the limits must leave room around the rest length.
    EXPECT_LT(j->GetMinLength(), j->GetLength());
    EXPECT_GT(j->GetMaxLength(), 100.0f);
}

TEST_F(BodyTest, LookUpsAnswerNothingForWhatIsNotAPart) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    b2Body* item = physics->createBody(def);
    // An unknown body gets the trunk's type, so this answer alone does not prove that a body is
    // the trunk; the name and the sprite tell them apart.
    EXPECT_EQ(grumbo->getPartTypeForBodyPart(item), kGrumboPartBody);
    EXPECT_EQ(grumbo->getSymbolicNameForPart(item), "");
    EXPECT_EQ(grumbo->getPartForSymbolicName("GrumboTail"), nullptr);
    EXPECT_EQ(grumbo->getPartBodyForType(6), nullptr);
    EXPECT_EQ(grumbo->getPartBodyForType(-1), nullptr);
    EXPECT_EQ(grumbo->getSpriteForPart(item), nullptr);
    EXPECT_TRUE(grumbo->isJointDestroyedForPart(part(kGrumboPartBody))) << "the trunk counts as loose";
    // The nearest part; the walking order breaks a tie.
    EXPECT_EQ(grumbo->getNearestGrumboPart(part(kGrumboPartLeftLeg)->GetPosition()), part(kGrumboPartLeftLeg));
    // Straight above the trunk at the arms' height: both arms and the trunk are as near.
    const b2Vec2 s = grumbo->startPoint();
    // All three are 1.8125 m away and the head is 2.175 m away. The left arm is walked before the
    // other two, so it wins the tie.
    EXPECT_EQ(grumbo->getNearestGrumboPart(b2Vec2(s.x, s.y + 1.8125f)), part(kGrumboPartLeftArm));
    std::vector<std::string> order;
    grumbo->enumerateGrumboPartsUsingBlock([&](b2Body* b) { order.push_back(grumbo->getSymbolicNameForPart(b)); });
    EXPECT_EQ(order, HXGrumboPartSymbolicNames());
    EXPECT_EQ(order.front(), "GrumboHead");
    EXPECT_EQ(order.back(), "GrumboBody");
}

TEST_F(BodyTest, StandsUprightOnTheStageAndStays) {
    frames(300);
    b2Body* trunk = part(kGrumboPartBody);
    EXPECT_TRUE(grumbo->isGrumboOnGround());
    EXPECT_NEAR(trunk->GetAngle(), 0, 0.1f);
    EXPECT_NEAR(trunk->GetPosition().x, grumbo->startPoint().x, 0.5f);
    const float standingY = trunk->GetPosition().y;
    EXPECT_GT(part(kGrumboPartHead)->GetPosition().y, standingY + 3);
    EXPECT_LT(part(kGrumboPartLeftLeg)->GetPosition().y, standingY - 1.5f);
    frames(300);
    EXPECT_NEAR(trunk->GetPosition().y, standingY, 0.2f) << "it settled";
    EXPECT_LT(trunk->GetLinearVelocity().Length(), 0.5f);
    EXPECT_NEAR(trunk->GetAngle(), 0, 0.1f);
}

TEST_F(BodyTest, FallsWhenTheReturnForcesAreOffAndStandsAgainWhenTheyComeBack) {
    frames(240);
    const float standingHeadY = part(kGrumboPartHead)->GetPosition().y;
    HXFlagsHandler holder;
    holder.addFlag(flag(kHXFlagDisableReturnForces));
    // Without the push the balanced doll could stay upright even with no return forces.
    part(kGrumboPartBody)->ApplyAngularImpulse(800, true);  // a nudge to one side
    frames(240);
    EXPECT_LT(part(kGrumboPartHead)->GetPosition().y, standingHeadY - 2) << "the head sank";
    holder.removeAllFlags();
    grumbo->resetPosition();
    frames(300);
    EXPECT_NEAR(part(kGrumboPartHead)->GetPosition().y, standingHeadY, 0.3f);
    EXPECT_NEAR(part(kGrumboPartBody)->GetAngle(), 0, 0.1f);
}

TEST_F(BodyTest, AKnockedOutDollGetsNoReturnForcesAndLiesDown) {
    frames(240);
    const float standingHeadY = part(kGrumboPartHead)->GetPosition().y;
    grumbo->knockOut(60);
    part(kGrumboPartBody)->ApplyAngularImpulse(800, true);
    frames(240);
    EXPECT_LT(part(kGrumboPartHead)->GetPosition().y, standingHeadY - 2);
}

TEST_F(BodyTest, ReturnTorqueTurnsBackTowardsTheNearerUprightSide) {
    // In the air, loose and weightless, so that only the torque turns the trunk.
    physics->world()->SetGravity(b2Vec2_zero);
    grumbo->destroyGrumboJoints();
    HXFlagsHandler holder;
    holder.addFlag(flag(kHXFlagDisableAdditionGravity));  // high up, the torques still act
    struct Case {
        float angle;
        float fold;  // asin(sin(angle))
        bool drunken;
    } cases[] = {{0.3f, 0.3f, false}, {3 * b2_pi / 4, b2_pi / 4, false}, {-0.5f, -0.5f, true}, {b2_pi, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        b2Body* trunk = part(kGrumboPartBody);
        grumbo->setNewPosition(b2Vec2(16, 16));
        physics->setBodyTransform(trunk, trunk->GetPosition(), c.angle);
        if (c.drunken) holder.addFlag(flag(kHXFlagDrunken));
        // updateGrumbo puts the torque on the trunk and the step turns it into speed, so the order
        // matters and one step is enough.
        grumbo->updateGrumbo(kDt);
        physics->step(kDt, 10, 3);
        holder.removeFlag(flag(kHXFlagDrunken));
        // The torque is 110000 per radian of fold, halved when drunken: 0.3 rad gives -33000, and
        // -0.5 rad drunken gives +27500. At 3/4 pi the fold is pi/4, and fully upside down it is
        // 0, so nothing turns the trunk.
        const float k = 110000 * (c.drunken ? 0.5f : 1.0f);
        // Box2D adds torque / inertia * dt to the speed and then divides by 1 + dt * damping. The
        // sum starts from zero, so setNewPosition has to leave the trunk without spin from the
        // case before.
        const float w = -k * c.fold / trunk->GetInertia() * kDt / (1 + kDt * trunk->GetAngularDamping());
        EXPECT_NEAR(trunk->GetAngularVelocity(), w, std::fabs(w) * 0.02f + 1e-4f);
    }
}

TEST_F(BodyTest, ExtraGravityPullsDownAHighTrunkInsteadOfTurningIt) {
    physics->world()->SetGravity(b2Vec2_zero);
    grumbo->destroyGrumboJoints();
    grumbo->setNewPosition(b2Vec2(16, HXGroundHeight() + 12));
    b2Body* trunk = part(kGrumboPartBody);
    physics->setBodyTransform(trunk, trunk->GetPosition(), 0.4f);
    grumbo->updateGrumbo(kDt);
    physics->step(kDt, 10, 3);
    // A force of 10000 downwards for one step gives this speed; by the rule of the torque test,
    // 0.4 rad would have brought a torque of -44000 as well.
    EXPECT_NEAR(trunk->GetLinearVelocity().y, -10000 / trunk->GetMass() * kDt, 0.01f);
    EXPECT_NEAR(trunk->GetAngularVelocity(), 0, 0.05f) << "no torque in that frame";
}

TEST_F(BodyTest, TearsAPartOffAndJoinsItAgain) {
    frames(60);
    b2Body* arm = part(kGrumboPartLeftArm);
    grumbo->destroyAllJointsForPartAndHidePart(arm);
    EXPECT_EQ(jointCount(), 8);
    EXPECT_TRUE(grumbo->isJointDestroyedForPart(arm));
    EXPECT_TRUE(grumbo->isGrumboHasDisassembledParts());
    EXPECT_FALSE(grumbo->isAllGrumboJointsDestroyed());
    EXPECT_NEAR(arm->GetPosition().x, -100, 1e-3f);
    // Torn twice: still cleanly torn, nothing else goes.
    grumbo->destroyAllJointsForPartAndHidePart(arm);
    EXPECT_EQ(jointCount(), 8);
    grumbo->resetGrumbo();
    EXPECT_EQ(jointCount(), 10);
    EXPECT_FALSE(grumbo->isGrumboHasDisassembledParts());
    grumbo->resetPosition();
    frames(240);
    // At rest the arm sits 1.8125 m to the side and as much up, which makes sqrt(2) * 1.8125 =
    // 2.56 m.
    EXPECT_NEAR(b2Distance(arm->GetPosition(), part(kGrumboPartBody)->GetPosition()), 2.6f, 0.6f) << "back at the trunk";
}

TEST_F(BodyTest, TearingAPartOffTellsTheGluingItemAndDestroysOnlyItsHeldJoints) {
    b2Body* arm = part(kGrumboPartLeftArm);
    b2BodyDef postDef;
    postDef.position = arm->GetPosition() + b2Vec2(-2, 0);
    b2Body* post = physics->createBody(postDef);
    // Compares addresses and never reads through j, so it can be asked about a joint that is
    // already destroyed.
    auto joinedTo = [&](b2Joint* j) {
        for (b2JointEdge* e = arm->GetJointList(); e; e = e->next)
            if (e->joint == j) return true;
        return false;
    };
    auto tape = make<TestGlue>();
    b2Joint* held = tape->glue(arm, post, JointUserData::kHeldOnBody);
    b2Joint* loose = tape->glue(arm, post, 0);
    // A glue blob that has gone already: its joint still goes, nobody is told.
    auto gone = make<TestGlue>();
    b2Joint* orphan = gone->glue(arm, post, JointUserData::kHeldOnBody);
    // The records are moved out before the glue goes, because the joint still points at its record
    // and tearing the arm off reads it.
    std::vector<std::unique_ptr<JointUserData>> orphanRecords = std::move(gone->records);
    gone = nullptr;
    grumbo->destroyAllJointsForPartAndHidePart(arm);
    ASSERT_EQ(tape->told.size(), 1u);
    EXPECT_EQ(tape->told[0], held) << "told before the joint goes";
    EXPECT_FALSE(joinedTo(held));
    EXPECT_FALSE(joinedTo(orphan));
    EXPECT_TRUE(joinedTo(loose)) << "a joint without the held flag is left alone";
    // Destroying a Box2D body takes its remaining joints with it, so the loose one goes here while
    // its record in tape still lives.
    physics->destroyBody(post);
}

TEST_F(BodyTest, RebuildingAHalfJoinedPartDoesNothingAndTheHeadGuardsTheFullTearDown) {
    // Whoever destroys a joint of the doll tells the world's listeners first.
    auto lose = [&](b2Joint* joint) {
        grumbo->sayGoodByeToJoint(joint);
        physics->destroyJoint(joint);
    };
    b2Body* leg = part(kGrumboPartRightLeg);
    lose(grumbo->partJoint(kGrumboPartRightLeg, 0));
    EXPECT_EQ(grumbo->partJoint(kGrumboPartRightLeg, 0), nullptr);
    // One of the two joints is still there, so the call makes nothing and the empty place stays
    // empty.
    grumbo->initJointsForPart(leg);
    EXPECT_EQ(grumbo->partJoint(kGrumboPartRightLeg, 0), nullptr);
    EXPECT_TRUE(grumbo->partJoint(kGrumboPartRightLeg, 1));
    // With the first head joint gone, tearing everything apart does nothing at all.
    lose(grumbo->partJoint(kGrumboPartHead, 0));
    grumbo->destroyGrumboJoints();
    EXPECT_TRUE(grumbo->partJoint(kGrumboPartLeftArm, 0));
    EXPECT_FALSE(grumbo->isJointDestroyedForPart(part(kGrumboPartLeftArm)));
}

TEST_F(BodyTest, APartDestroyedByOthersLeavesTheDollTornNotDangling) {
    b2Body* arm = part(kGrumboPartRightArm);
    // This goes past the doll to the physics world, so the doll has to hear of it and clear its
    // pointer to the body and to both joints.
    physics->destroyBody(arm);
    EXPECT_EQ(part(kGrumboPartRightArm), nullptr);
    EXPECT_EQ(grumbo->partJoint(kGrumboPartRightArm, 0), nullptr);
    EXPECT_EQ(grumbo->partJoint(kGrumboPartRightArm, 1), nullptr);
    physics->destroyBody(arm);  // gone already: nothing
    // Resetting and waking have to cope with a missing part, and the rebuild must not try to join
    // a body that is gone.
    grumbo->resetGrumbo();
    grumbo->wakeUp();
    frames(30);
    EXPECT_EQ(grumbo->partJoint(kGrumboPartRightArm, 0), nullptr);
    EXPECT_TRUE(grumbo->partJoint(kGrumboPartLeftArm, 0));
}

TEST_F(BodyTest, JointSettingsSkipLoosePartsAndMinusOneMeansTheDefault) {
    b2Body* head = part(kGrumboPartHead);
    grumbo->setJointLengthAndFrequencyAndDampingForBodyPart(0.4f, 2, 0.5f, head);
    EXPECT_NEAR(grumbo->partJoint(kGrumboPartHead, 1)->GetLength(), 0.4f, 1e-5f);
    const float soft = grumbo->partJoint(kGrumboPartHead, 1)->GetStiffness();
    grumbo->setJointLengthAndFrequencyForBodyPart(-1, -1, head);
    EXPECT_NEAR(grumbo->partJoint(kGrumboPartHead, 1)->GetLength(), kJointLength, 1e-5f);
    // Spring stiffness grows with the square of the frequency, so more than ten times the
    // stiffness at 2 Hz means a default above about 6.3 Hz.
    EXPECT_GT(grumbo->partJoint(kGrumboPartHead, 1)->GetStiffness(), soft * 10);
    grumbo->setJointLengthAndFrequencyForBodyPart(3, 1, part(kGrumboPartBody));  // the trunk: nothing
    EXPECT_NEAR(grumbo->partJoint(kGrumboPartHead, 1)->GetLength(), kJointLength, 1e-5f);
}

TEST_F(BodyTest, GravityScaleAndDampingResets) {
    grumbo->setGrumboGravity(0.5f);
    for (const PartCase& c : kPartCases) EXPECT_FLOAT_EQ(part(c.part)->GetGravityScale(), 0.5f);
    // The head gets the value as linear damping; the left arm gets 0 there and the value as
    // angular damping.
    grumbo->resetLinearDamping(3);
    EXPECT_FLOAT_EQ(part(kGrumboPartHead)->GetLinearDamping(), 3);
    EXPECT_FLOAT_EQ(part(kGrumboPartLeftArm)->GetLinearDamping(), 0);
    EXPECT_FLOAT_EQ(part(kGrumboPartLeftArm)->GetAngularDamping(), 3);
}

TEST_F(BodyTest, AHardLandingRaisesDustAndAGentleOneDoesNot) {
    auto dustRunning = [&] {
        int n = 0;
        for (const auto& d : grumbo->dusts()) n += d->particleCount() > 0 ? 1 : 0;
        return n;
    };
    ASSERT_EQ(grumbo->dusts().size(), 6u);
    frames(120);  // standing: the legs touched down softly
    EXPECT_EQ(dustRunning(), 0);
    grumbo->setNewPosition(b2Vec2(16, HXGroundHeight() + 6));
    // The speed is set after the move. At 80 m/s a part covers about 1.3 m a frame, so the legs,
    // whose lower edges start about 3.3 m up, hit the ground within the six frames.
    for (int p = 0; p < kGrumboPartsCount; ++p) part(p)->SetLinearVelocity(b2Vec2(0, -80));
    frames(6);
    EXPECT_GE(dustRunning(), 1);
}
