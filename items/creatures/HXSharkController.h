// The shark item: the first touch makes the shark under the finger and grabs it by a
// mouse joint (50000 N per kilogram, 30 Hz, 0.7); later touches grab it within 150
// points of its body; lifting the finger lets go. One shark at a time, removed on a
// game reset and when the controller goes. Dump section "shark".
#pragma once

#include <string>

#include "core/HXGameItemController.h"
#include "items/creatures/HXShark.h"

class HXSharkController : public HXGameItemController {
public:
    static constexpr float kGrabRadius = 150.0f;  // points
    static constexpr float kForcePerMass = 50000.0f;
    static constexpr float kJointFrequency = 30.0f, kJointDamping = 0.7f;

    static HXSharkController* current();

    HXSharkController();
    ~HXSharkController() override;

    void touchesBegin(const QKTouchSet& touches) override;
    void touchesMoved(const QKTouchSet& touches) override;
    void touchesEnded(const QKTouchSet& touches) override;
    void removeShark();
    void gameDidResetObjects() override { removeShark(); }

    HXShark* shark() const { return shark_.get(); }
    bool holdsTouch() const { return currentTouch_.get() != nullptr; }

    std::string className() const override { return "HXSharkController"; }

private:
    WeakPtr<QKTouch> currentTouch_;
    Ptr<HXShark> shark_;
};
