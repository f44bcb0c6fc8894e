/*
 * Drives a scheduler by hand with explicit tick calls and checks who is called, in which order and
 * with what time step. Recording targets append their names to a log owned by the fixture and keep
 * the steps they receive. Hooks on these targets let a test schedule or unschedule from inside a
 * running tick, where ordering and lifetime matter most. Weak pointers show when the scheduler has
 * let a target go.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/QKScheduler.h"

namespace {
using Log = std::vector<std::string>;

// Writes its name (and what called it) into a shared log; can act from inside a call.
class Ticker : public Object, public QKUpdatable {
public:
    // The log is borrowed, so it has to outlive the calls made to this object.
    Ticker(std::string name, Log* log) : name_(std::move(name)), log_(log) {}
    void update(float dt) override {
        // Name and time step are recorded before the hook runs, so whatever the hook causes or
        // logs comes after them.
        log_->push_back(name_);
        dts.push_back(dt);
        if (onUpdate) onUpdate();
    }
    void tick(float dt) {
        log_->push_back(name_ + ".tick");
        dts.push_back(dt);
        if (onTick) onTick();
    }
    void other(float) { log_->push_back(name_ + ".other"); }
    std::function<void()> onUpdate, onTick;
    std::vector<float> dts;

private:
    std::string name_;
    Log* log_;
};

// GoogleTest builds a new fixture for each test, so no schedule or log entry carries over. Members
// are destroyed in reverse order, the log before the scheduler that may still hold targets, so a
// Ticker destructor must not write to the log.
class SchedulerTest : public ::testing::Test {
protected:
    Ptr<Ticker> ticker(const std::string& name) { return make<Ticker>(name, &log); }
    Ptr<QKScheduler> scheduler = make<QKScheduler>();
    Log log;
};

TEST_F(SchedulerTest, UpdatesRunByPriorityInOrderOfSchedulingThenTimers) {
    auto late = ticker("late"), first = ticker("first"), zeroA = ticker("zeroA"), zeroB = ticker("zeroB");
    auto timed = ticker("timed");
    // The timer is scheduled first on purpose: it still has to run after all the updates, even the
    // one of priority 5.
    scheduler->scheduleSelectorForTargetIntervalPaused(schedule_selector(Ticker::tick), timed, 0, false);
    scheduler->scheduleUpdateForTargetPriorityPaused(late, 5, false);
    scheduler->scheduleUpdateForTargetPriorityPaused(zeroA, 0, false);
    scheduler->scheduleUpdateForTargetPriorityPaused(first, INT32_MIN, false);
    scheduler->scheduleUpdateForTargetPriorityPaused(zeroB, 0, false);
    scheduler->tick(0.1f);
    EXPECT_EQ(log, (Log{"first", "zeroA", "zeroB", "late", "timed.tick"}));

    // Asking for another priority moves the update there, behind its equals.
    log.clear();
    scheduler->scheduleUpdateForTargetPriorityPaused(zeroA, 0, false);  // same: nothing moves
    // Moving from the lowest priority to 0 puts this update behind zeroA and zeroB, which were
    // already there.
    scheduler->scheduleUpdateForTargetPriorityPaused(first, 0, false);
    scheduler->tick(0.1f);
    EXPECT_EQ(log, (Log{"zeroA", "zeroB", "first", "late", "timed.tick"}));
}

TEST_F(SchedulerTest, PausedTargetsWaitAndTheTimeScaleReachesEveryCall) {
    auto a = ticker("a"), b = ticker("b");
    // The two targets are paused in different ways, a by the flag when it is scheduled and b by a
    // later call; both have to stay silent.
    scheduler->scheduleUpdateForTargetPriorityPaused(a, 0, true);
    scheduler->scheduleSelectorForTargetIntervalPaused(schedule_selector(Ticker::tick), b, 0, false);
    scheduler->pauseTarget(b);
    scheduler->tick(0.1f);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(scheduler->isTargetPaused(a));
    EXPECT_TRUE(scheduler->isTargetPaused(b));

    scheduler->resumeTarget(a);
    scheduler->resumeTarget(b);
    scheduler->setTimeScale(0.25f);
    scheduler->tick(0.2f);
    EXPECT_EQ(log, (Log{"a", "b.tick"}));
    // The scaled step is 0.2 × 0.25 = 0.05, for the update and the timer alike.
    EXPECT_FLOAT_EQ(a->dts.at(0), 0.05f);
    EXPECT_FLOAT_EQ(b->dts.at(0), 0.05f);

    // Pausing a target the scheduler does not know does nothing.
    auto stranger = ticker("stranger");
    scheduler->pauseTarget(stranger);
    EXPECT_FALSE(scheduler->isTargetPaused(stranger));
}

TEST_F(SchedulerTest, IntervalsDelaysAndRepeats) {
    struct Case {
        float interval;
        unsigned repeat;
        float delay;
        std::vector<float> expectedCalls;  // the time each call receives
    } cases[] = {
        {0.25f, QKScheduler::kRepeatForever, 0, {0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f}},
        {0.5f, 2, 1.0f, {1.0f, 0.5f, 0.5f}},  // after the delay, then repeat + 1 calls in all
        {0, 0, 0, {0.125f}},                  // once
        {0, QKScheduler::kRepeatForever, 0, std::vector<float>(16, 0.125f)},
    };
    // Sixteen ticks of 0.125 make 2 s. These steps are exact in binary, so the floats can be
    // compared for equality. With interval 0.5, repeat 2 and delay 1, the calls come at 1.0, 1.5
    // and 2.0 s.
    for (const Case& c : cases) {
        auto t = ticker("t");
        scheduler->scheduleSelectorForTargetIntervalPaused(schedule_selector(Ticker::tick), t, c.interval, false, c.repeat,
                                                           c.delay);
        for (int i = 0; i < 16; ++i) scheduler->tick(0.125f);
        EXPECT_EQ(t->dts, c.expectedCalls) << "interval " << c.interval << " repeat " << c.repeat;
        // A timer with a finite repeat count removes itself after its last call; only the endless
        // ones are still scheduled.
        EXPECT_EQ(scheduler->isSelectorScheduledForTarget(schedule_selector(Ticker::tick), t),
                  c.repeat == QKScheduler::kRepeatForever);
        scheduler->unscheduleAllSelectorsForTarget(t);
    }
}

TEST_F(SchedulerTest, SchedulingAgainOnlyChangesTheInterval) {
    auto t = ticker("t");
    const SEL_SCHEDULE sel = schedule_selector(Ticker::tick);
    scheduler->scheduleSelectorForTargetIntervalPaused(sel, t, 1.0f, false);
    scheduler->tick(0.5f);
    scheduler->scheduleSelectorForTargetIntervalPaused(sel, t, 0.75f, true);  // the pause flag is the set's
    // The 0.5 s already elapsed plus 0.25 reach the new interval of 0.75. A restarted timer would
    // have counted only 0.25 and stayed silent.
    scheduler->tick(0.25f);
    EXPECT_EQ(t->dts, (std::vector<float>{0.75f}));  // the elapsed time was kept
    scheduler->scheduleSelectorForTargetIntervalPaused(schedule_selector(Ticker::other), t, 0, false);
    scheduler->tick(0.75f);
    EXPECT_EQ(log, (Log{"t.tick", "t.tick", "t.other"}));
}

TEST_F(SchedulerTest, UnschedulingFromInsideATick) {
    auto a = ticker("a"), b = ticker("b"), c = ticker("c");
    scheduler->scheduleUpdateForTargetPriorityPaused(a, 0, false);
    scheduler->scheduleUpdateForTargetPriorityPaused(b, 1, false);
    scheduler->scheduleSelectorForTargetIntervalPaused(schedule_selector(Ticker::tick), c, 0, false);
    // The update of a runs before that of b and before the timers, so both removals hit calls
    // still due in this tick. The second tick shows that they last.
    a->onUpdate = [&] {
        scheduler->unscheduleUpdateForTarget(b);  // later in this tick: not called
        scheduler->unscheduleAllSelectorsForTarget(c);
    };
    scheduler->tick(0.1f);
    scheduler->tick(0.1f);
    EXPECT_EQ(log, (Log{"a", "a"}));

    // A target whose only holder is the scheduler survives unscheduling itself.
    log.clear();
    WeakPtr<Ticker> gone;
    {
        auto self = ticker("self");
        gone = self;
        // The hook captures a raw pointer because a Ptr stored in the object's own hook would keep
        // the object alive for good. Reading dts after the unscheduling relies on the scheduler
        // holding the target until the call returns.
        self->onUpdate = [&, raw = self.get()] {
            scheduler->unscheduleAllSelectorsForTarget(raw);
            log.push_back(raw->dts.empty() ? "?" : "still here");
        };
        scheduler->scheduleUpdateForTargetPriorityPaused(self, -1, false);
    }
    scheduler->tick(0.1f);
    // The update of self has priority -1 and so precedes a, which is still scheduled from above.
    EXPECT_EQ(log, (Log{"self", "still here", "a"}));
    EXPECT_TRUE(gone.expired());
}

TEST_F(SchedulerTest, WhatIsScheduledDuringATickFirstRunsInTheNext) {
    auto a = ticker("a"), b = ticker("b");
    scheduler->scheduleUpdateForTargetPriorityPaused(a, 0, false);
    bool once = true;
    a->onUpdate = [&] {
        // The exchange returns the old flag and clears it, so the scheduling below happens only in
        // the first call.
        if (!std::exchange(once, false)) return;
        // Priority -5 would come before a, whose turn has already begun, while the new timer would
        // come after it. Both have to wait for the next tick, where b then runs first.
        scheduler->scheduleUpdateForTargetPriorityPaused(b, -5, false);
        scheduler->scheduleSelectorForTargetIntervalPaused(schedule_selector(Ticker::tick), a, 0, false);
    };
    scheduler->tick(0.1f);
    EXPECT_EQ(log, (Log{"a"}));
    scheduler->tick(0.1f);
    EXPECT_EQ(log, (Log{"a", "b", "a", "a.tick"}));
}

TEST_F(SchedulerTest, ATimerMayUnscheduleAndRescheduleItselfAndAllCanGoMidTick) {
    auto t = ticker("t"), u = ticker("u");
    const SEL_SCHEDULE sel = schedule_selector(Ticker::tick);
    scheduler->scheduleSelectorForTargetIntervalPaused(sel, t, 0, false);
    scheduler->scheduleSelectorForTargetIntervalPaused(sel, u, 0, false);
    bool once = true;
    // The replacement timer starts from zero after the first tick, so it needs both later ticks of
    // 0.25 to reach 0.5.
    t->onTick = [&] {
        if (!std::exchange(once, false)) return;
        scheduler->unscheduleSelectorForTarget(sel, t);
        scheduler->scheduleSelectorForTargetIntervalPaused(sel, t, 0.5f, false);
    };
    scheduler->tick(0.25f);
    scheduler->tick(0.25f);
    scheduler->tick(0.25f);
    EXPECT_EQ(t->dts, (std::vector<float>{0.25f, 0.5f}));

    // By dropping its only timer and scheduling it anew, t has moved behind u. The hook of u thus
    // clears everything before t is reached, although a tick of 1.0 would make t's timer due.
    u->onTick = [&] { scheduler->unscheduleAllSelectors(); };
    log.clear();
    scheduler->tick(1.0f);
    scheduler->tick(1.0f);
    EXPECT_EQ(log, (Log{"u.tick"}));  // t's timer came later in the tick
    EXPECT_FALSE(scheduler->isSelectorScheduledForTarget(sel, t));
}

TEST_F(SchedulerTest, BlocksRunUnderTheirKeyAndTheNewestBlockOfAKeyWins) {
    auto owner = ticker("owner");
    Log calls;
    scheduler->scheduleBlockForKeyTargetIntervalPaused("k", owner, 0, false, [&](float) {
        calls.push_back("first");
        // Replacing the running block is safe; the new one runs from the next call.
        scheduler->scheduleBlockForKeyTargetIntervalPaused("k", owner, 0, false,
                                                           [&](float) { calls.push_back("second"); });
    });
    scheduler->tick(0.1f);
    scheduler->tick(0.1f);
    // The third tick must add nothing. The key stands for one block at a time, so removing it once
    // is enough even after the replacement.
    scheduler->unscheduleBlockForKeyTarget("k", owner);
    scheduler->tick(0.1f);
    EXPECT_EQ(calls, (Log{"first", "second"}));
}

TEST_F(SchedulerTest, TheSchedulerHoldsItsTargetsUntilItLetsThemGo) {
    WeakPtr<Ticker> held;
    {
        auto t = ticker("t");
        held = t;
        scheduler->scheduleUpdateForTargetPriorityPaused(t, 0, false);
    }
    // The local Ptr is gone by now, so only the scheduler keeps the target alive; releasing the
    // scheduler has to release the target too.
    scheduler->tick(0.1f);
    EXPECT_FALSE(held.expired());
    scheduler = nullptr;
    EXPECT_TRUE(held.expired());
}

TEST_F(SchedulerTest, AnObjectWithoutUpdateIsRefusedForUpdates) {
    auto plain = make<Object>();
    scheduler->scheduleUpdateForTargetPriorityPaused(plain, 0, false);
    scheduler->tick(0.1f);
    // A plain Object is not a QKUpdatable. The count of 1 is the local Ptr alone, so the refused
    // call kept no reference.
    EXPECT_EQ(plain->retainCount(), 1);
}
}  // namespace
