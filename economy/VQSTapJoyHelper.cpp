/*
 * Starts the connection to the offer wall and reports the first knock-out to it as a completed
 * action. The one shared instance subscribes to the connection results when it is made, so it has
 * to exist before start is called; reaching start through the accessor ensures that. Those results
 * are only logged.
 */
#include "economy/VQSTapJoyHelper.h"

#include <mutex>

#include "core/HXStaticLog.h"
#include "platform/GameSettings.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/OfferWallClient.h"

HX_STATIC_LOG("offer wall: enabled");
HX_STATIC_LOG("offer wall: the report of the first knock-out is enabled");

VQSTapJoyHelper* VQSTapJoyHelper::sharedVQSTapJoyHelper() {
    // Kept until the process ends, past the notification centre's own end.
    static std::mutex lock;
    static Ptr<VQSTapJoyHelper>* helper = nullptr;
    // Held during the test and the creation, so threads arriving together get the same helper.
    std::lock_guard<std::mutex> hold(lock);
    if (!helper) helper = new Ptr<VQSTapJoyHelper>(make<VQSTapJoyHelper>());
    return helper->get();
}

VQSTapJoyHelper::VQSTapJoyHelper() {
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.addObserver(this, OfferWallClient::kConnectSucceededNotification, [this](Notification* n) { tapJoySuccess(n); });
    center.addObserver(this, OfferWallClient::kConnectFailedNotification, [this](Notification* n) { tapJoyFailed(n); });
}

// The handlers capture a bare this, so they must be gone before the object is.
VQSTapJoyHelper::~VQSTapJoyHelper() { NotificationCenter::defaultCenter().removeObserver(this); }

void VQSTapJoyHelper::start() {
    const GameSettings& settings = GameSettings::shared();
    OfferWallClient::shared().requestConnectWithApplicationIDSecretKey(settings.offerWallApplicationID(),
                                                                       settings.offerWallSecretKey());
}

void VQSTapJoyHelper::grumboKnockedOut(long value) {
    // Only a value of exactly 1 is reported; later counts and zero are ignored.
    if (value != 1) return;
    const std::string action = GameSettings::shared().offerWallFirstKnockOutActionID();
    if (action.empty()) {
        QKLog("offer wall: no first-knock-out action id in the settings; the first knock-out is not reported");
        return;
    }
    if (OfferWallClient::shared().actionComplete(action)) {
        // Set only when the client accepts the action, so a refused report leaves the flag as it
        // was.
        knockOutReported_ = true;
        QKLog("offer wall: the first knock-out is reported as action %s", action.c_str());
    }
}

void VQSTapJoyHelper::tapJoySuccess(Notification*) { QKLog("offer wall: connected"); }

void VQSTapJoyHelper::tapJoyFailed(Notification* n) {
    // Both the notification and its info may be null; the log then says that no reason was given.
    Dictionary* info = n ? n->userInfo() : nullptr;
    QKLog("offer wall: the connection failed (%s)",
          info ? info->stringValueForKeyDefaultValue("reason", "").c_str() : "no reason given");
}
