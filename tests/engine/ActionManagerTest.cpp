/*
 * Drives a private scheduler and action manager with probe actions and reads what happened from
 * the log they share. A tick goes from the scheduler to the manager, which steps the actions
 * target by target, so the order of names in the log is the order of stepping; a finished probe
 * adds its name with ".stop". The hard cases are actions that change the manager from inside their
 * own step. An action's first step just starts its clock, so timings here count one tick more than
 * the duration suggests. The last two tests step actions by hand, with no manager between.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "engine/QKActionManager.h"
#include "tests/engine/TestProbe.h"

namespace {
using Log = TestLog;

// The manager is built from the scheduler's raw pointer, and members are initialised in the order
// they are declared, so the scheduler has to stay above it.
class ActionManagerTest : public ::testing::Test {
protected:
    // The default duration of 10 s far outlasts the few passes of 0.1 s a test makes, so a probe
    // leaves the manager early just where a test removes it or asks for a shorter time.
    Ptr<Probe> probe(const std::string& name, float duration = 10) { return make<Probe>(name, &log, duration); }
    void pass() { scheduler->tick(0.1f); }

    Ptr<QKScheduler> scheduler = make<QKScheduler>();
    Ptr<QKActionManager> manager = make<QKActionManager>(scheduler.get());
    Ptr<Object> target = make<Object>();
    Ptr<Object> other = make<Object>();
    Log log;
};

TEST_F(ActionManagerTest, AnActionThatRemovesItselfLivesThroughItsStepAndIsNotSteppedAgain) {
    WeakPtr<Probe> watch;
    bool aliveAfterRemoval = false;
    {
        auto a = probe("a");
        watch = a;
        // The callback captures a raw pointer: a counted one stored inside the probe would make it
        // own itself, and the check for its release below could not succeed. The flag and the weak
        // pointer are captured by reference, so they are declared outside the block that ends
        // before the first pass.
        a->onStep = [&, raw = a.get()] {
            manager->removeAction(raw);
            aliveAfterRemoval = !watch.expired() && raw->elapsed() >= 0;
        };
        manager->addActionTargetPaused(a, target, false);
    }
    manager->addActionTargetPaused(probe("b"), target, false);
    pass();
    // The flag is set after removeAction returned but still inside the step, when the test has no
    // counted pointer left. It is true just when something on the manager's side still kept the
    // probe alive.
    EXPECT_TRUE(aliveAfterRemoval);
    EXPECT_TRUE(watch.expired()) << "the hold taken at removal ends with the step";
    pass();
    EXPECT_EQ(log, (Log{"a", "b", "b"}));
}

TEST_F(ActionManagerTest, RemovingAnEarlierActionDuringAStepSkipsNothing) {
    auto a = probe("a"), b = probe("b"), c = probe("c");
    for (auto* p : {a.get(), b.get(), c.get()}) manager->addActionTargetPaused(p, target, false);
    bool once = true;
    // Taking out "a" moves "c" one place forward while "b" is being stepped. A loop that went on
    // with its old index would miss "c" in the first pass and log a, b, b, c. The exchange returns
    // the old value of the flag, so the removal happens in the first pass alone.
    b->onStep = [&] {
        if (std::exchange(once, false)) manager->removeAction(a);
    };
    pass();
    pass();
    EXPECT_EQ(log, (Log{"a", "b", "c", "b", "c"}));
}

TEST_F(ActionManagerTest, RemovingAllActionsOfTheTargetBeingUpdated) {
    // The entry stays until the target's turn ends; later actions are not stepped.
    auto a = probe("a");
    // "b" is waiting behind "a" in the same target when both are removed, so it must not get even
    // one step, while "x" on the other target still gets its turn.
    a->onStep = [&] { manager->removeAllActionsFromTarget(target); };
    manager->addActionTargetPaused(a, target, false);
    manager->addActionTargetPaused(probe("b"), target, false);
    manager->addActionTargetPaused(probe("x"), other, false);
    pass();
    EXPECT_EQ(log, (Log{"a", "x"}));
    EXPECT_EQ(manager->numberOfRunningActionsInTarget(target), 0u);

    // An action added meanwhile keeps the entry and runs from the next pass on.
    log.clear();
    auto c = probe("c");
    bool once = true;
    // By now the target's first entry is gone, so the new one stands behind that of "x" and each
    // pass logs "x" first. In the pass where "c" replaces itself with "d", "d" is counted but not
    // yet stepped; its name appears in the next pass.
    c->onStep = [&] {
        if (!std::exchange(once, false)) return;
        manager->removeAllActionsFromTarget(target);
        manager->addActionTargetPaused(probe("d"), target, false);
    };
    manager->addActionTargetPaused(c, target, false);
    pass();
    EXPECT_EQ(manager->numberOfRunningActionsInTarget(target), 1u);
    pass();
    EXPECT_EQ(log, (Log{"x", "c", "x", "d"}));
}

TEST_F(ActionManagerTest, EntriesOfOtherTargetsMayGoDuringThePass) {
    auto third = make<Object>();
    auto a = probe("a");
    bool once = true;
    // The entries stand in the order third, target, other. Removing "other" must stop "o" before
    // its first step, and removing "third", which already had its turn, must not make the loop
    // lose its place.
    a->onStep = [&] {
        if (!std::exchange(once, false)) return;
        manager->removeAllActionsFromTarget(other);  // later in the pass
        manager->removeAllActionsFromTarget(third);  // earlier in the pass
    };
    manager->addActionTargetPaused(probe("t"), third, false);
    manager->addActionTargetPaused(a, target, false);
    manager->addActionTargetPaused(probe("o"), other, false);
    pass();
    pass();
    EXPECT_EQ(log, (Log{"t", "a", "a"}));
    manager->addActionTargetPaused(probe("o2"), other, false);  // a fresh entry, at the end
    pass();
    // "o2" follows "a" in the log, so the target that was dropped comes back as a new entry behind
    // those that stayed.
    EXPECT_EQ(log, (Log{"t", "a", "a", "a", "o2"}));
}

TEST_F(ActionManagerTest, FinishedActionsAreStoppedAndRemovedAndTheirTargetLetGo) {
    WeakPtr<Object> watched;
    {
        auto t = make<Object>();
        watched = t;
        // With 0.15 s and ticks of 0.1 s the probe stands at 0, 0.1 and 0.2 s, so the third step
        // finishes it. The block has dropped its own pointer by then, which leaves the manager's
        // side to keep the target alive until that step and let it go right after.
        manager->addActionTargetPaused(probe("short", 0.15f), t, false);
    }
    pass();  // the first step starts the clock
    pass();
    EXPECT_FALSE(watched.expired());
    pass();
    EXPECT_EQ(log, (Log{"short", "short", "short", "short.stop"}));
    EXPECT_TRUE(watched.expired());
}

TEST_F(ActionManagerTest, PausingNeedsAnEntryAndAPausedAddCreatesOne) {
    // The early pause must leave no trace, or "a" would not run when it is added afterwards. "p"
    // is added paused and so stays out of the log until its target is resumed.
    manager->pauseTarget(target);  // no entry yet: no effect
    manager->addActionTargetPaused(probe("a"), target, false);
    pass();
    manager->addActionTargetPaused(probe("p"), other, true);
    pass();
    EXPECT_EQ(log, (Log{"a", "a"}));
    manager->resumeTarget(other);
    manager->pauseAllActionsForTarget(target);
    pass();
    EXPECT_EQ(log, (Log{"a", "a", "p"}));
}

TEST_F(ActionManagerTest, TagsFindAndRemoveTheFirstMatch) {
    auto a = probe("a"), b = probe("b"), c = probe("c");
    a->setTag(7);
    b->setTag(7);
    c->setTag(8);
    for (auto* p : {a.get(), b.get(), c.get()}) manager->addActionTargetPaused(p, target, false);
    EXPECT_EQ(manager->getActionByTagTarget(7, target), a.get());
    EXPECT_EQ(manager->getActionByTagTarget(7, other), nullptr);
    // "a" and "b" share tag 7. The removal takes just the first in order of adding, and the next
    // search then finds "b".
    manager->removeActionByTagTarget(7, target);
    EXPECT_EQ(manager->getActionByTagTarget(7, target), b.get());
    // A tag without a match and a null action are both accepted and change nothing, so "b" and "c"
    // remain.
    manager->removeActionByTagTarget(9, target);
    manager->removeAction(nullptr);
    EXPECT_EQ(manager->numberOfRunningActionsInTarget(target), 2u);
}

TEST_F(ActionManagerTest, AManagerRunsAtTheTimeScaleOfItsScheduler) {
    auto slowScheduler = make<QKScheduler>();
    slowScheduler->setTimeScale(0.25f);
    auto slowManager = make<QKActionManager>(slowScheduler.get());
    auto fast = probe("fast", 1), slow = probe("slow", 1);
    manager->addActionTargetPaused(fast, target, false);
    slowManager->addActionTargetPaused(slow, target, false);
    for (int i = 0; i < 5; ++i) {
        scheduler->tick(0.1f);
        slowScheduler->tick(0.1f);
    }
    // Of five ticks the first starts the clock and four count: 4 × 0.1 = 0.4 s at normal speed and
    // 4 × 0.025 = 0.1 s at a quarter. Both managers run an action on the same target without
    // disturbing each other.
    EXPECT_NEAR(fast->elapsed(), 0.4f, 1e-5f);
    EXPECT_NEAR(slow->elapsed(), 0.1f, 1e-5f);
    // Until its scheduler ticks, a manager does nothing.
    slowManager->addActionTargetPaused(probe("idle"), other, false);
    EXPECT_EQ(std::count(log.begin(), log.end(), "idle"), 0);
}

TEST_F(ActionManagerTest, TheManagerLetsItsActionsAndTargetsGoWhenItGoes) {
    WeakPtr<Object> watched;
    {
        auto t = make<Object>();
        watched = t;
        manager->addActionTargetPaused(probe("a"), t, false);
    }
    // Unscheduling comes first because it needs the manager's pointer, which the next line clears.
    // The target was held by the manager's side alone, so its end shows that the manager is gone
    // too.
    scheduler->unscheduleUpdateForTarget(manager);
    manager = nullptr;
    EXPECT_TRUE(watched.expired());
}

TEST(ActionInterval, StepsRunFromZeroToOneAndTheFirstStepOnlyStartsTheClock) {
    Log log;
    auto target = make<Object>();
    struct Case {
        float duration;
        std::vector<float> times;
    } cases[] = {
        {1.0f, {0, 0.25f, 0.5f, 0.75f, 1, 1}},
        {0.0f, {0, 1, 1, 1, 1, 1}},  // a zero duration still takes two steps
    };
    // The steps of 0.25 s are exact in binary, so the times can be compared for equality. A probe
    // stepped past its end keeps reporting 1, as the last entry of the first case shows, and even
    // a zero duration is not done after its first step.
    for (const Case& c : cases) {
        auto p = make<Probe>("p", &log, c.duration);
        p->startWithTarget(target);
        std::vector<bool> done;
        for (int i = 0; i < 6; ++i) {
            p->step(0.25f);
            done.push_back(p->isDone());
        }
        EXPECT_EQ(p->times, c.times) << "duration " << c.duration;
        EXPECT_FALSE(done[0]);
        EXPECT_TRUE(done[c.duration == 0 ? 1 : 4]);
    }
}

TEST(ActionWrappers, RepeatForeverCarriesTheOvershootAndSpeedScalesTime) {
    Log log;
    auto target = make<Object>();
    auto inner = make<Probe>("inner", &log, 0.5f);
    auto repeat = QKRepeatForever::actionWithAction(inner);
    repeat->startWithTarget(target);
    for (int i = 0; i < 4; ++i) repeat->step(0.2f);  // 0, 0.2, 0.4, 0.6 → a new round at 0.1
    // The fourth step brings the inner action to 0.6 s of its 0.5 s. The extra 0.1 s is carried
    // into the new round; dropping it would make each round of a loop late by up to a step.
    EXPECT_NEAR(inner->elapsed(), 0.1f, 1e-5f);
    EXPECT_FALSE(repeat->isDone());
    auto copy = ptr_cast<QKRepeatForever>(repeat->copy());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->innerAction(), inner.get());

    auto timed = make<Probe>("timed", &log, 1.0f);
    auto speed = QKSpeed::actionWithActionSpeed(timed, 2.0f);
    speed->startWithTarget(target);
    for (int i = 0; i < 3; ++i) speed->step(0.1f);
    // The first step starts the clock and the other two count double: 2 × 0.1 × 2 = 0.4 s. At
    // speed 6 one more step adds 0.6 s and reaches the full second, so a new speed applies to the
    // time still to come and not to the time already run.
    EXPECT_NEAR(timed->elapsed(), 0.4f, 1e-5f);
    speed->setSpeed(6.0f);
    speed->step(0.1f);
    EXPECT_TRUE(speed->isDone());
    speed->stop();
    EXPECT_EQ(log.back(), "timed.stop");

    // A wrapper without an inner action is not created at all: the factories return null.
    EXPECT_FALSE(QKRepeatForever::actionWithAction(nullptr));
    EXPECT_FALSE(QKSpeed::actionWithActionSpeed(nullptr, 1));
}
}  // namespace
