#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "platform/Object.h"
#include "platform/StoreLookup.h"
#include "platform/VersionCompare.h"

namespace {

// A one-answer-per-connection HTTP server on 127.0.0.1 (an ephemeral port), serving
// the same response to every request until it is destroyed.
class LocalServer {
public:
    explicit LocalServer(std::string response) : response_(std::move(response)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        int yes = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd_, 8) != 0) return;
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~LocalServer() {
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        if (thread_.joinable()) thread_.join();
    }
    int port() const { return port_; }
    std::string url(const std::string& scheme = "http") const {
        return scheme + "://127.0.0.1:" + std::to_string(port_) + "/lookup?id=100000001";
    }
    std::string lastRequest() {
        std::lock_guard<std::mutex> lock(mutex_);
        return request_;
    }

private:
    void serve() {
        for (;;) {
            int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            std::string head;
            char buf[1024];
            while (head.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                head.append(buf, static_cast<size_t>(n));
                if (head[0] == 0x16) break;  // a TLS handshake, not a request
            }
            {
                std::lock_guard<std::mutex> lock(mutex_);
                request_ = head;
            }
            // A TLS client gets the plain answer all the same, and fails on it.
            ::send(c, response_.data(), response_.size(), MSG_NOSIGNAL);
            ::close(c);
        }
    }

    std::string response_;
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::string request_;
};

std::string httpAnswer(int status, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) + (status == 200 ? " OK" : " Error") +
           "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// The version a background look-up hands back to the main thread.
std::optional<std::string> lookUp(const std::string& url, bool* answered) {
    MainQueue::setMainThread();
    std::optional<std::string> got;
    *answered = false;
    StoreLookup::lookUpVersionInBackground(url, [&](std::optional<std::string> v) {
        EXPECT_TRUE(MainQueue::isMainThread());
        got = std::move(v);
        *answered = true;
    });
    StoreLookup::waitForBackgroundLookups();
    EXPECT_FALSE(*answered) << "the answer must wait for the main queue";
    MainQueue::drain();
    return got;
}

TEST(StoreLookup, ANewerStoreVersionComesBackToTheMainThread) {
    LocalServer server(httpAnswer(200, R"({"resultCount": 1, "results": [{"trackId": 1, "version": "1.10"}]})"));
    ASSERT_NE(server.port(), 0);
    bool answered = false;
    std::optional<std::string> v = lookUp(server.url(), &answered);
    ASSERT_TRUE(answered);
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(*v, "1.10");
    EXPECT_TRUE(isVersionNewer(*v, "1.9"));
    EXPECT_NE(server.lastRequest().find("GET /lookup?id=100000001 "), std::string::npos);
    EXPECT_NE(server.lastRequest().find("Cache-Control: no-cache"), std::string::npos) << server.lastRequest();
}

// The launch node holds itself in its look-up's completion. Whatever the completion holds is let
// go of on the main thread, also when the main thread answers before the look-up's thread has
// ended: an object destroyed on that thread would tear down game state under the main thread.
TEST(StoreLookup, WhatTheCompletionHoldsIsLetGoOfOnTheMainThread) {
    MainQueue::setMainThread();
    MainQueue::drain();
    struct Held : Object {
        explicit Held(std::shared_ptr<std::promise<std::thread::id>> gone) : gone_(std::move(gone)) {}
        ~Held() override { gone_->set_value(std::this_thread::get_id()); }
        std::shared_ptr<std::promise<std::thread::id>> gone_;
    };
    // Any copy of the completion the look-up's thread still has keeps that thread, as it lets go of
    // the copy, until the main thread has answered and let go of its own.
    struct Gate {
        std::shared_future<void> answered;
        ~Gate() {
            if (answered.valid() && !MainQueue::isMainThread()) answered.wait_for(std::chrono::seconds(20));
        }
    };
    auto gone = std::make_shared<std::promise<std::thread::id>>();
    std::future<std::thread::id> releasedOn = gone->get_future();
    std::promise<void> answeredPromise;
    bool answered = false;
    {
        Ptr<Held> held = make<Held>(gone);
        Gate gate{answeredPromise.get_future().share()};
        // The gate is let go of before the object (captures go in reverse order).
        StoreLookup::lookUpVersionInBackground("not a url", [held, gate, &answered](std::optional<std::string> v) {
            EXPECT_FALSE(v.has_value());
            answered = true;
        });
    }
    for (int i = 0; i < 20000 && !answered; ++i) {
        MainQueue::drain();
        if (!answered) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(answered);
    answeredPromise.set_value();
    StoreLookup::waitForBackgroundLookups();
    ASSERT_EQ(releasedOn.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_EQ(releasedOn.get(), std::this_thread::get_id());
}

TEST(StoreLookup, FailedRequestsGiveNoVersion) {
    LocalServer failing(httpAnswer(500, R"({"results": [{"version": "9.9"}]})"));
    LocalServer plain(httpAnswer(200, R"({"results": [{"version": "9.9"}]})"));
    bool answered = false;
    LogCapture log;
    EXPECT_FALSE(lookUp(failing.url(), &answered).has_value());
    EXPECT_TRUE(answered);
    EXPECT_TRUE(log.contains("status 500"));
    // HTTPS to a server that does not speak it fails; it never falls back to plain text.
    EXPECT_FALSE(StoreLookup::fetch(plain.url("https")).has_value());
}

TEST(StoreLookup, OnlyHttpsLeavesTheMachine) {
    LocalServer server(httpAnswer(200, R"({"results": [{"version": "9.9"}]})"));
    const std::string port = std::to_string(server.port());
    // Plain text is for the loopback address alone, and no other scheme is fetched.
    const std::vector<std::string> refused = {"http://example.com/lookup", "http://localhost:" + port + "/lookup",
                                              "ftp://127.0.0.1:" + port + "/", "file:///etc/passwd",
                                              "gopher://127.0.0.1/", "not a url"};
    for (const std::string& url : refused) {
        LogCapture log;
        EXPECT_FALSE(StoreLookup::fetch(url).has_value()) << url;
        EXPECT_TRUE(log.contains("refused")) << url << ": " << log.text();
    }
    EXPECT_TRUE(StoreLookup::fetch(server.url()).has_value());
}

TEST(StoreLookup, TheAnswerIsTypeChecked) {
    struct Case {
        const char* body;
        std::optional<std::string> want;
    };
    const Case cases[] = {
        {R"({"results": [{"version": "2.1"}]})", "2.1"},
        {R"({"results": [{"version": "2.1"}, {"name": "x"}, {"version": "2.2"}]})", "2.2"},  // the last one wins
        {R"({"results": [{"version": "2.1"}, {"version": 3}]})", "2.1"},                     // a number is no version
        {R"({"results": [{"version": ""}]})", std::nullopt},
        {R"({"results": []})", std::nullopt},
        {R"({"results": {"version": "2.1"}})", std::nullopt},  // not a list
        {R"({"results": ["2.1", null, 7]})", std::nullopt},
        {R"({"version": "2.1"})", std::nullopt},
        {R"([{"version": "2.1"}])", std::nullopt},
        {R"({"results": [{"version": "2.1"})", std::nullopt},  // cut short
        {"<html>busy</html>", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(StoreLookup::versionFromAnswer(c.body), c.want) << c.body;
    EXPECT_TRUE(StoreLookup::answerHasResults(R"({"results": [{}]})"));
    EXPECT_FALSE(StoreLookup::answerHasResults(R"({"results": []})"));
    EXPECT_FALSE(StoreLookup::answerHasResults(R"({"results": "x"})"));
}

}  // namespace
