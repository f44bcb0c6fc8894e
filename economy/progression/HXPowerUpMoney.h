// The money power-up (type 2). For now it takes effect at once and changes nothing else.
#pragma once

#include "economy/progression/HXPowerUp.h"

class HXPowerUpMoney : public HXPowerUp {
public:
    bool init() override {
        type_ = 2;
        return true;
    }
};
