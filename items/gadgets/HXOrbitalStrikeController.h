// The orbital strike item: a tap starts a strike 0.2 s later over the tapped column; taps
// are ignored while one runs. Choosing another item or resetting the stage ends the strike
// at once.
#pragma once

#include "core/HXGameItemController.h"
#include "items/gadgets/HXOrbitalStrike.h"
#include "platform/StateDump.h"

class HXOrbitalStrikeController : public HXGameItemController {
public:
    static constexpr float kDelay = 0.2f;
    static constexpr const char* kDefinition = "OrbitalStrikeBeam";

    ~HXOrbitalStrikeController() override;
    bool init() override;
    std::string className() const override { return "HXOrbitalStrikeController"; }
    void touchesBegin(const QKTouchSet& touches) override;
    void strikeAtPosition(Object* dict);
    void objectDidSuicide(Notification* n) override;
    void controllerWillChangedTo(const std::string* itemID) override;
    void gameWillResetObjects() override;

    HXOrbitalStrike* orbitalBeam() const { return orbitalBeam_.get(); }
    bool hasTouch() const { return currentTouch_ != nullptr; }
    unsigned strikes() const { return strikes_; }
    static HXOrbitalStrikeController* liveController();

private:
    void endStrike();
    WeakPtr<HXOrbitalStrike> orbitalBeam_;
    const QKTouch* currentTouch_ = nullptr;  // not owned; only compared
    unsigned strikes_ = 0;
    StateDumpEntry dumpEntry_;
};
