// The immortality power-up (type 6). For now it takes effect at once and changes nothing else.
#pragma once

#include "economy/progression/HXPowerUp.h"

class HXPowerUpImmortality : public HXPowerUp {
public:
    bool init() override {
        type_ = 6;
        return true;
    }
};
