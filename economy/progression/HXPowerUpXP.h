// The experience power-up (type 3). For now it takes effect at once and changes nothing else.
#pragma once

#include "economy/progression/HXPowerUp.h"

class HXPowerUpXP : public HXPowerUp {
public:
    bool init() override {
        type_ = 3;
        return true;
    }
};
