// The actions that make the doll suffer, at fixed 1/60 s steps: the cough (its hand to
// the mouth, its cost in health, the arms rebuilt at the end), the convulsions (springy
// joints of random length, never shorter than the physics engine allows) and the run
// around the screen (as long as the scream, up the walls).
#include <cmath>
#include <utility>

#include "audio/HXAudioPlayer.h"
#include "character/HXGrumboActionConvulsions.h"
#include "character/HXGrumboActionCough.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboActionRunningAroundTheScreen.h"
#include "character/HXGrumboFace.h"
#include "character/HXGrumboSpeech.h"
#include "engine/HXWorldGlobals.h"
#include "platform/Clock.h"
#include "tests/character/CharacterTestSupport.h"

namespace {
struct SufferingTest : CharacterTest {
    HXGrumboActionManager* manager() const { return grumbo->actionManager(); }
    void SetUp() override {
        CharacterTest::SetUp();
        if (HasFatalFailure()) return;
        HXAudioPlayer::sharedPlayer()->setVoiceIsPlayng(true);
        frames(60);  // standing
    }
    // The action is initialised before the manager takes it and makes it current. The caller's Ptr
    // keeps it readable after the manager has dropped it.
    template <class A>
    Ptr<A> start() {
        auto a = make<A>();
        EXPECT_TRUE(a->initDefaultWithGrumbo(grumbo.get()));
        manager()->replaceCurrentAction(a.get());
        return a;
    }
};
}  // namespace

TEST_F(SufferingTest, ACoughBringsAHandToTheMouthCostsHealthAndEndsWithTheArmsRebuilt) {
    auto cough = start<HXGrumboActionCough>();
    EXPECT_FALSE(cough->isInterruptableWithGrumboTouch());
    b2Body* arm = cough->coughArm();
    ASSERT_TRUE(arm == part(kGrumboPartLeftArm) || arm == part(kGrumboPartRightArm));
    // The cough may take either arm, so the part index is worked out from the body for the joint
    // checks at the end.
    const tGrumboPart armIndex = grumbo->getPartTypeForBodyPart(arm);
    EXPECT_TRUE(grumbo->isJointDestroyedForPart(arm)) << "the coughing arm hangs free";
    EXPECT_TRUE(cough->coughJoint());

    bool reachedMouth = false, coughed = false;
    for (int i = 0; i < 600; ++i) {
        frames(1);
        // Both facts are gathered frame by frame: the head joint is gone again by the end, and
        // back() shows only the latest line. The empty check comes first because back() needs an
        // element.
        reachedMouth = reachedMouth || cough->coughHeadJoint();
        coughed = coughed || (!grumbo->speech()->spokenKeys().empty() && grumbo->speech()->spokenKeys().back() == "Cough");
    }
    EXPECT_TRUE(coughed) << "it says its cough lines";
    EXPECT_TRUE(reachedMouth) << "the hand reaches the mouth";
    EXPECT_FALSE(cough->coughJoint()) << "and the mouse joint goes";
    // 42 a second for 10 s, and 10 for each jerk of the head.
    const float lost = kFullHealth - grumbo->health();
    EXPECT_GE(lost, 415.0f);
    // The loss should be 420 plus a whole number of tens. Adding 5 puts an exact multiple in the
    // middle of the range, so a small shortfall does not wrap round to 10: three jerks give 450,
    // then 35, then 5.
    EXPECT_NEAR(std::fmod(lost - 420.0f + 5.0f, 10.0f), 5.0f, 3.0f) << "lost " << lost;
    EXPECT_GT(lost, 430.0f) << "the head jerked";

    manager()->stopCurrentAction();
    // The stopped action is cleared up in this pass of the chain, with no world step, so the
    // trunk's angle is read just as the cough left it.
    manager()->updateActionChain(0.1f);
    EXPECT_TRUE(cough->isEnded());
    EXPECT_FALSE(grumbo->isJointDestroyedForPart(arm));
    EXPECT_TRUE(grumbo->partJoint(armIndex, 0) && grumbo->partJoint(armIndex, 1));
    EXPECT_TRUE(grumbo->partJoint(kGrumboPartLeftArm, 0) && grumbo->partJoint(kGrumboPartRightArm, 0));
    EXPECT_FALSE(cough->coughHeadJoint());
    EXPECT_NEAR(part(kGrumboPartBody)->GetAngle(), 0, 1e-4f) << "the trunk stands upright";
    EXPECT_FALSE(arm->IsFixedRotation());
    EXPECT_EQ(grumbo->face()->mood(), 2);
    const float afterEnd = grumbo->health();
    frames(60);
    // An exact comparison works here: a cost still running would take 42 in this second.
    EXPECT_EQ(grumbo->health(), afterEnd) << "no cost after the end";
}

TEST_F(SufferingTest, ConvulsionsTwitchEveryLimbOnSpringsNeverShorterThanTheEnginesLeast) {
    // The lengths follow (r % 5) * 0.2 m. Where that gives 0, at r = 0 and r = 5, the engine's
    // least length stands in.
    const float lengths[] = {b2_linearSlop, 0.2f, 0.4f, 0.6f, 0.8f, b2_linearSlop};
    for (unsigned r = 0; r < 6; ++r) EXPECT_FLOAT_EQ(HXGrumboActionConvulsions::jointLengthForRandom(r), lengths[r]);

    auto convulsions = start<HXGrumboActionConvulsions>();
    EXPECT_FALSE(convulsions->isInterruptableWithGrumboTouch());
    EXPECT_TRUE(raised(kHXFlagDisableReturnForces));
    EXPECT_TRUE(raised(kHXFlagDisableReturnTorque));
    const float health0 = grumbo->health();
    // Starts above the longest random length, 0.8 m, so that a shorter joint replaces it.
    float shortest = 1;
    for (int i = 0; i < 120; ++i) {
        frames(1);
        for (tGrumboPart p : {kGrumboPartHead, kGrumboPartLeftArm, kGrumboPartRightArm, kGrumboPartLeftLeg, kGrumboPartRightLeg}) {
            // The joint is looked up anew in every frame, so one that the twitching has rebuilt is
            // checked too and no old pointer is kept.
            b2DistanceJoint* j = grumbo->partJoint(p, 0);
            ASSERT_TRUE(j);
            shortest = std::min(shortest, j->GetLength());
            EXPECT_EQ(j->GetDamping(), 0);
        }
    }
    EXPECT_GE(shortest, b2_linearSlop);
    // 120 frames are 2 s at 42 a second, so about 84 is lost.
    EXPECT_NEAR(health0 - grumbo->health(), 2 * 42.0f, 2.0f);

    manager()->stopCurrentAction();
    manager()->updateActionChain(0.1f);
    EXPECT_FALSE(raised(kHXFlagDisableReturnForces));
    EXPECT_FALSE(raised(kHXFlagDisableReturnTorque));
    EXPECT_FLOAT_EQ(grumbo->partJoint(kGrumboPartLeftLeg, 0)->GetLength(), kJointLength);
}

TEST_F(SufferingTest, TheRunAroundLastsAsLongAsTheScreamAndClimbsTheWalls) {
    // The run lasts as long as its scream, so with the voice off it must end almost at once and
    // take its flag down.
    HXAudioPlayer::sharedPlayer()->setVoiceIsPlayng(false);
    auto silent = start<HXGrumboActionRunningAroundTheScreen>();
    frames(2);
    EXPECT_TRUE(silent->isEnded()) << "no scream, no run";
    EXPECT_FALSE(raised(kHXFlagDisableGroundCollisionReaction));

    HXAudioPlayer::sharedPlayer()->setVoiceIsPlayng(true);
    grumbo->speech()->stop();
    // Moves only the speech clock on by 3 s after the stop, so that the next scream can start
    // while the doll stays where it is.
    grumbo->speech()->update(3.0f);
    auto run = start<HXGrumboActionRunningAroundTheScreen>();
    EXPECT_TRUE(run->isInterruptableWithGrumboTouch());
    EXPECT_TRUE(raised(kHXFlagDisableGroundCollisionReaction));
    ASSERT_TRUE(run->isRunning()) << "the voice says " << grumbo->speech()->linePlaying();
    // Running left on the floor leads to the left wall, and running right to the right one.
    const int wall = run->isWalkDirectionLeft() ? HXGrumboActionRunningAroundTheScreen::kEdgeLeftWall
                                                : HXGrumboActionRunningAroundTheScreen::kEdgeRightWall;
    int edges = 0;
    bool climbed = false;
    for (int i = 0; i < 600 && !run->isEnded(); ++i) {
        frames(1);
        // The edge changes as the run goes on, so having been on the wall once is remembered.
        climbed = climbed || run->runningEdge() == wall;
        edges = std::max(edges, run->edgesCountRan());
    }
    EXPECT_TRUE(climbed) << "from the floor it runs up the wall on its side";
    EXPECT_GE(edges, 1);
    EXPECT_TRUE(run->isEnded()) << "the scream ends, so does the run";
    EXPECT_FALSE(run->isRunning());
    EXPECT_FALSE(raised(kHXFlagDisableGroundCollisionReaction));
}

TEST_F(SufferingTest, OnEveryEdgeTheRunShootsTheBodyAlongTheSurfaceInItsSense) {
    // The left sense goes round the screen: left on the floor, up the left wall, right on the
    // ceiling, down the right wall; the right sense the other way round. The trunk is shot
    // along the surface at 10 or 13 times the step's offset (step length 3.5).
    using Run = HXGrumboActionRunningAroundTheScreen;
    struct Case {
        int edge;
        bool left;
        b2Vec2 along;
    } cases[] = {
        {Run::kEdgeFloor, true, {-1, 0}},    {Run::kEdgeFloor, false, {1, 0}},
        {Run::kEdgeCeiling, true, {1, 0}},   {Run::kEdgeCeiling, false, {-1, 0}},
        {Run::kEdgeLeftWall, true, {0, 1}},  {Run::kEdgeLeftWall, false, {0, -1}},
        {Run::kEdgeRightWall, true, {0, -1}}, {Run::kEdgeRightWall, false, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "edge " << c.edge << (c.left ? " left" : " right"));
        grumbo->speech()->stop();
        grumbo->speech()->update(3.0f);
        // The run needs a voice that is talking, so each case starts a scream of its own first.
        grumbo->speech()->playRandomGrumboSoundForKey("RunningOnWalls");
        ASSERT_TRUE(grumbo->speech()->isTalking());
        auto run = make<Run>();
        ASSERT_TRUE(run->initDefaultWithGrumbo(grumbo.get()));
        run->runAroundWithStepLengthToLeft(3.5f, c.left);
        // Set after the run has started, so that the step below works on the edge of this case.
        run->setRunningEdge(c.edge);
        // One step of the run without a world step: the velocity read next is the one the run
        // gave, untouched by gravity or contacts.
        run->updateWalkingAroundStep(0.01f);
        const b2Vec2 v = part(kGrumboPartBody)->GetLinearVelocity();
        const float speed = v.Length();
        // 35 or 45.5 m/s for a step length of 3.5; either multiple is accepted.
        EXPECT_TRUE(std::fabs(speed - 10 * 3.5f) < 1e-3f || std::fabs(speed - 13 * 3.5f) < 1e-3f)
            << speed;
        EXPECT_NEAR(v.x / speed, c.along.x, 1e-4f);
        EXPECT_NEAR(v.y / speed, c.along.y, 1e-4f);
        // Trunk and head are held off the surface, upright to it: 2.43 m and 6.5 m from the
        // edge's centre point along the normal of the legs.
        const b2Vec2 l = part(kGrumboPartLeftLeg)->GetPosition(), r = part(kGrumboPartRightLeg)->GetPosition();
        // This is l - r turned by +90°. On the floor with the left leg to the left, l - r points
        // along -x and n points down, so centre - reach * n lies above the edge: the trunk is held
        // at 2.35 + 2.43 = 4.78 m and the head at 8.85 m.
        b2Vec2 n(-(l.y - r.y), l.x - r.x);
        n.Normalize();
        const b2Vec2 mid = 0.5f * (l + r);
        const b2Vec2 centre = c.edge == Run::kEdgeFloor     ? b2Vec2(mid.x, 2.35f)
                              : c.edge == Run::kEdgeCeiling ? b2Vec2(mid.x, HXWorldSize.y - 0.9f)
                              : c.edge == Run::kEdgeLeftWall ? b2Vec2(0.9f, mid.y)
                                                             : b2Vec2(HXWorldSize.x - 0.9f, mid.y);
        for (auto [body, reach] : {std::pair{part(kGrumboPartBody), 2.43f}, std::pair{part(kGrumboPartHead), 6.5f}}) {
            b2MouseJoint* hold = nullptr;  // the newest mouse joint on the body: the run's
            // Box2D puts a new joint at the front of the body's list, so the first mouse joint met
            // is the newest. The type is checked before the cast.
            for (b2JointEdge* e = body->GetJointList(); e && !hold; e = e->next)
                if (e->joint->GetType() == e_mouseJoint) hold = static_cast<b2MouseJoint*>(e->joint);
            ASSERT_TRUE(hold);
            EXPECT_NEAR((hold->GetTarget() - (centre - reach * n)).Length(), 0, 1e-3f) << reach;
        }
        // One doll serves all eight cases, so each run is ended before the next one is made.
        run->suicide();
    }
}

TEST_F(SufferingTest, ACoughingHandSweepsInTowardTheMouthFromItsOwnSide) {
    // Within 4 m of the mouth the hand is led half a metre toward it, turned by up to 0.5 rad:
    // counter-clockwise for the left arm, clockwise for the right.
    bool seen[2] = {false, false};
    // The seed decides which arm coughs, so seeds are tried until both sides have been measured;
    // the last check fails if 39 seeds do not bring both. Index 1 stands for the left arm and 0
    // for the right.
    for (uint64_t seed = 1; seed < 40 && !(seen[0] && seen[1]); ++seed) {
        Random::seed(seed);
        auto cough = start<HXGrumboActionCough>();
        const bool left = cough->coughArm() == part(kGrumboPartLeftArm);
        if (!seen[left]) {
            seen[left] = true;
            SCOPED_TRACE(left ? "left arm" : "right arm");
            const b2Vec2 arm = cough->coughArm()->GetPosition();
            // The mouth is a point 0.7 m below the head's origin in the head's own frame, so it
            // turns with the head.
            const b2Vec2 u = part(kGrumboPartHead)->GetWorldPoint(b2Vec2(0, -0.7f)) - arm;
            ASSERT_GT(u.Length(), 1);
            ASSERT_LT(u.Length(), 4);
            // Only the action is updated, so the arm has not moved and the lead can be measured
            // from the position stored above.
            cough->update(0.01f);
            ASSERT_TRUE(cough->coughJoint());
            const b2Vec2 led = cough->coughJoint()->GetTarget() - arm;
            EXPECT_NEAR(led.Length(), 0.5f, 1e-3f);
            // The signed angle from the direction of the mouth to the lead, positive
            // counter-clockwise.
            const float turn = std::atan2(b2Cross(u, led), b2Dot(u, led));
            // The turn is a fifth of the distance, capped at 0.5 rad: 2 m gives 0.4, and from 2.5
            // m on it stays at 0.5.
            EXPECT_NEAR(turn, (left ? 1 : -1) * std::min(0.5f, u.Length() / 5), 1e-3f);
        }
        // Ending the cough rebuilds the arms, so the next seed starts with a whole doll.
        manager()->stopCurrentAction();
        manager()->updateActionChain(0.1f);
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}
