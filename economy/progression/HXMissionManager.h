// The player's three current missions. Every mission message goes to each of them; one
// that completes is replaced in its own slot by a fresh mission of the factory, the
// delegate hears of all the completions of one message in one call, and the set is
// stored with its progress. A skip replaces a mission the same way and is counted; the
// count prices the next skip.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/progression/HXMission.h"
#include "economy/progression/HXMissionManagerDelegate.h"

class HXMissionManager : public Object {
public:
    static constexpr const char* kMissionsKey = "kHXMissionManagerMissionsUserDefaultsKey";
    static constexpr const char* kSkipsCountKey = "kHXMissionManagerSkipsCountKey";
    static constexpr size_t kMissionsCount = 3;
    static constexpr const char* kSkipSound = "achievment2.wav";

    ~HXMissionManager() override;
    // Brings back the stored missions (entries that make no mission are logged and left
    // out) and fills up to three with new ones.
    bool init();

    void postMessageWithInfo(const std::string& name, Dictionary* info);
    void postMessageWithInfoAndDelay(const std::string& name, Dictionary* info, float delay);
    bool synchronize();
    Ptr<Array> currentMissions() const;
    // Replaces a current mission (another object is ignored), counts the skip, stores.
    void skipMission(Object* mission);
    unsigned skipsCount() const;
    void increaseSkipsCount();
    // The price of the next skip in bucks: 1000 + 500 a skip counted, 7000 from 12 on.
    static unsigned skipPriceForSkipsCount(unsigned skips);

    HXMissionManagerDelegate* delegate() const { return delegate_; }
    void setDelegate(HXMissionManagerDelegate* d) { delegate_ = d; }

    nlohmann::json dumpJson() const;
    std::string className() const override { return "HXMissionManager"; }

private:
    void postDelayedMessage(std::string name, Ptr<Dictionary> info) { postMessageWithInfo(name, info.get()); }
    // Gives a fresh mission to every empty slot (a list with no mission leaves them empty).
    void fillEmptySlots();

    std::vector<Ptr<HXMission>> currentMissions_;  // an empty slot holds null
    HXMissionManagerDelegate* delegate_ = nullptr;  // not owned: the player state
};
