#include "platform/StoreLookup.h"

#include <atomic>
#include <list>
#include <mutex>
#include <thread>

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/MainQueue.h"

namespace {
constexpr size_t kMaxAnswerBytes = 1 << 20;  // a lookup answer is a few kilobytes
constexpr size_t kMaxVersionLength = 64;

// The threads of the look-ups; kept for the whole process (never destroyed, so a
// look-up still running at exit meets no torn-down registry).
struct Workers {
    std::mutex mutex;
    std::list<std::thread> threads;
    std::atomic<bool> cancel{false};
};
Workers& workers() {
    static Workers* w = new Workers;
    return *w;
}

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Body {
    std::string text;
    bool tooLong = false;
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    size_t n = size * count;
    if (body->text.size() + n > kMaxAnswerBytes) {
        body->tooLong = true;
        return 0;  // stops the transfer
    }
    body->text.append(data, n);
    return n;
}

int progress(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) { return workers().cancel.load() ? 1 : 0; }

// The scheme the address may be fetched with: "https", or "http" for the loopback
// address 127.0.0.1 alone (the tests' local server; nothing outside the machine is
// ever asked in plain text). "" when the address may not be fetched at all.
std::string allowedScheme(const std::string& url) {
    std::string scheme, host;
    CURLU* u = curl_url();
    if (!u) return "";
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* s = nullptr;
        char* h = nullptr;
        if (curl_url_get(u, CURLUPART_SCHEME, &s, 0) == CURLUE_OK && s) scheme = s;
        if (curl_url_get(u, CURLUPART_HOST, &h, 0) == CURLUE_OK && h) host = h;
        curl_free(s);
        curl_free(h);
    }
    curl_url_cleanup(u);
    if (scheme == "https" && !host.empty()) return "https";
    if (scheme == "http" && host == "127.0.0.1") return "http";
    return "";
}

void runInBackground(std::function<void()> work) {
    Workers& w = workers();
    std::lock_guard<std::mutex> lock(w.mutex);
    w.threads.emplace_back(std::move(work));
}
}  // namespace

std::optional<std::string> StoreLookup::versionFromAnswer(std::string_view body) {
    nlohmann::json j = nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    auto results = j.find("results");
    if (results == j.end() || !results->is_array()) return std::nullopt;
    std::optional<std::string> version;
    for (const auto& entry : *results) {
        if (!entry.is_object()) continue;
        auto v = entry.find("version");
        if (v == entry.end() || !v->is_string()) continue;
        const std::string& s = v->get_ref<const std::string&>();
        if (s.empty() || s.size() > kMaxVersionLength) continue;
        version = s;  // the last entry with a version wins
    }
    return version;
}

bool StoreLookup::answerHasResults(std::string_view body) {
    nlohmann::json j = nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    auto results = j.find("results");
    return results != j.end() && results->is_array() && !results->empty();
}

std::optional<std::string> StoreLookup::fetch(const std::string& url, long timeoutSeconds) {
    initCurlOnce();
    std::string scheme = allowedScheme(url);
    if (scheme.empty()) {
        QKLog("store lookup: refused %s (https only)", url.c_str());
        return std::nullopt;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        QKLog("store lookup: cannot start a request");
        return std::nullopt;
    }
    Body body;
    char error[CURL_ERROR_SIZE] = {0};
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Cache-Control: no-cache");  // never a cached answer
    headers = curl_slist_append(headers, "Pragma: no-cache");
    headers = curl_slist_append(headers, "Accept: application/json");
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, scheme.c_str());
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    if (rc != CURLE_OK) {
        QKLog("store lookup: %s failed: %s", url.c_str(),
              body.tooLong ? "answer too long" : (error[0] ? error : curl_easy_strerror(rc)));
        return std::nullopt;
    }
    if (status != 200) {
        QKLog("store lookup: %s answered status %ld", url.c_str(), status);
        return std::nullopt;
    }
    return body.text;
}

void StoreLookup::fetchInBackground(const std::string& url, std::function<void(std::optional<std::string>)> completion) {
    workers().cancel.store(false);
    runInBackground([url, completion = std::move(completion)]() mutable {
        std::optional<std::string> body = fetch(url);
        // The completion moves to the main thread whole: what it holds (the launch node holds
        // itself in it) is let go of there, never by this thread as it ends.
        if (completion)
            MainQueue::async([completion = std::move(completion), body = std::move(body)] { completion(body); });
    });
}

void StoreLookup::lookUpVersionInBackground(const std::string& url,
                                            std::function<void(std::optional<std::string>)> completion) {
    fetchInBackground(url, [completion = std::move(completion)](std::optional<std::string> body) {
        std::optional<std::string> version;
        if (body) {
            version = versionFromAnswer(*body);
            if (!version) QKLog("store lookup: the answer holds no version");
        }
        if (completion) completion(version);
    });
}

void StoreLookup::waitForBackgroundLookups() {
    Workers& w = workers();
    std::list<std::thread> running;
    {
        std::lock_guard<std::mutex> lock(w.mutex);
        running.swap(w.threads);
    }
    for (auto& t : running)
        if (t.joinable()) t.join();
}

void StoreLookup::cancelBackgroundLookups() {
    workers().cancel.store(true);
    waitForBackgroundLookups();
    workers().cancel.store(false);
}
