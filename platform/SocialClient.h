// The social network's client, as the game uses it: a session opened with publish
// permissions, and a graph request that posts a photo with a message. This build has no
// network service behind it: opening the session succeeds (the player counts as logged
// in) and every request fails with kErrorNoService, reported on the main thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Image.h"

class SocialClient {
public:
    static constexpr int kErrorNoService = -1009;

    static SocialClient& shared();

    // Opens the active session; the completion (may be empty) gets 0. The permissions are
    // kept for the tester (permissions()).
    void openActiveSessionWithPublishPermissions(const std::vector<std::string>& permissions,
                                                 const std::string& defaultAudience, bool allowLoginUI,
                                                 std::function<void(int error)> completion);
    bool isSessionOpen() const { return open_; }
    const std::vector<std::string>& permissions() const { return permissions_; }
    const std::string& defaultAudience() const { return audience_; }
    void closeSession();
    // The address with which a log-in returns to the game (handed over by the delegate).
    bool handleOpenURL(const std::string& url);

    // "/me/photos" with "POST", a picture and a message: fails (kErrorNoService).
    void startGraphRequest(const std::string& path, const std::string& method, const RGBAImage& source,
                           const std::string& message, std::function<void(int error)> completion);
    unsigned requestsMade() const { return requests_; }

private:
    bool open_ = false;
    std::vector<std::string> permissions_;
    std::string audience_;
    unsigned requests_ = 0;
};
