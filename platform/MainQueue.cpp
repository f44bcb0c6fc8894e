/*
 * Hands closures from any thread to the main one through a single mutex-guarded list. async
 * appends to it, and drain takes the whole list and runs it in order. sync from another thread
 * queues its task and blocks on a future, so it returns only once a drain has run that task.
 */
#include "platform/MainQueue.h"

#include <atomic>
#include <deque>
#include <exception>
#include <future>
#include <mutex>
#include <thread>

#include "platform/Log.h"

namespace {
struct Queue {
    std::mutex m;
    std::deque<std::function<void()>> tasks;
};
Queue& queue() {
    static Queue q;
    return q;
}

// Until start-up says otherwise, the thread that loaded the program is the main one.
std::thread::id& mainThreadId() {
    static std::thread::id id = std::this_thread::get_id();
    return id;
}
std::mutex& mainThreadMutex() {
    static std::mutex m;
    return m;
}
// Touches the id during static initialisation, so it holds the loading thread and not whichever
// thread asks first.
[[maybe_unused]] const bool mainThreadNoted = (mainThreadId(), true);
}  // namespace

namespace MainQueue {

void async(std::function<void()> task) {
    if (!task) return;
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.m);
    q.tasks.push_back(std::move(task));
}

void sync(std::function<void()> task) {
    if (!task) return;
    // Queuing from the main thread would block the very thread that has to drain.
    if (isMainThread()) {
        task();
        return;
    }
    // std::function needs a copyable closure and a promise only moves, hence the shared pointer.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    async([task = std::move(task), done] {
        try {
            task();
            done->set_value();
        } catch (...) {
            done->set_exception(std::current_exception());
        }
    });
    finished.get();  // the task's exception, if any, reaches the caller
}

int drain() {
    // What is queued by the tasks themselves waits for the next frame.
    std::deque<std::function<void()>> batch;
    {
        Queue& q = queue();
        std::lock_guard<std::mutex> lock(q.m);
        // Tasks run after the lock is released, so they may call async themselves.
        batch.swap(q.tasks);
    }
    int ran = 0;
    for (auto& task : batch) {
        try {
            task();
        } catch (const std::exception& e) {
            QKLog("main-queue task failed: %s", e.what());
        } catch (...) {
            QKLog("main-queue task failed");
        }
        // Failed tasks count too: three tasks with one throwing answer 3.
        ++ran;
    }
    return ran;
}

void setMainThread() {
    std::lock_guard<std::mutex> lock(mainThreadMutex());
    mainThreadId() = std::this_thread::get_id();
}

bool isMainThread() {
    std::lock_guard<std::mutex> lock(mainThreadMutex());
    return mainThreadId() == std::this_thread::get_id();
}

}  // namespace MainQueue
