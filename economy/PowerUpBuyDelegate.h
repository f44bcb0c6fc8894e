// What an offer of the power-up shop talks to: the purchase once confirmed, and the
// not-enough-gold alert.
#pragma once

#include <string>

class PowerUpBuyDelegate {
public:
    virtual ~PowerUpBuyDelegate() = default;
    virtual void buyPowerUpAmountPrice(const std::string& powerUpName, int amount, int price) = 0;
    virtual void showNoMoneyAlert(int missingGold) = 0;
};
