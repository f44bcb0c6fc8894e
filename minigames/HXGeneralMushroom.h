// HXGeneralMushroom3
#pragma once

#include "minigames/HXMushroom.h"

// Changes only the start speed and the look of HXMushroom, at a price of 1.
class HXGeneralMushroom : public HXMushroom {
public:
    static constexpr int kPrice = 1;
    bool init() override;
    void initializePhysics() override;
    std::string className() const override { return "HXGeneralMushroom"; }
};
