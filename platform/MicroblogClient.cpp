/*
 * Tracks whether the player is authorized and reports each outcome by calling the delegate
 * directly, before the method returns. needsLoginScreen also refreshes the authorized state from
 * the delegate's stored data, and runLoginScreen stores data that passes the same prefix check.
 */
#include "platform/MicroblogClient.h"

#include <utility>

#include "platform/Log.h"

namespace {
constexpr const char* kUsername = "player";
constexpr const char* kAuthPrefix = "oauth_token=";
}  // namespace

MicroblogEngine::MicroblogEngine(MicroblogEngineDelegate* delegate, Secret consumerKey, Secret consumerSecret)
    : delegate_(delegate), consumerKey_(std::move(consumerKey)), consumerSecret_(std::move(consumerSecret)) {}

bool MicroblogEngine::isValidAuthData(const std::string& data) {
    // Something must follow the prefix: "oauth_token=" alone is refused,
    // "oauth_token=local-player" passes.
    return data.rfind(kAuthPrefix, 0) == 0 && data.size() > std::char_traits<char>::length(kAuthPrefix);
}

bool MicroblogEngine::needsLoginScreen() {
    if (delegate_) {
        const auto stored = delegate_->cachedAuthDataForUsername(kUsername);
        if (stored && isValidAuthData(*stored)) {
            authorized_ = true;
            return false;
        }
    }
    authorized_ = false;
    return true;
}

void MicroblogEngine::runLoginScreen() {
    if (!hasConsumer()) {
        // "incomplete" means the key is there and only the secret is empty.
        QKLog("microblog: log-in refused: the consumer key or secret setting is %s",
              consumerKey_.empty() ? "missing" : "incomplete");
        if (delegate_) delegate_->loginDidFail();
        return;
    }
    authorized_ = true;
    if (delegate_) {
        // Stored before success is reported, so a delegate can already read it back inside
        // loginDidSucceed.
        delegate_->storeCachedAuthDataForUsername(std::string(kAuthPrefix) + "local-" + kUsername, kUsername);
        delegate_->loginDidSucceed();
    }
}

void MicroblogEngine::sendUpdateWithImage(const std::string& text, const RGBAImage&) {
    ++requests_;
    QKLog("microblog: status of %zu bytes not sent: no network service in this build", text.size());
    MicroblogEngineDelegate* d = delegate_;
    if (d) d->requestDidFinish(kErrorNoService);
}
