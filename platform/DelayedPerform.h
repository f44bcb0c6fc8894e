// Delayed calls on the main run loop, timed by the platform's clock (Clock::shared),
// not by the game's scheduler: slow motion and a paused scene do not hold them back.
// The frame loop runs the calls that are due once per frame (runDue). Each call names
// its target, held weakly: a call whose target is gone is dropped, and
// cancelPreviousPerformRequestsWithTarget cancels every pending call of one target.
//
//   DelayedPerform::performAfterDelay(this, [this] { switchOff(); }, 0.3);
#pragma once

#include <cstddef>
#include <functional>

class Object;

namespace DelayedPerform {
// Runs the block after the delay (0 or less: at the next runDue). Main thread only.
void performAfterDelay(Object* target, std::function<void()> block, double delay);
void cancelPreviousPerformRequestsWithTarget(Object* target);
// Calls of the target still pending.
size_t pendingCountForTarget(const Object* target);
// Runs, in the order they fall due, the calls whose time has come; a call a block adds
// with no delay waits for the next run. Answers how many ran.
int runDue();
// Drops every pending call (tests, shut-down).
void cancelAll();
}  // namespace DelayedPerform
