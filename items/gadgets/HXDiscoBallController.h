// The disco ball item: a touch high up (8 m or more) hangs the ball from the top edge and the
// room darkens; later touches within 150 points of the chain's top grab it and swing it;
// letting go drops it.
#pragma once

#include "core/HXGameItemController.h"
#include "items/gadgets/HXDiscoBall.h"

class HXDiscoBallController : public HXGameItemController {
public:
    static constexpr float kHangHeight = 8;   // metres
    static constexpr float kGrabReach = 150;  // points
    ~HXDiscoBallController() override;
    bool init() override;
    std::string className() const override { return "HXDiscoBallController"; }
    void touchesBegin(const QKTouchSet& touches) override;
    void touchesMoved(const QKTouchSet& touches) override;
    void touchesEnded(const QKTouchSet& touches) override;
    void gameDidResetObjects() override { removeDiscoBall(); }
    void removeDiscoBall();
    HXDiscoBall* ball() const { return currentObject_.get(); }

private:
    WeakPtr<QKTouch> currentTouch_;
    Ptr<HXDiscoBall> currentObject_;
};
