// The action manager (priorities, the queue, the 0.1 s tick, the inactivity chain and
// fingers) and the movement actions (jumps, walks and running) on the phone stage.
#include <gtest/gtest.h>

#include "character/HXGrumboActionCircle.h"
#include "character/HXGrumboActionDelayTime.h"
#include "character/HXGrumboActionJump.h"
#include "character/HXGrumboActionJumpToSide.h"
#include "character/HXGrumboActionLay.h"
#include "character/HXGrumboActionManager.h"
#include "character/HXGrumboActionMove.h"
#include "character/HXGrumboActionRunning.h"
#include "character/HXGrumboDragablePart.h"
#include "character/HXGrumboTouchHandler.h"
#include "tests/character/CharacterTestSupport.h"

namespace {
// Checks how the doll's action manager picks, replaces, queues and stops actions, and how single
// actions start and end. An action goes in through replaceCurrentAction, which starts it at once,
// or through enqueueAction, where it waits for a tick. tick() makes one manager update by hand
// with no stage time passing, while frames() and wait() let the stage run. A stopped action leaves
// the manager at once but ends on the next tick, so the tests hold their own pointers to read
// isEnded() later.
struct ActionsTest : CharacterTest {
    HXGrumboActionManager* manager() const { return grumbo->actionManager(); }
    // Queued pauses are often passed as pause(1).get() from a temporary, so these tests rely on
    // the manager holding its own reference.
    static Ptr<HXGrumboAction> pause(float seconds, int priority = 0) {
        auto a = make<HXGrumboActionDelayTime>();
        a->initWithDelay(seconds);
        a->setPriority(priority);
        return a;
    }
    void tick() { manager()->updateActionChain(0.1f); }
    // A walk drags a leg by a mouse joint, so finding one in the leg's joint list shows that a
    // step still has hold of it.
    bool hasMouseJoint(b2Body* leg) const {
        for (b2JointEdge* e = leg->GetJointList(); e; e = e->next)
            if (e->joint->GetType() == e_mouseJoint) return true;
        return false;
    }
};
}  // namespace

TEST_F(ActionsTest, AnActionReplacesTheCurrentOneUnlessThatOneIsMoreImportant) {
    struct Case {
        int current, incoming;
        // An equal priority is enough to replace, so 3 takes over from 3, while 0 is refused by 1.
        bool replaces;
    } cases[] = {{0, 0, true}, {1, 0, false}, {0, 2, true}, {3, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " <- " << c.incoming);
        // The action of the previous case is stopped here and ended by the tick, so no case starts
        // with an action from the one before.
        manager()->resetQueue();
        tick();
        auto first = pause(50, c.current);
        manager()->replaceCurrentAction(first.get());
        // This waiting pause shows what happens to the queue: an accepted replacement empties it,
        // a refused one leaves the count at 1.
        manager()->enqueueAction(pause(1).get());
        auto second = pause(50, c.incoming);
        manager()->replaceCurrentAction(second.get());
        EXPECT_EQ(manager()->currentAction(), c.replaces ? second.get() : first.get());
        EXPECT_EQ(manager()->queuedCount(), c.replaces ? 0u : 1u) << "a refused action leaves the queue alone";
        EXPECT_EQ(second->isStarted(), c.replaces);
        if (c.replaces) {
            EXPECT_FALSE(first->isEnded()) << "a replaced action ends on the next tick";
            tick();
            EXPECT_TRUE(first->isEnded());
        }
    }
}

TEST_F(ActionsTest, TheTickRunsTheQueueInOrderWithoutEmptyingIt) {
    auto a = pause(0.05f), b = pause(0.05f), c = pause(0.05f);
    for (auto* x : {a.get(), b.get(), c.get()}) manager()->enqueueAction(x);
    tick();
    EXPECT_EQ(manager()->currentAction(), a.get());
    EXPECT_EQ(manager()->queuedCount(), 2u);
    wait(0.11f);  // a ends itself, the next tick starts b
    EXPECT_TRUE(a->isEnded());
    EXPECT_EQ(manager()->currentAction(), b.get());
    manager()->dequeueAction(c.get());
    EXPECT_EQ(manager()->queuedCount(), 0u);
    EXPECT_TRUE(manager()->isCurrentAction<HXGrumboActionDelayTime>());
    EXPECT_FALSE(manager()->isCurrentAction<HXGrumboAction>()) << "the base class is not the current action's class";
}

TEST_F(ActionsTest, ThePickFollowsTheRunningSumOfTheWeights) {
    // Weights 1 1 1 1 1 0.1 0.2 1 (sum 6.3); r = r32 / 2^32 * 6.3.
    auto r32 = [](double r) { return static_cast<uint32_t>(r / 6.3 * 4294967296.0); };
    // The running sums are 1, 2, 3, 4, 5, 5.1, 5.3 and 6.3, and the pick is the first entry whose
    // sum exceeds r: 5.15 passes 5.1 but not 5.3, which gives 6. The values keep clear of the sums
    // themselves, where rounding could tip the pick.
    const struct {
        double r;
        int index;
    } picks[] = {{0, 0}, {0.99, 0}, {1.01, 1}, {4.99, 4}, {5.05, 5}, {5.15, 6}, {5.35, 7}, {6.29, 7}};
    for (const auto& p : picks) EXPECT_EQ(manager()->chooseRandomIndex(r32(p.r)), p.index) << p.r;
    for (int i = 0; i < 8; ++i) manager()->banRandomAction(i);
    EXPECT_EQ(manager()->chooseRandomIndex(0xFFFFFFFFu), 0) << "all banned: the walks";
    // Lifting the ban gives the entry its own weight back, 0.2 and not 1. Entries 0 to 5 still
    // weigh nothing, so even the lowest draw, 0, must pass over them.
    manager()->disbanRandonAction(6);
    EXPECT_FLOAT_EQ(manager()->inactivityWeight(6), 0.2f);
    EXPECT_EQ(manager()->chooseRandomIndex(0), 6);
}

TEST_F(ActionsTest, EveryEntryBannedStillQueuesThreeIdleWalksWithPauses) {
    for (int i = 0; i < 8; ++i) manager()->banRandomAction(i);
    manager()->setInactivityTime(500);  // sleep would be due, but its gate (entry 7) is banned
    manager()->startRandomAction();
    const auto& queue = manager()->queue();
    ASSERT_EQ(queue.size(), 6u);
    for (size_t i = 0; i < queue.size(); ++i) {
        EXPECT_STREQ(queue[i]->actionName(), i % 2 ? "DelayTime" : "Move");
        EXPECT_TRUE(queue[i]->isInactivityAction());
    }
}

TEST_F(ActionsTest, AnUntouchedDollStartsIdlingAfterThreeSecondsAndAFingerStopsIt) {
    // At 60 frames a second this is about 2.8 s, just short of the limit; the 30 frames after it
    // bring the total to about 3.3 s.
    frames(170);
    EXPECT_FALSE(manager()->isInactivityChainActive());
    frames(30);
    ASSERT_TRUE(manager()->isInactivityChainActive());
    int waited = 0;
    while (!manager()->currentAction() && waited++ < 600) frames(1);
    ASSERT_TRUE(manager()->currentAction()) << "an idle action within 10 s";
    EXPECT_TRUE(manager()->currentAction()->isInactivityAction());
    // A running action survives the finger; touch-interruptible ones go.
    auto running = make<HXGrumboActionRunning>();
    ASSERT_TRUE(running->initDefaultWithGrumbo(grumbo.get()));
    manager()->enqueueAction(running.get());
    // This reference keeps the idle action alive after the manager lets go of it, so that its end
    // can still be read.
    Ptr<HXGrumboAction> idle = manager()->currentAction();
    manager()->enqueueAction(pause(1).get());
    grumbo->setIsTakenByUser(true);  // this also ends the idling: the chain stops
    EXPECT_FALSE(manager()->isInactivityChainActive());
    EXPECT_NE(manager()->currentAction(), idle.get());
    EXPECT_FALSE(idle->isEnded()) << "a stopped action ends on the next tick";
    tick();
    EXPECT_TRUE(idle->isEnded());
    EXPECT_EQ(manager()->currentAction(), running.get()) << "the queue goes on; the finger does not stop running";
    EXPECT_EQ(manager()->queuedCount(), 0u) << "the pause, interruptible by touch, went";
    tick();
    EXPECT_EQ(manager()->currentAction(), running.get());
    grumbo->setIsTakenByUser(false);
    manager()->resetQueue();
}

TEST_F(ActionsTest, IdleWalksAndSideJumpsGoAwayFromTheNearEdge) {
    const struct {
        float x, offset, jumpX;
    } cases[] = {{5, 10, 3.5f}, {26, -10, -3.5f}};
    for (const auto& c : cases) {
        // Near an edge the direction must not be left to chance, and ten calls would very likely
        // expose a random choice.
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(HXGrumboActionMove::idleOffsetForX(c.x), c.offset) << c.x;
            EXPECT_EQ(HXGrumboActionJumpToSide::idleDirectionForX(c.x).x, c.jumpX) << c.x;
        }
    }
    const double steps[] = {0.25, 0.2, 0.1, 0.1};
    for (int speed = 0; speed < 4; ++speed) EXPECT_DOUBLE_EQ(HXGrumboActionMove::stepTimeForSpeed(speed), steps[speed]);
}

TEST_F(ActionsTest, AJumpLiftsTheDollAndWithoutLegsEndsAtOnce) {
    frames(60);
    auto jump = make<HXGrumboActionJump>();
    ASSERT_TRUE(jump->initWithGrumboAndDirection(grumbo.get(), 0, 2.5f));
    const float y = part(kGrumboPartBody)->GetPosition().y;
    manager()->replaceCurrentAction(jump.get());
    frames(20);
    EXPECT_GT(part(kGrumboPartBody)->GetPosition().y, y + 1);
    frames(120);
    grumbo->destroyAllJointsForPartAndHidePart(part(kGrumboPartLeftLeg));
    grumbo->destroyAllJointsForPartAndHidePart(part(kGrumboPartRightLeg));
    ASSERT_TRUE(grumbo->legsDisabled());
    auto again = make<HXGrumboActionJump>();
    again->initDefaultWithGrumbo(grumbo.get());
    // No frame runs between this reading and the last check, so the velocities must match exactly:
    // a jump without legs gives no impulse.
    const b2Vec2 v = part(kGrumboPartBody)->GetLinearVelocity();
    manager()->replaceCurrentAction(again.get());
    EXPECT_TRUE(again->isEnded());
    EXPECT_EQ(manager()->currentAction(), nullptr);
    EXPECT_EQ(part(kGrumboPartBody)->GetLinearVelocity(), v);
}

TEST_F(ActionsTest, AWalkCarriesTheDollAndStopsAtTheStagesEnd) {
    // The walk needs ground under the doll, since without it a walk ends as soon as it starts.
    frames(90);
    ASSERT_TRUE(grumbo->isGrumboOnGround());
    const float x = part(kGrumboPartBody)->GetWorldCenter().x;
    auto walk = make<HXGrumboActionMove>();
    ASSERT_TRUE(walk->initWithGrumboPositionStepLengthSpeed(grumbo.get(), 40, 1, 1));  // past the right end
    manager()->replaceCurrentAction(walk.get());
    ASSERT_TRUE(walk->isWalking());
    EXPECT_TRUE(hasMouseJoint(part(kGrumboPartLeftLeg)));
    // The limit of 30 s makes a walk that never ends fail the check below instead of hanging the
    // test.
    int n = 0;
    while (!walk->isEnded() && n++ < 60 * 30) frames(1);
    ASSERT_TRUE(walk->isEnded());
    const float end = part(kGrumboPartBody)->GetWorldCenter().x;
    EXPECT_GT(end, x + 3);
    // Stopping short of 30 with the target at 40 shows that the stage's end stopped the walk, not
    // its arrival.
    EXPECT_LT(end, 30.0f);
    EXPECT_FALSE(hasMouseJoint(part(kGrumboPartLeftLeg)));
    EXPECT_FALSE(hasMouseJoint(part(kGrumboPartRightLeg)));
}

TEST_F(ActionsTest, AWalkWithoutGroundUnderTheDollStopsCleanly) {
    frames(30);
    for (int p = 0; p < 6; ++p) {
        b2Body* b = part(static_cast<tGrumboPart>(p));
        // All six parts rise by the same 8 m and keep their angles, so the joints between them are
        // not stretched.
        b->SetTransform(b->GetPosition() + b2Vec2(0, 8), b->GetAngle());
    }
    // One step lets the contacts of the old place go before the ground is asked for.
    frames(1);
    ASSERT_FALSE(grumbo->isGrumboOnGround());
    auto walk = make<HXGrumboActionMove>();
    ASSERT_TRUE(walk->initDefaultWithGrumbo(grumbo.get()));
    manager()->replaceCurrentAction(walk.get());
    EXPECT_TRUE(walk->isEnded());
    EXPECT_FALSE(hasMouseJoint(part(kGrumboPartLeftLeg)));
}

TEST_F(ActionsTest, LyingDownHoldsTheReturnFlagsForItsTimeOnly) {
    auto lay = make<HXGrumboActionLay>();
    ASSERT_TRUE(lay->initDefaultWithGrumbo(grumbo.get()));
    manager()->replaceCurrentAction(lay.get());
    EXPECT_TRUE(raised(kHXFlagDisableReturnForces));
    EXPECT_TRUE(raised(kHXFlagDisableReturnTorque));
    wait(20.1f);
    EXPECT_TRUE(lay->isEnded());
    EXPECT_FALSE(raised(kHXFlagDisableReturnForces));
    EXPECT_FALSE(raised(kHXFlagDisableReturnTorque));
}

TEST_F(ActionsTest, DeathStopsWhatDeathInterruptsButNotTheRunning) {
    auto running = make<HXGrumboActionRunning>();
    running->initDefaultWithGrumbo(grumbo.get());
    manager()->replaceCurrentAction(pause(50).get());
    manager()->enqueueAction(running.get());
    manager()->enqueueAction(pause(1).get());
    manager()->grumboWillDie();
    // Nothing takes the place of the stopped pause until a tick comes, so the running is still in
    // the queue.
    EXPECT_EQ(manager()->currentAction(), nullptr);
    ASSERT_EQ(manager()->queuedCount(), 1u);
    EXPECT_EQ(manager()->queue()[0].get(), running.get());
}
