#include "economy/VQSTapJoyHelper.h"

#include <mutex>

#include "platform/Analytics.h"
#include "platform/GameSettings.h"
#include "platform/Log.h"

VQSTapJoyHelper* VQSTapJoyHelper::sharedVQSTapJoyHelper() {
    static std::once_flag once;
    static Ptr<VQSTapJoyHelper> helper;
    std::call_once(once, [] { helper = make<VQSTapJoyHelper>(); });
    return helper.get();
}

void VQSTapJoyHelper::start() {
    if (started_) return;
    const std::string appID = GameSettings::shared().offerWallApplicationID();
    const Secret secret = GameSettings::shared().offerWallSecretKey();
    if (appID.empty() || secret.empty()) {
        QKLog("offer wall: not configured (application id %s, secret key %s)", appID.empty() ? "missing" : "set",
              secret.presence());
        return;
    }
    started_ = true;
    QKLog("offer wall: connected as %s", appID.c_str());
}

void VQSTapJoyHelper::grumboKnockedOut(long value) {
    if (value != 1 || knockOutReported_) return;
    knockOutReported_ = true;
    Analytics::shared().logEvent("OfferWallActionCompleted");
}
