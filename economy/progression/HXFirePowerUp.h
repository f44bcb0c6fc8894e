// The fire power-up (type 1). For now it takes effect at once and changes nothing else.
#pragma once

#include "economy/progression/HXPowerUp.h"

class HXFirePowerUp : public HXPowerUp {
public:
    bool init() override {
        type_ = 1;
        return true;
    }
};
