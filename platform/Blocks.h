// Running a one-argument block on a chosen thread: now, on a new background thread,
// or on the main thread through the main queue.
#pragma once

#include <functional>

#include "platform/Value.h"

using ObjectBlock = std::function<void(const Value&)>;

// Runs the block now, on the calling thread.
void performBlockWithObject(const ObjectBlock& block, const Value& object);
// Runs a copy of the block on a new (detached) background thread, inside its own
// autorelease pool. The object is held until the block has run.
void performBlockInBackgroundWithObject(ObjectBlock block, Value object);
// Runs a copy of the block on the main thread (the next drain of the main queue); with
// wait the caller blocks until it has run. Called from the main thread with wait, it
// runs at once.
void performBlockOnMainThreadWithObjectWaitUntilDone(ObjectBlock block, Value object, bool wait);
