// The bow: one HXBow per finger (z 760 on the game layer), shooting the item's arrow
// definition ("BowArrow") five times as fast as the crossbow for the same pull.
#pragma once

#include "items/weapons/HXLauncherController.h"

class HXBowController : public HXLauncherController {
public:
    static constexpr const char* kArrowName = "BowArrow";
    std::string className() const override { return "HXBowController"; }

protected:
    Ptr<HXLauncherNode> makeLauncherAt(Point position) override;
    int launcherZ() const override { return 760; }
    float shotSpeedFactor() const override { return 5.0f; }
    std::string arrowName() override;
};
