/*
 * Keeps the blitz numbers in two places: points, multiplier and weapon tuning live in the object,
 * while money, hearts and the next recovery time are read from and written to the user defaults on
 * each use, so they outlast it. Losing a heart from a full set starts the recovery clock;
 * refreshHeartsStatistics later pays out what has come due and moves the clock on. The weapon
 * getters look their values up in the table that init loads.
 */
#include "economy/progression/HXBlitzStatistics.h"

#include <algorithm>
#include <cmath>

#include "core/HXGlobalStatistic.h"
#include "economy/HXCurrencyCounter.h"
#include "engine/QKFileUtils.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"

namespace {
// Stored dates count seconds from 2001, callers and the clock from 1970; this is added on reading
// and taken off on writing.
constexpr double kSeconds1970To2001 = 978307200;
}  // namespace

bool HXBlitzStatistics::init() {
    pointsMultiplier_ = 1;
    const std::string path = QKBundle::pathForResource(std::string(kWeaponFile) + ".plist");
    const Value table = path.empty() ? Value() : plist::readFile(path);
    // A missing table becomes an empty dictionary, so lookups give 0 and init still succeeds.
    weaponInfo_ = table.isDictionary() ? Ptr<Dictionary>(table.dictionary()) : Dictionary::create();
    if (!table.isDictionary()) QKLogLine(std::string("blitz: ") + kWeaponFile + ".plist is missing or no dictionary; no weapon earns blitz points");
    return true;
}

float HXBlitzStatistics::weaponValue(const std::string& weaponID, const char* key) const {
    Dictionary* weapon = weaponInfo_ ? weaponInfo_->dictionaryForKey(weaponID) : nullptr;
    return weapon ? weapon->floatValueForKeyDefaultValue(key, 0) : 0;
}

void HXBlitzStatistics::addMoney(int amount) {
    const long long now = static_cast<long long>(money()) + amount;
    if (moneyLabel_) {
        if (HXCurrencyCounter* counter = HXGlobalStatistic::sharedStatistic()->currencyCounter())
            counter->stopCurrencyAnimation(kMoneyCurrency);
        moneyLabel_->setAmount(static_cast<int>(now));
    }
    UserDefaults::standardUserDefaults()->setIntegerForKey(now, kMoneyKey);
    UserDefaults::standardUserDefaults()->synchronize();
}

unsigned HXBlitzStatistics::money() const {
    return static_cast<unsigned>(UserDefaults::standardUserDefaults()->unsignedIntegerForKeyDefaultValue(kMoneyKey, 0));
}

void HXBlitzStatistics::increaceMultiplier() {
    pointsMultiplier_ += 1;
    QKLog("blitz: multiplier %.1f", pointsMultiplier_);
}

void HXBlitzStatistics::addCurrentLevelPointsForLastControllerChangeTime(float points, float t) {
    // Each bound belongs to the lower step: t of exactly 10 gives 0.5. With multiplier 2, 10
    // points at 25 s add 2 * 10 * 0.25 = 5.
    const float f = t < 10 ? 1.0f : t < 20 ? 0.5f : t < 30 ? 0.25f : 0.1f;
    currentLevelPoints_ += pointsMultiplier_ * points * f;
}

unsigned HXBlitzStatistics::heartsCount() const {
    return static_cast<unsigned>(
        UserDefaults::standardUserDefaults()->unsignedIntegerForKeyDefaultValue(kHeartsKey, 0));
}

void HXBlitzStatistics::increaseHeartsCountByValue(int value) {
    // The signed sum lets a negative value stop at 0 instead of wrapping round.
    const long long n = std::clamp<long long>(static_cast<long long>(heartsCount()) + value, 0, kMaxHearts);
    UserDefaults::standardUserDefaults()->setIntegerForKey(n, kHeartsKey);
    UserDefaults::standardUserDefaults()->synchronize();
}

void HXBlitzStatistics::decreaseHeartsCount() {
    // Tested before the heart is taken, as only the step down from full starts the clock; a later
    // loss must not push back a recovery already under way.
    if (heartsCount() == kMaxHearts) saveNextHeartRecoveryTime(Clock::shared().wallTime() + kHeartRecoverySeconds);
    increaseHeartsCountByValue(-1);
}

void HXBlitzStatistics::refreshHeartsStatistics() {
    double next = 0;
    if (!nextHeartRecoveryTime(next)) return;  // no refill clock was ever started: nothing comes back
    const double e = secondsToNextHeartRecovery();
    // With full hearts the stored time is left as it is; the next loss from full sets it afresh.
    if (e < 0 || heartsCount() > kMaxHearts - 1) return;
    // The stored time itself counts as one heart, hence the + 1: 65 s past it, floor(65 / 30) + 1
    // = 3 hearts are due, and the clock moves on 90 s, to 25 s from now.
    const double n = std::floor(e / kHeartRecoverySeconds) + 1;
    increaseHeartsCountByValue(static_cast<int>(n));
    saveNextHeartRecoveryTime(next + n * kHeartRecoverySeconds);
}

bool HXBlitzStatistics::nextHeartRecoveryTime(double& seconds) const {
    const Value stored = UserDefaults::standardUserDefaults()->objectForKey(kNextHeartRecoveryTimeKey);
    if (!stored.isDate()) return false;
    seconds = stored.dateValue() + kSeconds1970To2001;
    return true;
}

void HXBlitzStatistics::saveNextHeartRecoveryTime(double secondsSince1970) {
    UserDefaults::standardUserDefaults()->setObjectForKey(Value::date(secondsSince1970 - kSeconds1970To2001),
                                                          kNextHeartRecoveryTimeKey);
    UserDefaults::standardUserDefaults()->synchronize();
}

double HXBlitzStatistics::secondsToNextHeartRecovery() const {
    double next = 0;
    if (!nextHeartRecoveryTime(next)) return 0;
    return Clock::shared().wallTime() - next;
}

nlohmann::json HXBlitzStatistics::dumpJson() const {
    nlohmann::json j;
    j["money"] = money();
    j["hearts"] = heartsCount();
    j["currentLevelPoints"] = currentLevelPoints_;
    j["pointsMultiplier"] = pointsMultiplier_;
    double next = 0;
    j["nextHeartRecoveryTime"] = nextHeartRecoveryTime(next) ? nlohmann::json(next) : nlohmann::json();
    j["weapons"] = weaponInfo_ ? weaponInfo_->count() : 0;
    return j;
}
