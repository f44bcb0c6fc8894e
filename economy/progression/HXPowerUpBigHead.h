// The big-head power-up (type 4). For now it takes effect at once and changes nothing else.
#pragma once

#include "economy/progression/HXPowerUp.h"

class HXPowerUpBigHead : public HXPowerUp {
public:
    bool init() override {
        type_ = 4;
        return true;
    }
};
