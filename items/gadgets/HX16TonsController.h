// The sixteen-ton weight item: the first tap whistles and, two seconds later, drops the
// weight from a world height above the doll's trunk; one weight per selection until the
// game resets. The controller holds its weight weakly (the registry owns it).
#pragma once

#include "items/framework/HXObjectCreateController.h"
#include "items/gadgets/HX16Tons.h"
#include "items/gadgets/HXStopFlySoundDelegate.h"

class HX16TonsController : public HXObjectCreateController, public HXStopFlySoundDelegate {
public:
    static constexpr float kCreateDelay = 2.0f;
    static constexpr const char* kWhistleSound = "fall_whistle.wav";

    bool initWithDictionary(const Dictionary* dict) override;
    void touchesBegin(const QKTouchSet& touches) override;
    void createObject();
    void grumboWasPressedByObject(HXGameObject* weight) override;
    void gameWillResetObjects() override;
    void removeRequested() override;

    bool isFirstTap() const { return isFirstTap_; }
    HX16Tons* weightObject() const { return weightObject_.get(); }
    std::string className() const override { return "HX16TonsController"; }

private:
    void stopWhistleAndDrop();
    bool isFirstTap_ = true;
    WeakPtr<HX16Tons> weightObject_;
};
