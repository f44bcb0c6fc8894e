// The TNT plunger: a box ("TNT1.png") with a lever ("TNT2.png") on top. While TNT charges
// not yet fired lie on the stage it is shown; a tap sets every charge to go off and pushes
// the lever down and up again, then the plunger hides. Every selection of the TNT item adds
// one (on the game layer at z 10).
#pragma once

#include "items/weapons/HXDetonatorButton.h"

class HXTNTButton : public HXDetonatorButton {
public:
    static constexpr int kZ = 10;
    static constexpr float kMargin = 70.0f;
    static constexpr float kLeverTravel = 6.0f;

    // A plunger on the game layer (null only without a game layer's frames: still inert).
    static Ptr<HXTNTButton> button();
    bool init();
    void explodeTnt() override;
    void pressExlosionButton() override;
    void update(float dt) override;

    // The charges the plunger counts: bodies of kind 42 not yet set to go off.
    static int countReadyCharges();

protected:
    int countCharges() const override { return countReadyCharges(); }
    bool isOwnController(const HXGameItemController* controller) const override;
    float shownX() const override;
    std::string soundName() const override { return "Tnt_switch.wav"; }
};
