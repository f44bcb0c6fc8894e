/*
 * Runs a block with its argument on the calling thread, a detached thread or the main queue. An
 * empty block is ignored in all three cases.
 */
#include "platform/Blocks.h"

#include <exception>
#include <thread>

#include "platform/Log.h"
#include "platform/MainQueue.h"

void performBlockWithObject(const ObjectBlock& block, const Value& object) {
    if (block) block(object);
}

void performBlockInBackgroundWithObject(ObjectBlock block, Value object) {
    if (!block) return;
    std::thread([block = std::move(block), object = std::move(object)] {
        // A background thread has no frame loop: what it autoreleases goes when it ends.
        ScopedAutoreleasePool pool;
        // An exception leaving a thread's function ends the whole process, so failures are caught
        // and logged here.
        try {
            block(object);
        } catch (const std::exception& e) {
            QKLog("background block failed: %s", e.what());
        } catch (...) {
            QKLog("background block failed");
        }
    }).detach();
}

void performBlockOnMainThreadWithObjectWaitUntilDone(ObjectBlock block, Value object, bool wait) {
    if (!block) return;
    // Block and object move into the task, so without wait they outlive this call.
    auto task = [block = std::move(block), object = std::move(object)] { block(object); };
    if (wait)
        MainQueue::sync(std::move(task));
    else
        MainQueue::async(std::move(task));
}
