// The platform log: free-text lines on standard error, no levels. Tests can
// capture the lines to check that bad input was reported.
#pragma once

#include <functional>
#include <string>

// printf-style line to the log ("missing resource: %s").
void QKLog(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void QKLogLine(const std::string& line);
// A line written while the program loads, before main (build information): it waits until the
// log is first used (a line, a sink set, a look at what it wrote) and goes out just before, so a
// program that only prints its usage (--help) shows none of them.
void QKLogAtLoad(const std::string& line);

// Each distinct message at most once per process (missing resources and the like).
void QKLogOnce(const std::string& line);
// Forgets which lines were logged once (a capture starts a fresh window).
void resetLogOnce();

// The game's one line for a resource it cannot find, "missing resource: NAME", written
// the first time each name is missed in a run (a sprite drawn every frame from a
// missing frame does not flood the log).
inline void qkLogMissingResource(const std::string& name) { QKLogOnce("missing resource: " + name); }

// Redirects the log lines (tests); an empty function restores standard error.
// Answers the previous sink.
using LogSink = std::function<void(const std::string&)>;
LogSink setLogSink(LogSink sink);

// Collects the lines logged while it lives; lines logged once before it are logged
// again inside it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::string& text() const { return text_; }
    bool contains(const std::string& part) const { return text_.find(part) != std::string::npos; }

private:
    std::string text_;
    LogSink previous_;
};
