// HXDeathMushroom3
#pragma once

#include "minigames/HXMushroom.h"

// A mushroom with a price of zero that overrides its base's init and physics setup.
class HXDeathMushroom : public HXMushroom {
public:
    static constexpr int kPrice = 0;
    bool init() override;
    void initializePhysics() override;
    std::string className() const override { return "HXDeathMushroom"; }
};
