// The "disasters" section of the state dump: each live disaster or hail controller writes
// its part under its own name, and "vibrations" counts the device's vibrations of the run.
#pragma once

#include <string>

#include "platform/StateDump.h"

namespace HXDisastersDump {
inline constexpr const char* kSection = "disasters";
// The controller's part of the section (written while the entry lives).
StateDumpEntry entry(const std::string& name, StateDump::Writer writer);
}  // namespace HXDisastersDump
