// The animated amounts of every currency: one HXCurrency per key, made once. The player
// state changes a balance at once and then asks the counter to count the label from the
// old to the new balance; labels listen to the currency's notifications and read
// getCurrencyCount while it counts, never the balance itself.
//
// Bucks are "Money" and gold "Gold" in the notification names; the six power-up
// currencies share the power-up names and are told apart by their notification object
// (the power-up type as a number).
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "economy/HXCurrency.h"

extern const char* const kShowMoneyLabelNotification;
extern const char* const kStartMoneyAnimationNotification;
extern const char* const kFinishMoneyAnimationNotification;
extern const char* const kShowGoldLabelNotification;
extern const char* const kStartGoldAnimationNotification;
extern const char* const kFinishGoldAnimationNotification;
extern const char* const kShowSpinsLabelNotification;
extern const char* const kStartSpinsAnimationNotification;
extern const char* const kFinishSpinsAnimationNotification;
extern const char* const kShowPowerUpLabelNotification;
extern const char* const kStartPowerUpAnimationNotification;
extern const char* const kFinishPowerUpAnimationNotification;

// The currency key of a power-up type (1 fire … 6 immortality); null for any other.
const char* currencyKeyForPowerUpType(int type);

class HXCurrencyCounter : public Object {
public:
    static constexpr const char* kBucks = "CurrencyBucks";
    static constexpr const char* kCoins = "CurrencyCoins";
    static constexpr const char* kSpins = "CurrencySpins";
    static constexpr float kCountDuration = 1.2f;

    static Ptr<HXCurrencyCounter> counter();
    bool init();

    void startCurrencyAnimationFromToDelay(const std::string& key, uint32_t from, uint32_t to, float delay);
    void startCurrencyAnimationFromToDelayDuration(const std::string& key, uint32_t from, uint32_t to, float delay,
                                                   float duration);
    void stopCurrencyAnimation(const std::string& key);
    // The amount shown now; 0 for a key that is not a currency.
    uint32_t getCurrencyCount(const std::string& key) const;

    HXCurrency* currencyForKey(const std::string& key) const;
    const std::map<std::string, Ptr<HXCurrency>>& currencies() const { return currencies_; }

    std::string className() const override { return "HXCurrencyCounter"; }

private:
    std::map<std::string, Ptr<HXCurrency>> currencies_;
};
