// The blood power-up (type 5): it takes effect at once and changes nothing else (the manager and the menu handle it by its type alone).
#pragma once

#include "economy/progression/HXPowerUp.h"

class HXPowerUpVexmora : public HXPowerUp {
public:
    bool init() override {
        type_ = 5;
        return true;
    }
};
