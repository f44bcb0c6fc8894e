/*
 * Keeps delayed blocks in one unsorted list and runs the due ones by searching for the earliest
 * again and again. performAfterDelay stamps each call with an absolute due time and a rising order
 * number; runDue uses both to choose the next call and to leave alone those added during its own
 * run. The list has no lock, so its users must share one thread.
 */
#include "platform/DelayedPerform.h"

#include <algorithm>
#include <vector>

#include "platform/Clock.h"
#include "platform/Object.h"

namespace {
struct PendingCall {
    WeakPtr<Object> target;
    const Object* key = nullptr;  // the target's address, to cancel by (compared, never used)
    double due = 0;
    unsigned long long order = 0;
    std::function<void()> block;
};

std::vector<PendingCall>& pending() {
    static std::vector<PendingCall> calls;
    return calls;
}
unsigned long long nextOrder = 0;

}  // namespace

namespace DelayedPerform {

void performAfterDelay(Object* target, std::function<void()> block, double delay) {
    if (!target || !block) return;
    pending().push_back(PendingCall{WeakPtr<Object>(target), target, Clock::sharedNow() + std::max(0.0, delay), nextOrder++,
                                    std::move(block)});
}

void cancelPreviousPerformRequestsWithTarget(Object* target) {
    auto& calls = pending();
    calls.erase(std::remove_if(calls.begin(), calls.end(), [&](const PendingCall& c) { return c.key == target; }),
                calls.end());
}

size_t pendingCountForTarget(const Object* target) {
    const auto& calls = pending();
    return static_cast<size_t>(std::count_if(calls.begin(), calls.end(), [&](const PendingCall& c) {
        return c.key == target && c.target.get() != nullptr;
    }));
}

int runDue() {
    const double now = Clock::sharedNow();
    const unsigned long long last = nextOrder;  // calls added while running wait
    int ran = 0;
    for (;;) {
        // The search starts afresh after each call, because a block may add or cancel calls and so
        // invalidate the iterators.
        auto& calls = pending();
        auto next = calls.end();
        for (auto it = calls.begin(); it != calls.end(); ++it) {
            if (it->due > now || it->order >= last) continue;
            if (next == calls.end() || it->due < next->due || (it->due == next->due && it->order < next->order))
                next = it;
        }
        if (next == calls.end()) break;
        // Taken off the list before it runs, so a cancel from inside the block cannot destroy the
        // block while it is running.
        PendingCall call = std::move(*next);
        calls.erase(next);
        // Keeps the target alive until the block returns, even if the block drops the last other
        // reference.
        Ptr<Object> hold = call.target.lock();
        if (!hold) continue;  // the target is gone
        call.block();
        ++ran;
    }
    return ran;
}

void cancelAll() { pending().clear(); }

}  // namespace DelayedPerform
