// The banana bomb's controller: thrown like any trajectory item, but not while any small or
// tiny banana bomb ("BananaBombSmall", "BananaBombTiny") is still on the stage.
#pragma once

#include "items/framework/HXTrajectoryObjectController.h"

class HXBananaBombController : public HXTrajectoryObjectController {
public:
    static constexpr const char* kSmallItem = "BananaBombSmall";
    static constexpr const char* kTinyItem = "BananaBombTiny";
    bool canAddNewTrajectoryInPosition(Point point) override;
    std::string className() const override { return "HXBananaBombController"; }
};
