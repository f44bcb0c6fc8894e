#include "damage/HXBloodSwitcher.h"

#include "core/HXGlobalStatistic.h"
#include "economy/progression/HXProgressionHooks.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"

namespace {
constexpr const char* kNames[] = {"Blood", "Green", "Hippy", "Black", "Mechanic"};
}

HXBloodSwitcher* HXBloodSwitcher::sharedBloodSwitcher() {
    static Ptr<HXBloodSwitcher> shared = make<HXBloodSwitcher>();
    return shared.get();
}

std::optional<tBloodType> HXBloodSwitcher::bloodTypeForName(const std::string& name) {
    for (int t = 0; t < 5; ++t)
        if (name == kNames[t]) return static_cast<tBloodType>(t);
    return std::nullopt;
}

std::string HXBloodSwitcher::nameForBloodType(tBloodType type) {
    return type >= 0 && type < 5 ? kNames[type] : "";
}

void HXBloodSwitcher::applyBloodWithKey(const std::string& name) {
    const std::optional<tBloodType> type = bloodTypeForName(name);
    if (!type) {
        QKLog("blood: no blood type is named \"%s\"; the blood stays as it is", name.c_str());
        return;
    }
    HXPowerUp* running = HXGlobalStatistic::sharedStatistic()->powerUpManager().currentPowerUp();
    if (running && running->type() == 5) {
        NotificationCenter::defaultCenter().postNotificationName(kHXBloodSwitcherChangeBloodType, Value(name));
        return;
    }
    applyBlood(*type);
}
