#include "platform/Log.h"
#include "platform/LogHistory.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <set>
#include <vector>

namespace {
// One lock for the sink and the lines: lines from several threads never interleave,
// and a sink that logs again (on the same thread) does not dead-lock.
std::recursive_mutex& logMutex() {
    static std::recursive_mutex m;
    return m;
}
LogSink& currentSink() {
    static LogSink sink;
    return sink;
}
// The lines logged so far: their count and a ring of the newest.
struct LoggedLines {
    size_t count = 0;
    std::vector<std::string> ring = std::vector<std::string>(kRecentLogLines);
};
LoggedLines& loggedLines() {
    static LoggedLines lines;
    return lines;
}
// The lines written at load, waiting for the log's first use.
std::vector<std::string>& linesAtLoad() {
    static std::vector<std::string> lines;
    return lines;
}

void writeLine(const std::string& line) {
    LoggedLines& logged = loggedLines();
    logged.ring[logged.count % kRecentLogLines] = line;
    ++logged.count;
    if (LogSink& sink = currentSink()) {
        sink(line);
        return;
    }
    std::string out = line;
    out += '\n';
    std::fwrite(out.data(), 1, out.size(), stderr);
    std::fflush(stderr);
}

// The lines written at load go out before anything else uses the log: its first line, a sink
// set, a look at what it has written.
void releaseLinesAtLoad() {
    if (linesAtLoad().empty()) return;
    const std::vector<std::string> waiting = std::move(linesAtLoad());
    linesAtLoad().clear();
    for (const std::string& line : waiting) writeLine(line);
}
}  // namespace

size_t logLineCount() {
    std::lock_guard<std::recursive_mutex> lock(logMutex());
    releaseLinesAtLoad();
    return loggedLines().count;
}

std::vector<std::string> recentLogLines() {
    std::lock_guard<std::recursive_mutex> lock(logMutex());
    releaseLinesAtLoad();
    const LoggedLines& logged = loggedLines();
    const size_t n = std::min(logged.count, kRecentLogLines);
    std::vector<std::string> lines;
    lines.reserve(n);
    for (size_t i = logged.count - n; i < logged.count; ++i) lines.push_back(logged.ring[i % kRecentLogLines]);
    return lines;
}

void QKLogLine(const std::string& line) {
    std::lock_guard<std::recursive_mutex> lock(logMutex());
    releaseLinesAtLoad();
    writeLine(line);
}

void QKLogAtLoad(const std::string& line) {
    std::lock_guard<std::recursive_mutex> lock(logMutex());
    linesAtLoad().push_back(line);
}

void QKLog(const char* fmt, ...) {
    if (!fmt) return;
    char small[512];
    va_list args;
    va_start(args, fmt);
    va_list again;
    va_copy(again, args);
    int n = std::vsnprintf(small, sizeof small, fmt, args);
    va_end(args);
    if (n < 0) {
        va_end(again);
        QKLogLine(fmt);  // a broken format: the format itself says what was meant
        return;
    }
    if (static_cast<size_t>(n) < sizeof small) {
        va_end(again);
        QKLogLine(std::string(small, static_cast<size_t>(n)));
        return;
    }
    std::vector<char> big(static_cast<size_t>(n) + 1);
    std::vsnprintf(big.data(), big.size(), fmt, again);
    va_end(again);
    QKLogLine(std::string(big.data(), static_cast<size_t>(n)));
}

namespace {
struct OnceLines {
    std::mutex m;
    std::set<std::string> seen;
};
OnceLines& onceLines() {
    static OnceLines lines;
    return lines;
}
}  // namespace

void QKLogOnce(const std::string& line) {
    auto& once = onceLines();
    {
        std::lock_guard<std::mutex> lock(once.m);
        if (!once.seen.insert(line).second) return;
    }
    QKLogLine(line);
}

void resetLogOnce() {
    auto& once = onceLines();
    std::lock_guard<std::mutex> lock(once.m);
    once.seen.clear();
}

LogSink setLogSink(LogSink sink) {
    std::lock_guard<std::recursive_mutex> lock(logMutex());
    releaseLinesAtLoad();
    LogSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

LogCapture::LogCapture() {
    resetLogOnce();
    previous_ = setLogSink([this](const std::string& line) {
        text_ += line;
        text_ += '\n';
    });
}

LogCapture::~LogCapture() { setLogSink(std::move(previous_)); }
