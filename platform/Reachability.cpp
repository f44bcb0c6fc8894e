/*
 * Works out the network status afresh at each call, so a changed setting, run mode or override
 * shows at the next one.
 */
#include "platform/Reachability.h"

#include <mutex>

#include "platform/GameSettings.h"
#include "platform/RunMode.h"

namespace {
std::mutex gReachabilityMutex;
std::optional<Reachability::Status> gOverride;
}  // namespace

Reachability::Status Reachability::currentReachabilityStatus() {
    {
        // The lock covers only the override; the block ends before the run mode and the settings
        // are asked.
        std::lock_guard<std::mutex> lock(gReachabilityMutex);
        if (gOverride) return *gOverride;
    }
    if (RunMode::isHeadless()) return Status::NotReachable;
    std::string setting = GameSettings::shared().stringForKey(GameSettings::kNetworkStatus);
    if (setting == "none") return Status::NotReachable;
    if (setting == "cellular") return Status::ReachableViaWWAN;
    // An empty or unknown setting lands here too: "Cellular" with a capital counts as Wi-Fi.
    return Status::ReachableViaWiFi;
}

const char* Reachability::statusName(Status s) {
    switch (s) {
        case Status::NotReachable: return "none";
        case Status::ReachableViaWiFi: return "wifi";
        case Status::ReachableViaWWAN: return "cellular";
    }
    return "none";
}

void Reachability::setStatusOverride(std::optional<Status> s) {
    std::lock_guard<std::mutex> lock(gReachabilityMutex);
    gOverride = s;
}
