// Running from edge to edge of the stage (while burning, for one): walk after walk at
// the running speed, turning where a wall or a heavy object stops the doll. It pauses
// while the doll is knocked out or gravity is off; neither a finger nor death stops it.
#pragma once

#include "character/HXGrumboAction.h"
#include "character/HXGrumboActionCompletionDelegate.h"

class HXGrumboActionMove;

class HXGrumboActionRunning : public HXGrumboAction, public HXGrumboActionCompletionDelegate {
public:
    static constexpr float kPeriod = 0.1f;
    static constexpr float kStageWidth = 32, kStageMiddle = 16;

    ~HXGrumboActionRunning() override;
    bool initDefaultWithGrumbo(NewGrumbo* grumbo) override;
    void update(float dt) override;
    void suicide() override;
    void actionFinished(HXGrumboAction* action) override;
    const char* actionName() const override { return "Running"; }

    float stepLength() const { return stepLength_; }
    void setStepLength(float s) { stepLength_ = s; }
    float firstMoveActionDirection() const { return firstMoveActionDirection_; }
    void setFirstMoveActionDirection(float d) { firstMoveActionDirection_ = d; }
    HXGrumboActionMove* currentMoveAction() const;
    // The offset of the next walk from the trunk's x.
    float nextOffsetForX(float x);

private:
    Ptr<HXGrumboAction> currentMoveAction_;
    float stepLength_ = 2.5f;
    float cancelObstacleFlag_ = 0;
    float firstMoveActionDirection_ = 0;
    bool firstActionHappend_ = false;
};
