// The paper shredder's controller: the first touch makes the one machine where it lands; a
// touch within 3 m of the machine's middle drags it (a mouse joint, 30 Hz). Clearing the
// screen takes the machine away; the next touch makes a new one.
#pragma once

#include "core/HXGameItemController.h"
#include "items/traps/HXShreder.h"

class HXShrederController : public HXGameItemController {
public:
    static constexpr float kGrabReach = 3.0f;  // m
    ~HXShrederController() override;
    bool init() override;
    void touchesBegin(const QKTouchSet& touches) override;
    void touchesMoved(const QKTouchSet& touches) override;
    void touchesEnded(const QKTouchSet& touches) override;
    void gameDidResetObjects() override;
    HXShreder* currentShreder() const { return currentShreder_.get(); }

private:
    void dropJoint();
    Ptr<HXShreder> currentShreder_;
    Ptr<QKTouch> currentTouch_;
};
