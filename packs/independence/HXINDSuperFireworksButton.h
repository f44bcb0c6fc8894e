// The super fireworks' detonator ("Canon_button.png"): it slides in at the top right while a
// super firework is attached to the doll; a tap (0.4 s later) sets every attached one off and
// pays 8 for one, 72 for two or more, which then each tear their part off. One at a time, on
// the game layer at z 10 with tag 102; it takes touches at priority −5 and runs on interface
// time; it goes a second after another item was picked once it is hidden.
#pragma once

#include "items/weapons/HXDetonatorButton.h"

class HXINDSuperFireworksButton : public HXDetonatorButton {
public:
    static constexpr int kTag = 102;
    static constexpr int kZ = 10;
    static constexpr float kMargin = 80.0f;
    static constexpr float kFireDelay = 0.4f;

    static Ptr<HXINDSuperFireworksButton> button();
    bool init();
    void explodeTnt() override;
    void explodeTntAfterDelay(float dt) { explodeTnt(); }
    void pressExlosionButton() override;
    // The money of a set-off of n fireworks.
    static float payoutForCount(size_t n) { return n == 0 ? 0 : n == 1 ? 8.0f : 72.0f; }
    unsigned presses() const { return presses_; }

protected:
    int countCharges() const override;
    bool isOwnController(const HXGameItemController* controller) const override;
    float shownX() const override;
    std::string soundName() const override { return "button_mine_fire_2.wav"; }

private:
    unsigned presses_ = 0;
};
