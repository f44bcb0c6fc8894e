#include "economy/DailyBonusManager.h"

#include <cmath>

#include "platform/Calendar.h"
#include "platform/UserDefaults.h"

namespace {
Ptr<DailyBonusManager> gManager;
constexpr const char* kLastDayKey = "dailyBonusLastDay";
constexpr const char* kStreakKey = "dailyBonusStreak";
constexpr int kMaxStreak = 5;

long dayNumber(double secondsSince1970) { return static_cast<long>(std::floor(secondsSince1970 / 86400.0)); }
}  // namespace

DailyBonusManager* DailyBonusManager::sharedManager() {
    if (!gManager) gManager = make<DailyBonusManager>();
    return gManager.get();
}

void DailyBonusManager::purgeSharedManager() { gManager = nullptr; }

int DailyBonusManager::checkBonusType() {
    UserDefaults* ud = UserDefaults::standardUserDefaults();
    const long today = dayNumber(Calendar::now());
    const Value last = ud->objectForKey(kLastDayKey);
    const long lastDay = last.isNull() ? today - 1 : static_cast<long>(last.asInt());
    if (lastDay >= today) {
        bonusType_ = 0;  // already given today
        return 0;
    }
    long streak = ud->integerForKey(kStreakKey);
    streak = (today - lastDay == 1) ? std::min<long>(streak + 1, kMaxStreak) : 1;
    bonusType_ = static_cast<int>(streak);
    return bonusType_;
}

void DailyBonusManager::showBonus() {
    if (bonusType_ == 0 || shown_) return;
    shown_ = true;
    UserDefaults* ud = UserDefaults::standardUserDefaults();
    ud->setIntegerForKey(dayNumber(Calendar::now()), kLastDayKey);
    ud->setIntegerForKey(bonusType_, kStreakKey);
}
