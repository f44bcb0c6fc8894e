/*
 * Keeps the result of the last connect request and appends completed actions to a text file.
 * Connecting is decided from the settings and reachability alone, then announced by a success or
 * failure notification. Actions are written in either state, with that state noted on their line.
 */
#include "platform/OfferWallClient.h"

#include <cstdio>

#include "platform/Calendar.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/Reachability.h"
#include "platform/UserDefaults.h"

OfferWallClient& OfferWallClient::shared() {
    static OfferWallClient client;
    return client;
}

void OfferWallClient::requestConnectWithApplicationIDSecretKey(const std::string& applicationID,
                                                               const Secret& secretKey) {
    // Stays empty when nothing is wrong. Settings are checked first, so a missing key is the
    // reason given even with no network.
    std::string why;
    if (applicationID.empty() || secretKey.empty()) why = "no application id or secret key in the settings";
    else if (!Reachability::isReachable()) why = "no network";
    // Set before posting, because handlers run inside the post and may read the new state.
    connected_ = why.empty();
    applicationID_ = applicationID;
    lastFailure_ = why;
    if (connected_) {
        NotificationCenter::defaultCenter().postNotificationName(kConnectSucceededNotification);
        return;
    }
    Ptr<Dictionary> info = Dictionary::create();
    info->setObjectForKey(Value(why), "reason");
    NotificationCenter::defaultCenter().postNotificationName(kConnectFailedNotification, {}, info);
}

std::string OfferWallClient::actionsFilePath() const { return UserDefaults::dataDirectory() + "/" + kActionsFile; }

bool OfferWallClient::actionComplete(const std::string& actionID) {
    const std::string path = actionsFilePath();
    // Append mode creates a missing file and keeps earlier lines.
    std::FILE* f = std::fopen(path.c_str(), "a");
    if (!f) {
        QKLog("offer wall: cannot write %s", path.c_str());
        return false;
    }
    const std::string line = Calendar::localDateString(Calendar::now()) + " " + actionID + " " +
                             (connected_ ? "connected" : "not connected") + "\n";
    const bool ok = std::fputs(line.c_str(), f) >= 0;
    // Buffered text may fail to reach the disk only at closing, so an action counts when both
    // steps succeed.
    const bool closed = std::fclose(f) == 0;
    if (ok && closed) ++actionsRecorded_;
    return ok && closed;
}

// The actions file is left alone, so the count restarts at 0 while its lines remain.
void OfferWallClient::reset() {
    connected_ = false;
    applicationID_.clear();
    lastFailure_.clear();
    actionsRecorded_ = 0;
}

nlohmann::json OfferWallClient::dumpJson() const {
    return {{"connected", connected_},
            {"applicationID", applicationID_},
            {"lastFailure", lastFailure_},
            {"actionsRecorded", actionsRecorded_},
            {"actionsFile", actionsFilePath()}};
}
