// The stink bomb's controller: thrown like any trajectory item. Two seconds after the first
// throw the doll starts running around the screen (when it can talk); once it has started,
// later throws leave it be. Throws made before it started each try again.
#pragma once

#include "items/framework/HXTrajectoryObjectController.h"

class HXStinkyBombController : public HXTrajectoryObjectController {
public:
    static constexpr float kRunDelay = 2.0f;

    Ptr<HXGameObject> createObjectAtPosAngleWithVelocity(Point pos, float angle, Point velocity) override;
    void startAroundRunning();
    bool startActionWasRunning() const { return startActionWasRunning_; }
    // Times a throw's wait ran out and the run was tried (for tests).
    unsigned runAttempts() const { return runAttempts_; }
    std::string className() const override { return "HXStinkyBombController"; }

private:
    bool startActionWasRunning_ = false;
    unsigned runAttempts_ = 0;
};
