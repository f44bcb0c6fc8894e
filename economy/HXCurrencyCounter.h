// The animated counters of the three currencies: a label counts from the old to the new
// amount over 1.2 s, starting after a delay. One counter per key ("CurrencyBucks",
// "CurrencyCoins", "CurrencySpins"); the labels are the menu's.
#pragma once

#include <map>
#include <string>

#include "platform/Object.h"

class HXCurrencyCounter : public Object {
public:
    static constexpr const char* kBucks = "CurrencyBucks";
    static constexpr const char* kCoins = "CurrencyCoins";
    static constexpr const char* kSpins = "CurrencySpins";
    static constexpr float kCountDuration = 1.2f;

    static Ptr<HXCurrencyCounter> counter();
    bool init();

    void startCurrencyAnimationFromToDelay(const std::string& key, unsigned long from, unsigned long to, float delay);
    void stopCurrencyAnimation(const std::string& key);
    bool isAnimating(const std::string& key) const;
    // The amount the counter shows now (the target when it does not run).
    unsigned long shownAmount(const std::string& key) const;
    void update(float dt);

    std::string className() const override { return "HXCurrencyCounter"; }

private:
    struct Count {
        unsigned long from = 0, to = 0;
        float delay = 0, elapsed = 0;
        bool running = false;
    };
    void showAmount(const std::string& key, unsigned long amount);
    std::map<std::string, Count> counts_;
};
