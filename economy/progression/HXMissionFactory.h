// Every mission that can be given: those of "Missions.plist" (categories only group the
// file) and two families made from the game's catalogues, a knock-out mission per costume
// and one per background. It draws the next key, the beginner missions first, later any
// key not among the recently given ones, and builds its mission.
#pragma once

#include <string>
#include <vector>

#include "economy/progression/HXMission.h"
#include "platform/Value.h"

class HXMissionFactory : public Object {
public:
    static constexpr const char* kMissionsFile = "Missions.plist";
    static constexpr const char* kBeginnerMissionsKey = "beginner_missions";
    static constexpr const char* kMissionHistoryKey = "mission_history";
    static constexpr const char* kSuitPrefix = "<BrumvelSuit>";
    static constexpr const char* kFonPrefix = "<BrumvelFon>";

    static HXMissionFactory* sharedMissionFactory();
    // Forgets the instance (tests, another resource folder).
    static void purgeSharedMissionFactory();
    static Ptr<HXMission> createNewMissionShared() { return sharedMissionFactory()->createNewMission(); }

    bool init();
    // The mission of a freshly drawn key; null only when no key makes a mission.
    Ptr<HXMission> createNewMission();
    std::string createNewMissionKey();
    // The mission of a key of the list (its "TargetCount" dictionary settled); null for a
    // key that names no mission.
    Ptr<HXMission> createNewMissionForKey(const std::string& key);
    Ptr<Dictionary> brumvelSuitMissions() const;
    Ptr<Dictionary> brumvelFonMissions() const;
    static const std::vector<std::string>& beginnerMissions();

    Dictionary* missionsList() const { return missionsList_.get(); }
    // How many recent keys are kept from being given again.
    size_t historyLength() const { return historyLength_; }

    std::string className() const override { return "HXMissionFactory"; }

private:
    Ptr<Dictionary> missionsList_;
    size_t historyLength_ = 0;
};
