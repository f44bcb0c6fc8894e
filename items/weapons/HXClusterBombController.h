// The cluster bomb's controller: thrown like any trajectory item, but not while any of its
// small bombs ("ClusterBombSmall", emitted by its blast) is still on the stage.
#pragma once

#include "items/framework/HXTrajectoryObjectController.h"

class HXClusterBombController : public HXTrajectoryObjectController {
public:
    static constexpr const char* kSmallBombItem = "ClusterBombSmall";
    bool canAddNewTrajectoryInPosition(Point point) override;
    std::string className() const override { return "HXClusterBombController"; }
};
