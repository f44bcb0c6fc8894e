// The not-enough-money pop-up: tells how many bucks (or gold) are missing and offers
// the store's packs. It shows itself about 0.1 s after it is made, on the menu layer,
// so the caller only makes it.
#pragma once

#include "ui/HXAlertView.h"

class HXNoMoneyAlert : public HXAlertView {
public:
    static constexpr const char* kBucksAlertName = "NoBucks";
    static constexpr const char* kCoinsAlertName = "NoCoins";

    HXNoMoneyAlert();
    bool initWithBucksCount(int missing);
    bool initWithCoinsCount(int missing);

    int missingAmount() const { return missing_; }
    bool isCoins() const { return coins_; }
    std::string className() const override { return "HXNoMoneyAlert"; }

    // The pop-up last made (tests and the state dump); null when none.
    static HXNoMoneyAlert* lastAlert();

private:
    bool initWithCount(int missing, bool coins);
    void showSelf();
    int missing_ = 0;
    bool coins_ = false;
};
