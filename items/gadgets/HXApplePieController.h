// The apple pie's controller: the throw controller with the doll running about while the
// pie is chosen (a running action queued at the start, taken off when the controller goes).
#pragma once

#include "character/HXGrumboActionRunning.h"
#include "items/framework/HXTrajectoryObjectController.h"

class HXApplePieController : public HXTrajectoryObjectController {
public:
    ~HXApplePieController() override;
    bool initWithDictionary(const Dictionary* dict) override;
    HXGrumboActionRunning* runningAction() const { return runningAction_.get(); }
    std::string className() const override { return "HXApplePieController"; }

private:
    Ptr<HXGrumboActionRunning> runningAction_;
};
