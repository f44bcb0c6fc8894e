// The big-head power-up (type 4): it takes effect at once and changes nothing else (the manager and the menu handle it by its type alone).
#pragma once

#include "economy/progression/HXPowerUp.h"

class HXPowerUpBigHead : public HXPowerUp {
public:
    bool init() override {
        type_ = 4;
        return true;
    }
};
