// The sword in the stone's controller: the first tap after the item is picked drops the
// stone into the middle of the stage and, a second later, the sword into it (the
// character jumps aside first when he stands within 4 m of the middle, and may not be
// dragged until the sword falls). Later taps do nothing until the game resets.
//
// Controller keys: "StoneInfo" (the stone's definition name), and those of the
// object-creating controller (the sword is its own item definition).
#pragma once

#include <string>

#include "items/framework/HXObjectCreateController.h"
#include "items/weapons/HXExcaliburStone.h"

class HXExcalibur;

class HXExcaliburController : public HXObjectCreateController, public HXExcaliburStoneDelegate {
public:
    static constexpr float kStoneHeight = 70;   // metres: where the stone is made
    static constexpr float kSwordHeight = 100;  // metres: where the sword is made
    static constexpr float kClearance = 4;      // metres from the middle the character may stand
    static constexpr float kDelay = 1.0f;

    HXExcaliburController();
    ~HXExcaliburController() override;

    bool initWithDictionary(const Dictionary* dict) override;
    void touchesBegin(const QKTouchSet& touches) override;
    void createExcalibur();
    void createSword();
    void removeExcaliburStone() override;
    void gameWillResetObjects() override;
    void removeRequested() override;

    bool isFirstTap() const { return isFirstTap_; }
    const std::string& stoneInfo() const { return stoneInfo_; }
    HXExcaliburStone* stone() const { return stone_.get(); }
    HXExcalibur* excalibur() const { return excalibur_.get(); }
    // "waiting", "jumping", "stoneFalling", "swordFalling", "inStone", "free".
    std::string phase() const;
    static HXExcaliburController* current();

    std::string className() const override { return "HXExcaliburController"; }

private:
    void cancelPendingCalls();
    void letStoneGo();

    bool isFirstTap_ = true;
    std::string stoneInfo_;
    WeakPtr<HXExcaliburStone> stone_;  // the registry owns both
    WeakPtr<HXExcalibur> excalibur_;
};
