// The network status check. The status is a setting ("NetworkStatus" in the game's
// settings file: "wifi", "cellular" or "none"; Wi-Fi when absent); a headless run is
// never reachable, so no scripted run reaches the network.
#pragma once

#include <optional>

class Reachability {
public:
    enum class Status { NotReachable = 0, ReachableViaWiFi = 1, ReachableViaWWAN = 2 };

    static Status currentReachabilityStatus();
    static bool isReachable() { return currentReachabilityStatus() != Status::NotReachable; }
    static const char* statusName(Status s);

    // Overrides the setting and the run mode (tests); nullopt restores them.
    static void setStatusOverride(std::optional<Status> s);
};
