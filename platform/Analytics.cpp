/*
 * Appends game events as lines of JSON to a log, holding them in memory until a session has
 * started. Logging and starting take the same mutex, so each event is either queued or written,
 * and the queue goes out before later events. The latest few events are also kept for the state
 * dump, written or not.
 */
#include "platform/Analytics.h"

#include <cctype>
#include <filesystem>
#include <fstream>

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/StateDump.h"
#include "platform/UserDefaults.h"

namespace {
constexpr size_t kMaxWaiting = 200;
constexpr uintmax_t kMaxLogBytes = 4u << 20;  // then the log starts afresh, the old one kept as ".1"
constexpr size_t kRecentShown = 10;

bool isWellFormedKey(const std::string& key) {
    if (key.size() != 20) return false;
    // The unsigned char matters: isupper and isdigit are undefined for negative values, which a
    // plain char may hold for bytes above 127.
    for (unsigned char c : key)
        if (!(std::isupper(c) || std::isdigit(c))) return false;
    return true;
}
}  // namespace

Analytics& Analytics::shared() {
    static Analytics a;
    return a;
}

std::string Analytics::logFilePath() { return UserDefaults::dataDirectory() + "/Analytics.log"; }

bool Analytics::startSession(const Secret& apiKey) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (started_) return true;
    // A refused key leaves the queue as it was, so a later call with a well-formed one still
    // writes the waiting events.
    if (!isWellFormedKey(apiKey.revealForClient())) {
        QKLog("analytics: the API key of the settings is %s; no session started",
              apiKey.empty() ? "missing" : "malformed (20 upper-case letters and digits expected)");
        return false;
    }
    started_ = true;
    QKLog("analytics: session started");
    std::vector<nlohmann::json> waiting;
    waiting.swap(waiting_);
    for (const auto& line : waiting) writeLocked(line);
    return true;
}

bool Analytics::isStarted() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return started_;
}

void Analytics::logEventWithParameters(const std::string& name, const Dictionary* parameters) {
    if (name.empty()) return;
    nlohmann::json line;
    line["time"] = Clock::shared().wallTime();
    line["event"] = name;
    line["parameters"] = parameters ? jsonFromValue(Value(const_cast<Dictionary*>(parameters))) : nlohmann::json::object();
    std::lock_guard<std::mutex> lock(mutex_);
    recent_.push_back(line);
    if (recent_.size() > kRecentShown) recent_.erase(recent_.begin());
    if (!started_) {
        // Once the queue is full the newest events are dropped and the oldest stay; a dropped one
        // still shows in recent_.
        if (waiting_.size() < kMaxWaiting) waiting_.push_back(std::move(line));
        return;
    }
    writeLocked(line);
}

// The caller must hold mutex_, which is not recursive, so nothing called from here may lock it
// again.
void Analytics::writeLocked(const nlohmann::json& line) {
    std::string path = logFilePath();
    std::error_code ec;
    std::filesystem::create_directories(UserDefaults::dataDirectory(), ec);
    // For a missing file file_size sets ec and returns the largest uintmax_t, so without the ec
    // test a first write would try to rename nothing.
    if (std::filesystem::file_size(path, ec) > kMaxLogBytes && !ec) std::filesystem::rename(path, path + ".1", ec);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    // The replace handler substitutes invalid UTF-8 in names or parameters; the default one would
    // throw.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out.flush();
    if (!out) {
        QKLogOnce("analytics: cannot append to " + path);
        return;
    }
    ++written_;
}

nlohmann::json Analytics::dumpJson() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return {{"started", started_}, {"eventsWritten", written_}, {"eventsWaiting", waiting_.size()},
            {"recentEvents", recent_}, {"logFile", logFilePath()}};
}

void Analytics::reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    started_ = false;
    waiting_.clear();
    recent_.clear();
    written_ = 0;
}
