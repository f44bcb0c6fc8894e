// The immortality power-up (type 6): it takes effect at once and changes nothing else (the manager and the menu handle it by its type alone).
#pragma once

#include "economy/progression/HXPowerUp.h"

class HXPowerUpImmortality : public HXPowerUp {
public:
    bool init() override {
        type_ = 6;
        return true;
    }
};
