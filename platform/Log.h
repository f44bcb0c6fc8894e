// The platform log: free-text lines on standard error, no levels. Tests can
// capture the lines to check that bad input was reported.
#pragma once

#include <functional>
#include <string>

// printf-style line to the log ("missing resource: %s").
void QKLog(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void QKLogLine(const std::string& line);

// Each distinct message at most once per process (missing resources and the like).
void QKLogOnce(const std::string& line);

// Redirects the log lines (tests); an empty function restores standard error.
// Answers the previous sink.
using LogSink = std::function<void(const std::string&)>;
LogSink setLogSink(LogSink sink);

// Collects the lines logged while it lives.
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
