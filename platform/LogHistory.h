// What the platform log has written so far, for the state dump of scripted runs: how many
// lines, and the newest of them (at most kRecentLogLines, oldest first), whatever sink took them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

constexpr size_t kRecentLogLines = 64;
size_t logLineCount();
std::vector<std::string> recentLogLines();
