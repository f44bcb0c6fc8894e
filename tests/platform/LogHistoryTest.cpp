#include <gtest/gtest.h>

#include <string>

#include "platform/Log.h"
#include "platform/LogHistory.h"

namespace {

// A scripted run reads the log from the dump: how many lines so far, and the newest ones in the
// order written, whichever sink took them, also once the ring has gone round.
TEST(LogHistory, CountsEveryLineAndKeepsTheNewestInOrder) {
    LogCapture log;
    const size_t before = logLineCount();
    const size_t n = kRecentLogLines + 10;
    for (size_t i = 0; i < n; ++i) QKLog("history line %zu", i);
    EXPECT_EQ(logLineCount(), before + n);
    const std::vector<std::string> recent = recentLogLines();
    ASSERT_EQ(recent.size(), kRecentLogLines);
    EXPECT_EQ(recent.front(), "history line 10");
    EXPECT_EQ(recent.back(), "history line " + std::to_string(n - 1));
    EXPECT_TRUE(log.contains("history line 0\n"));
}

}  // namespace
