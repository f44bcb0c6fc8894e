// The main-thread queue: background threads hand their results to the main
// thread through it; the frame loop runs what is queued once per frame.
#pragma once

#include <functional>

namespace MainQueue {
// Queues a task from any thread.
void async(std::function<void()> task);
// Runs the task on the main thread and waits for it (at once when called from it).
void sync(std::function<void()> task);
// Runs everything queued so far (main thread; the frame loop calls it). Answers how many ran.
int drain();
// Marks the calling thread as the main thread (start-up).
void setMainThread();
bool isMainThread();
}  // namespace MainQueue
