// The offer-wall service's client: it connects with the application id and secret key,
// posts whether that worked, and records completed actions. There is no offer-wall
// service here: a connection needs the network and both settings, and completed actions
// are appended to "OfferWallActions.txt" in the data folder (one line each: the time,
// the action id, and whether the client was connected), the client's outbox. The secret
// is never written anywhere.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/Secret.h"

class OfferWallClient {
public:
    static constexpr const char* kConnectSucceededNotification = "OfferWallConnectSucceeded";
    static constexpr const char* kConnectFailedNotification = "OfferWallConnectFailed";
    static constexpr const char* kActionsFile = "OfferWallActions.txt";

    static OfferWallClient& shared();

    // Posts kConnectSucceededNotification or kConnectFailedNotification (with the reason
    // under "reason" in the user info).
    void requestConnectWithApplicationIDSecretKey(const std::string& applicationID, const Secret& secretKey);
    // Records a completed action; answers false when it could not be written.
    bool actionComplete(const std::string& actionID);

    bool isConnected() const { return connected_; }
    std::string actionsFilePath() const;
    // For tests: forgets the connection and what was recorded in this run.
    void reset();
    nlohmann::json dumpJson() const;

private:
    bool connected_ = false;
    std::string applicationID_;
    std::string lastFailure_;
    unsigned long actionsRecorded_ = 0;
};
