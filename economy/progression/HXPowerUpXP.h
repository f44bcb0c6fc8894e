// The experience power-up (type 3): it takes effect at once and changes nothing else (the manager and the menu handle it by its type alone).
#pragma once

#include "economy/progression/HXPowerUp.h"

class HXPowerUpXP : public HXPowerUp {
public:
    bool init() override {
        type_ = 3;
        return true;
    }
};
