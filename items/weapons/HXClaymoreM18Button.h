// The claymore's starter box ("Claymorestarter.png"): shown while claymores lie on the stage;
// a tap clicks it and 0.4 s later every claymore goes off. One at a time, on the game layer
// at z 750 with tag 101.
#pragma once

#include "items/weapons/HXDetonatorButton.h"

class HXClaymoreM18Button : public HXDetonatorButton {
public:
    static constexpr int kTag = 101;
    static constexpr int kZ = 750;
    static constexpr float kMargin = 80.0f;
    static constexpr float kFireDelay = 0.4f;

    static Ptr<HXClaymoreM18Button> button();
    bool init();
    void explodeTnt() override;
    void explodeTntAfterDelay(float dt) { explodeTnt(); }
    void pressExlosionButton() override;

protected:
    int countCharges() const override;
    bool isOwnController(const HXGameItemController* controller) const override;
    float shownX() const override;
    std::string soundName() const override { return "button_mine_fire_2.wav"; }
};
