// HXJumperMushroom3
#pragma once

#include "minigames/HXMushroom.h"

// A mushroom that differs from HXMushroom only in its numbers, look and price; it adds no movement
// code.
class HXJumperMushroom : public HXMushroom {
public:
    static constexpr int kPrice = 2;
    bool init() override;
    void initializePhysics() override;
    std::string className() const override { return "HXJumperMushroom"; }
};
