/*
 * Translates between blood types, names and colours through two tables, and keeps the current type
 * in one shared object. A switch by name is first checked against the table, then either announced
 * or applied, depending on the running power-up.
 */
#include "damage/HXBloodSwitcher.h"

#include "core/HXGlobalStatistic.h"
#include "economy/progression/HXProgressionHooks.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"

#include <algorithm>

namespace {
// Both tables are indexed by the tBloodType value, so their order and length must follow the enum
// and the bound of 5 used below.
constexpr const char* kNames[] = {"Blood", "Green", "Hippy", "Black", "Mechanic"};
// Red, a bright green, a flower-power pink, black, and a mechanic's amber oil.
constexpr qkColor3B kColors[] = {{212, 42, 42}, {64, 178, 46}, {226, 84, 214}, {48, 44, 50}, {168, 124, 40}};
}  // namespace

qkColor3B HXBloodSwitcher::colorForBloodType(tBloodType type) {
    // A value outside the enum gets the red colour.
    return type >= 0 && type < 5 ? kColors[type] : kColors[kBloodTypeRed];
}

qkColor4F HXBloodSwitcher::recolored(qkColor4F red) const {
    const qkColor3B from = kColors[kBloodTypeRed], to = currentBloodColor();
    // The divisor is the red type's channel (212, 42 or 42), so it is not zero. For green blood a
    // red channel of 0.5 becomes 0.5 x 64 / 212 = 0.15, while a green channel of 0.5 would reach
    // 2.12 and is cut to 1.
    auto channel = [](float c, uint8_t f, uint8_t t) { return std::clamp(c * static_cast<float>(t) / f, 0.0f, 1.0f); };
    return qkColor4F{channel(red.r, from.r, to.r), channel(red.g, from.g, to.g), channel(red.b, from.b, to.b), red.a};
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
    // The name is checked before the power-up, so only known names are announced.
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
