// The fire power-up (type 1): it takes effect at once and changes nothing else (the manager and the menu handle it by its type alone).
#pragma once

#include "economy/progression/HXPowerUp.h"

class HXFirePowerUp : public HXPowerUp {
public:
    bool init() override {
        type_ = 1;
        return true;
    }
};
