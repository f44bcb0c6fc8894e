/*
 * Keeps the run mode in one atomic flag, readable from any thread.
 */
#include "platform/RunMode.h"

#include <atomic>

namespace {
std::atomic<bool> gHeadless{true};
}

bool RunMode::isHeadless() { return gHeadless.load(); }
void RunMode::setHeadless(bool headless) { gHeadless.store(headless); }
