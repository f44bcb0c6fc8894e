/*
 * Stands in for the network client by keeping only the session's state and a count of requests.
 * Completions go through the main queue, so none runs before the call that was given it returns.
 */
#include "platform/SocialClient.h"

#include "platform/Log.h"
#include "platform/MainQueue.h"

SocialClient& SocialClient::shared() {
    static SocialClient client;
    return client;
}

void SocialClient::openActiveSessionWithPublishPermissions(const std::vector<std::string>& permissions,
                                                           const std::string& defaultAudience, bool,
                                                           std::function<void(int)> completion) {
    open_ = true;
    permissions_ = permissions;
    audience_ = defaultAudience;
    QKLog("social network: session open (%zu publish permissions)", permissions.size());
    if (completion) MainQueue::async([completion = std::move(completion)] { completion(0); });
}

// The audience and the request count outlive the session; only the permissions go with it.
void SocialClient::closeSession() {
    open_ = false;
    permissions_.clear();
}

// The address is not looked at: the answer is only whether a session is open.
bool SocialClient::handleOpenURL(const std::string&) { return open_; }

void SocialClient::startGraphRequest(const std::string& path, const std::string& method, const RGBAImage&,
                                     const std::string&, std::function<void(int)> completion) {
    ++requests_;
    QKLog("social network: %s %s not sent: no network service in this build", method.c_str(), path.c_str());
    if (completion) MainQueue::async([completion = std::move(completion)] { completion(kErrorNoService); });
}
