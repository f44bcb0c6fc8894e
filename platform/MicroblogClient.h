// The microblog's client with OAuth log-in, as the game uses it: an engine made with the
// consumer key and secret (settings, never logged), which asks its delegate for stored
// access data before it wants a log-in and hands it new access data to store after one,
// and posts a status with a picture. This build has no network service behind it: the
// log-in screen succeeds at once (made-up access data for the user "player") and every
// post fails with kErrorNoService, reported on the main thread.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/Image.h"
#include "platform/Secret.h"

class MicroblogEngineDelegate {
public:
    virtual ~MicroblogEngineDelegate() = default;
    virtual void storeCachedAuthDataForUsername(const std::string& data, const std::string& username) = 0;
    virtual std::optional<std::string> cachedAuthDataForUsername(const std::string& username) = 0;
    virtual void loginDidSucceed() {}
    virtual void loginDidFail() {}
    virtual void requestDidFinish(int error) {}
};

class MicroblogEngine {
public:
    static constexpr int kErrorNoService = -1009;

    // The delegate is not owned and must outlive the engine.
    MicroblogEngine(MicroblogEngineDelegate* delegate, Secret consumerKey, Secret consumerSecret);

    // Whether the platform has its own tweet sheet (this one has none: the game composes).
    static bool systemTweetSheetExists() { return false; }

    bool hasConsumer() const { return !consumerKey_.empty() && !consumerSecret_.empty(); }
    // Whether a log-in screen is needed: none while the delegate holds valid access data.
    bool needsLoginScreen();
    // What the log-in screen does when the player confirms: stores access data through the
    // delegate and reports success, or a failure without a consumer.
    void runLoginScreen();
    bool isAuthorized() const { return authorized_; }

    // Posts a status with a picture: fails (kErrorNoService) through requestDidFinish.
    void sendUpdateWithImage(const std::string& text, const RGBAImage& image);
    unsigned requestsMade() const { return requests_; }

private:
    static bool isValidAuthData(const std::string& data);

    MicroblogEngineDelegate* delegate_;
    Secret consumerKey_;
    Secret consumerSecret_;
    bool authorized_ = false;
    unsigned requests_ = 0;
};
