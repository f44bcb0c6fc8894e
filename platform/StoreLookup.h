// The store's application lookup: asks the store for the version it offers of an
// application, over HTTPS with libcurl (certificates checked), on a background thread,
// and hands the answer back to the main thread through MainQueue. The answer is JSON;
// its "results" must be a list, and the version is the "version" string of its entries
// (the last one that has one). Anything else (no network, an error status, a broken or
// oddly typed answer, a time-out) gives no version and one log line.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace StoreLookup {
inline constexpr long kTimeoutSeconds = 10;

// Reads the version out of a lookup answer.
std::optional<std::string> versionFromAnswer(std::string_view body);
// Whether "results" of the answer is a list that is not empty (the other edition's check).
bool answerHasResults(std::string_view body);

// The answer's body, fetched on the calling thread (blocking up to the time-out);
// nullopt on any failure. Only https addresses are fetched, except plain http to the
// loopback address 127.0.0.1, which the tests' local server uses.
std::optional<std::string> fetch(const std::string& url, long timeoutSeconds = kTimeoutSeconds);

// Looks the version up on a background thread; completion runs on the main thread
// (the next MainQueue drain) with the version, or nullopt.
void lookUpVersionInBackground(const std::string& url, std::function<void(std::optional<std::string>)> completion);
// Looks the answer up on a background thread; completion runs on the main thread with
// the body, or nullopt (the other edition's check reads answerHasResults from it).
void fetchInBackground(const std::string& url, std::function<void(std::optional<std::string>)> completion);

// Waits for the background look-ups still running (tests).
void waitForBackgroundLookups();
// Stops the look-ups still running and waits for them (the end of the program); their
// completions get no answer.
void cancelBackgroundLookups();
}  // namespace StoreLookup
