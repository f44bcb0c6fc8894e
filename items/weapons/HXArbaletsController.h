// The crossbow: one HXArbalets per finger (z 750 on the game layer), shooting the
// "ArbaletArrow" definition at the release distance × the capped pull.
#pragma once

#include "items/weapons/HXLauncherController.h"

class HXArbaletsController : public HXLauncherController {
public:
    static constexpr const char* kArrowName = "ArbaletArrow";
    std::string className() const override { return "HXArbaletsController"; }

protected:
    Ptr<HXLauncherNode> makeLauncherAt(Point position) override;
    int launcherZ() const override { return 750; }
    float shotSpeedFactor() const override { return 1.0f; }
    std::string arrowName() override { return kArrowName; }
};
