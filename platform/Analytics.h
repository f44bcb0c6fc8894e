// The analytics client: a session started with the API key of the settings file, then
// events with parameters, each appended as one line of JSON to "Analytics.log" in the
// data folder ({"time": seconds since 1970, "event": name, "parameters": {...}}).
// Events logged before the session starts wait in memory (at most 200) and are written
// when it starts. A log past 4 MB is kept as "Analytics.log.1" and a new one begun.
// The key is checked (20 upper-case letters and digits) and never written anywhere.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Secret.h"
#include "platform/Value.h"

class Analytics {
public:
    static Analytics& shared();

    // Answers false (and logs, without the key) when the key is malformed.
    bool startSession(const Secret& apiKey);
    bool isStarted() const;

    void logEvent(const std::string& name) { logEventWithParameters(name, nullptr); }
    void logEventWithParameters(const std::string& name, const Dictionary* parameters);

    // The log file of the current data folder.
    static std::string logFilePath();

    // For the state dump: started or not, events written, the latest few events.
    nlohmann::json dumpJson() const;
    // Forgets the session and the waiting events (tests).
    void reset();

private:
    Analytics() = default;
    void writeLocked(const nlohmann::json& line);

    mutable std::mutex mutex_;
    bool started_ = false;
    std::vector<nlohmann::json> waiting_;
    std::vector<nlohmann::json> recent_;
    long written_ = 0;
};
