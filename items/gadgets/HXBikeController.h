// The bike item: the first touch makes one bike (HXBike) under the finger and holds its
// frame at once; later touches grab it within 3 m of the frame's centre and drag it (a
// mouse joint of 50000 x the frame's mass, 30 Hz, 0.7). One touch drags at a time: a touch
// that grabs nothing still becomes the current one until it lifts. The bike and the touch
// are held weakly: the registry owns the bike and may drop it on its own.
#pragma once

#include "core/HXGameItemController.h"
#include "items/gadgets/HXBike.h"

class HXBikeController : public HXGameItemController {
public:
    ~HXBikeController() override;
    bool init() override;
    std::string className() const override { return "HXBikeController"; }
    void touchesBegin(const QKTouchSet& touches) override;
    void touchesMoved(const QKTouchSet& touches) override;
    void touchesEnded(const QKTouchSet& touches) override;
    void destroyScate();
    void gameDidResetObjects() override;
    HXBike* currentBike() const { return currentBike_.get(); }
    QKTouch* currentTouch() const { return currentTouch_.get(); }

private:
    void releaseJoint();
    WeakPtr<HXBike> currentBike_;
    WeakPtr<QKTouch> currentTouch_;
};
