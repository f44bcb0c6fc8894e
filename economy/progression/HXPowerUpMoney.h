// The money power-up (type 2): it takes effect at once and changes nothing else (the manager and the menu handle it by its type alone).
#pragma once

#include "economy/progression/HXPowerUp.h"

class HXPowerUpMoney : public HXPowerUp {
public:
    bool init() override {
        type_ = 2;
        return true;
    }
};
