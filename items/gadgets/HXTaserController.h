// The taser item: each touch event at least 0.3 s after the last (and after the item was
// chosen) fires a taser from every finger in it; the gun follows its finger, and lifting
// the finger removes the taser 0.1 s later. The doll is marked as held while any dart clings.
#pragma once

#include "core/HXGameItemController.h"
#include "items/gadgets/HXTaser.h"

class HXTaserController : public HXGameItemController, public HXTaserClingDelegate {
public:
    static constexpr double kSpacing = 0.3, kRemoveDelay = 0.1;
    static constexpr float kFlingFactor = 1000, kMaxForce = 300000;

    HXTaserController();
    ~HXTaserController() override;
    bool initWithDictionary(const Dictionary* dict) override;
    void touchesBegin(const QKTouchSet& touches) override;
    void touchesMoved(const QKTouchSet& touches) override;
    void touchesEnded(const QKTouchSet& touches) override;
    void gameWillResetObjects() override;
    void grumboClingedWithTaser(HXTaser* taser) override;
    void grumboDeClingedWithTaser(HXTaser* taser) override;

    unsigned taserCount() const { return held_.count; }
    unsigned fired() const { return fired_; }
    const HXFingerLineHolds& holds() const { return holds_; }
    std::string className() const override { return "HXTaserController"; }

private:
    HXFingerLineHolds holds_;
    double lastTaserCreateDate_ = 0;
    HXHeldMarkCount held_;
    unsigned fired_ = 0;
};
