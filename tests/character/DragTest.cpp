// Touching and dragging the doll: the part handles, the pulls and the stretching, and
// a finger on the game layer.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboSpeech.h"
#include "character/HXGrumboTouchHandler.h"
#include "engine/QKTouch.h"
#include "tests/character/CharacterTestSupport.h"

namespace {
// Checks how pulls on the doll's parts turn into mouse joints, softer limb joints and spoken
// complaints. Most tests work on a part's handle directly: ask whether a point hits the part,
// attach there, move the target, run frames, detach. One sends touches through the game layer
// instead, so positions have to be turned from physics metres into touch coordinates. The touch
// handler counts the pulls of fingers and items together, and that count decides whether joints
// have their normal or their stretched length. A moved target shows in a body's position after
// frames() has stepped the physics.
struct DragTest : CharacterTest {
    HXGrumboTouchHandler* handler() const { return grumbo->touchHandler(); }
    HXGrumboDragablePart* handle(tGrumboPart p) const { return handler()->getDragableObjectForPart(part(p)); }
    Ptr<QKTouch> touchAt(long id, const b2Vec2& metres) const {
        // Metres become points through HXPTMRatio, 15 in these tests: (4, 2) gives (60, 30).
        // convertToUI then turns that into the coordinates a touch carries.
        Point surface{metres.x * HXPTMRatio, metres.y * HXPTMRatio};
        return make<QKTouch>(id, QKDirector::sharedDirector()->convertToUI(surface), 0.0);
    }
};
}  // namespace

TEST_F(DragTest, HandlesComeInTheLayersOrder) {
    const auto& handles = handler()->grumboDragableParts();
    ASSERT_EQ(handles.size(), 6u);
    const tGrumboPart order[] = {kGrumboPartHead,    kGrumboPartBody,    kGrumboPartLeftArm,
                                 kGrumboPartRightArm, kGrumboPartLeftLeg, kGrumboPartRightLeg};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(handles[i]->part(), part(order[i])) << i;
}

TEST_F(DragTest, AFingerPullsThePartWithAMouseJointFromTheGround) {
    HXGrumboDragablePart* arm = handle(kGrumboPartLeftArm);
    const b2Vec2 at = part(kGrumboPartLeftArm)->GetPosition();
    EXPECT_FALSE(arm->queryTouchPoint(at + b2Vec2(3, 0))) << "outside the part";
    ASSERT_TRUE(arm->queryTouchPoint(at));
    arm->attachToPoint(at);
    b2MouseJoint* joint = arm->dragJoint();
    ASSERT_TRUE(joint);
    EXPECT_EQ(joint->GetBodyA(), HXGroundBody);
    // The force limit grows with the part's mass, so a part of mass 0.5 would get 15000; the
    // products are large, hence a tolerance of 1.
    EXPECT_NEAR(joint->GetMaxForce(), part(kGrumboPartLeftArm)->GetMass() * 30000, 1);
    EXPECT_GT(joint->GetStiffness(), 0);
    EXPECT_TRUE(grumbo->isTakenByUser());
    EXPECT_EQ(arm->stretchSources(), 1u);
    EXPECT_FALSE(arm->queryTouchPoint(at)) << "held already";
    EXPECT_NEAR(grumbo->partJoint(kGrumboPartLeftArm, 0)->GetLength(), kJointLength, 1e-5f)
        << "one finger: joints stay normal";
    // This only shifts the joint's target; the arm travels there during the 60 steps below, one
    // second. The check allows 0.8 m because the rest of the doll pulls back.
    arm->moveAttachPointTo(at + b2Vec2(-4, 4));
    frames(60);
    EXPECT_NEAR(part(kGrumboPartLeftArm)->GetPosition().x, at.x - 4, 0.8f);
    arm->deattach();
    EXPECT_FALSE(arm->attached());
    EXPECT_EQ(arm->dragJoint(), nullptr);
    EXPECT_FALSE(grumbo->isTakenByUser());
    arm->deattach();  // free: only clears the flag
    EXPECT_EQ(arm->stretchSources(), 0u);
}

TEST_F(DragTest, BadTargetsNeverReachTheWorld) {
    HXGrumboDragablePart* head = handle(kGrumboPartHead);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(head->queryTouchPoint(b2Vec2(nan, 3)));
    // An infinite point must make no joint at all, or the solver would spread the bad value to the
    // bodies.
    head->attachToPoint(b2Vec2(inf, 0));
    EXPECT_FALSE(head->attached());
    head->attachToPoint(part(kGrumboPartHead)->GetPosition());
    head->moveAttachPointTo(b2Vec2(nan, nan));
    EXPECT_TRUE(std::isfinite(head->dragJoint()->GetTarget().x));
    // These numbers are finite, so a check for NaN and infinity lets them through; the target has
    // to be clamped to the neighbourhood of the world as well.
    head->moveAttachPointTo(b2Vec2(1e9f, -1e9f));
    const b2Vec2 target = head->dragJoint()->GetTarget();
    EXPECT_LT(target.x, HXWorldSize.x + 10);
    EXPECT_GT(target.y, -10);
    frames(120);
    EXPECT_TRUE(std::isfinite(part(kGrumboPartHead)->GetPosition().x));
    head->deattach();
    // Pulls removed that were never added leave the count at zero.
    handler()->removeStretchSourceForPart(part(kGrumboPartHead));
    EXPECT_EQ(head->stretchSources(), 0u);
    EXPECT_EQ(handler()->getStretchingParts(), 0u);
}

TEST_F(DragTest, TwoPullsMakeTheJointsSoftAndTheLastButOneSnapsThemBack) {
    HXGrumboDragablePart* arm = handle(kGrumboPartRightArm);
    HXGrumboDragablePart* leg = handle(kGrumboPartLeftLeg);
    arm->attachToPoint(part(kGrumboPartRightArm)->GetPosition());
    // A pull without a finger: it raises the stretching count to 2 together with the arm, but not
    // the touched count.
    handler()->addStretchSourceForPart(part(kGrumboPartHead));  // an item pulls the head
    EXPECT_EQ(handler()->getStretchingParts(), 2u);
    EXPECT_TRUE(handler()->isStretchingScheduled());
    // At two pulls the pulled parts' joints go from 0.15625 to 0.2, 28 percent longer.
    EXPECT_NEAR(grumbo->partJoint(kGrumboPartRightArm, 0)->GetLength(), 0.2f, 1e-5f);
    EXPECT_NEAR(grumbo->partJoint(kGrumboPartHead, 0)->GetLength(), 0.2f, 1e-5f);
    leg->attachToPoint(part(kGrumboPartLeftLeg)->GetPosition());
    // Arm and leg are touched; the head's pull is the third source and is left out here.
    EXPECT_EQ(handler()->getTouchedParts(), 2u);
    // Pulled far apart, he complains.
    arm->moveAttachPointTo(part(kGrumboPartRightArm)->GetPosition() + b2Vec2(8, 6));
    leg->moveAttachPointTo(part(kGrumboPartLeftLeg)->GetPosition() + b2Vec2(-8, 0));
    frames(40);
    EXPECT_TRUE(handler()->checkGrumboStretching());
    // Three pulls become two, so stretching goes on: only the released leg gets its normal joints
    // back.
    leg->deattach();
    EXPECT_NEAR(grumbo->partJoint(kGrumboPartLeftLeg, 0)->GetLength(), kJointLength, 1e-5f);
    EXPECT_NEAR(grumbo->partJoint(kGrumboPartRightArm, 0)->GetLength(), 0.2f, 1e-5f) << "still pulled";
    // Two pulls become one, and the arm's joints snap back although a finger still holds it.
    handler()->removeStretchSourceForPart(part(kGrumboPartHead));
    EXPECT_NEAR(grumbo->partJoint(kGrumboPartRightArm, 0)->GetLength(), kJointLength, 1e-5f);
    EXPECT_FALSE(handler()->isStretchingScheduled());
    EXPECT_TRUE(grumbo->isTakenByUser()) << "one finger left";
    // For the last check to see lines spoken in the frames below, spokenKeys must return a
    // reference to its own list; a copy would stop here.
    const auto& said = grumbo->speech()->spokenKeys();
    EXPECT_NE(std::find(said.begin(), said.end(), "Stretching"), said.end());
    frames(120);
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back(), "Relief");
    arm->deattach();
    EXPECT_FALSE(grumbo->isTakenByUser());
}

TEST_F(DragTest, GrabbingIsRefusedWhileTheDollIsNotTakeable) {
    grumbo->setIsTakeable(false);
    EXPECT_FALSE(handle(kGrumboPartBody)->queryTouchPoint(part(kGrumboPartBody)->GetPosition()));
}

TEST_F(DragTest, AFingerOnTheLayerDragsTheHeadAndLetsGo) {
    // Two seconds to settle, so that the start is taken from a standing doll and not a falling
    // one.
    frames(120);
    const b2Vec2 start = part(kGrumboPartHead)->GetPosition();
    auto finger = touchAt(1, start);
    // The layer finds a drag by its touch object, so the same finger is passed to began, moved and
    // ended.
    layer->touchesBeganWithEvent({finger}, nullptr);
    EXPECT_TRUE(handle(kGrumboPartHead)->attached());
    EXPECT_EQ(layer->draggedObjectForTouch(finger.get()), handle(kGrumboPartHead));
    // The finger is moved before the layer is told, by (90, 75) points for 6 m and 5 m. The checks
    // ask for 4 and 3, since the head has the whole doll hanging on it.
    finger->moveTo(QKDirector::sharedDirector()->convertToUI(Point{(start.x + 6) * HXPTMRatio, (start.y + 5) * HXPTMRatio}),
                   0.5);
    layer->touchesMovedWithEvent({finger}, nullptr);
    frames(60);
    EXPECT_GT(part(kGrumboPartHead)->GetPosition().x, start.x + 4);
    EXPECT_GT(part(kGrumboPartHead)->GetPosition().y, start.y + 3);
    layer->touchesEndedWithEvent({finger}, nullptr);
    EXPECT_FALSE(handle(kGrumboPartHead)->attached());
    EXPECT_EQ(layer->dragCount(), 0u);
    // Tearing off a held part makes the finger let go.
    auto other = touchAt(2, part(kGrumboPartRightArm)->GetPosition());
    layer->touchesBeganWithEvent({other}, nullptr);
    ASSERT_TRUE(handle(kGrumboPartRightArm)->attached());
    // No touch end is sent here: the tear itself has to free the handle and remove the layer's
    // record of the drag.
    grumbo->destroyAllJointsForPartAndHidePart(part(kGrumboPartRightArm));
    EXPECT_FALSE(handle(kGrumboPartRightArm)->attached());
    EXPECT_EQ(layer->dragCount(), 0u);
}

TEST_F(DragTest, IdleTalkStartsAfterThreeQuietSecondsAndAFingerStopsIt) {
    frames(200);  // 3.3 s without a hit
    EXPECT_TRUE(grumbo->actionManager()->isInactivityChainActive());
    EXPECT_TRUE(grumbo->speech()->isInactivitySpechStarted());
    handle(kGrumboPartBody)->attachToPoint(part(kGrumboPartBody)->GetPosition());
    // No frame runs between attaching and this check, so the grab itself must break the idle
    // chain, not a later update.
    EXPECT_FALSE(grumbo->actionManager()->isInactivityChainActive());
    EXPECT_FALSE(grumbo->speech()->isInactivitySpechStarted());
    // Another 3.3 s, enough to start the idle talk again if the clock were running.
    frames(200);
    EXPECT_DOUBLE_EQ(grumbo->inactivityTime(), 0) << "held: the clock does not run";
    handle(kGrumboPartBody)->deattach();
}
