// The blood power-up (type 5). For now it takes effect at once and changes nothing else.
#pragma once

#include "economy/progression/HXPowerUp.h"

class HXPowerUpVexmora : public HXPowerUp {
public:
    bool init() override {
        type_ = 5;
        return true;
    }
};
