// The numbers of blitz, the timed scoring mode: per-weapon tuning ("BlitzWeapon.plist":
// weapon id → "Points", "Cooldown", "ChangeLimit"), the points of the level with a growing
// multiplier and less for staying long on one weapon, the blitz money ("BlitzMoney") and
// the hearts ("blitzHeartsKey", 0 to 5), of which one comes back every 30 s.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "economy/progression/HXBlitzMoneyLabel.h"
#include "platform/Value.h"

class HXBlitzStatistics : public Object {
public:
    static constexpr const char* kWeaponFile = "BlitzWeapon";  // of type "plist"
    static constexpr const char* kMoneyKey = "BlitzMoney";
    static constexpr const char* kHeartsKey = "blitzHeartsKey";
    static constexpr const char* kNextHeartRecoveryTimeKey = "kNextHeartRecoveryTime";
    static constexpr const char* kMoneyCurrency = "CurrencyBlitzMoney";
    static constexpr unsigned kMaxHearts = 5;
    static constexpr double kHeartRecoverySeconds = 30;

    bool init();
    float pointsForWeaponID(const std::string& weaponID) const { return weaponValue(weaponID, "Points"); }
    float cooldownForWeaponID(const std::string& weaponID) const { return weaponValue(weaponID, "Cooldown"); }
    float optimalChangePointsForWeaponID(const std::string& weaponID) const { return weaponValue(weaponID, "ChangeLimit"); }

    void addMoney(int amount);
    unsigned money() const;
    void resetMultiplier() { pointsMultiplier_ = 1; }
    void increaceMultiplier();
    void resetBlitzPoints() { currentLevelPoints_ = 0; }
    void addCurrentLevelPointsForLastControllerChangeTime(float points, float secondsSinceChange);
    void controllerDidChange() {}
    float currentLevelPoints() const { return currentLevelPoints_; }
    float pointsMultiplier() const { return pointsMultiplier_; }
    float currentWeaponSwitchLimit() const { return currentWeaponSwitchLimit_; }
    void setCurrentWeaponSwitchLimit(float v) { currentWeaponSwitchLimit_ = v; }
    bool currentWeaponOverhitted() const { return currentWeaponOverhitted_; }
    void setCurrentWeaponOverhitted(bool v) { currentWeaponOverhitted_ = v; }
    HXBlitzMoneyLabel* moneyLabel() const { return moneyLabel_; }
    void setMoneyLabel(HXBlitzMoneyLabel* label) { moneyLabel_ = label; }  // not owned; cleared by its owner

    unsigned heartsCount() const;
    void increaseHeartsCountByValue(int value);
    void decreaseHeartsCount();
    void refreshHeartsStatistics();
    // Seconds since 1970 of the next heart's return; false when none is stored.
    bool nextHeartRecoveryTime(double& seconds) const;
    void saveNextHeartRecoveryTime(double secondsSince1970);
    // Now minus the stored recovery time (negative while it lies ahead); 0 when none is stored.
    double secondsToNextHeartRecovery() const;
    Object* levelInfoForLevelWithNumber(unsigned) const { return nullptr; }

    nlohmann::json dumpJson() const;
    std::string className() const override { return "HXBlitzStatistics"; }

private:
    float weaponValue(const std::string& weaponID, const char* key) const;

    Ptr<Dictionary> weaponInfo_;
    HXBlitzMoneyLabel* moneyLabel_ = nullptr;
    float currentLevelPoints_ = 0;
    float currentWeaponSwitchLimit_ = 0;
    bool currentWeaponOverhitted_ = false;
    float pointsMultiplier_ = 1;
};
