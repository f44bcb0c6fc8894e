// The game's one line for a resource it cannot find: "missing resource: NAME",
// written the first time each name is missed in a run (a sprite drawn every
// frame from a missing frame does not flood the log).
#pragma once

#include <string>

#include "platform/Log.h"

inline void qkLogMissingResource(const std::string& name) { QKLogOnce("missing resource: " + name); }
