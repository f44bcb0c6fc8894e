// The show's firework launcher: a rail that loads one rocket at a time (sliding it up into
// the rail), shoots it and reloads a second later.
#pragma once

#include "packs/independence/HX4thJulyFireWorkRocket.h"
#include "packs/independence/HX4thJulyGun.h"

class HX4thJulyFireWorkGun : public HX4thJulyGun {
public:
    static constexpr const char* kRailFrame = "4thOfJuly_secondlauncher.png";
    static constexpr float kReload = 1.0f;

    bool initWithPos(Point p) override;
    void install() override;
    void deinstall() override;
    void load();
    void shoot();
    void shootAndLoad();

    QKSprite* railSprite() const { return railSprite_.get(); }
    HX4thJulyFireWorkRocket* currentRocket() const { return currentRocket_.lock().get(); }
    unsigned shots() const { return shots_; }
    std::string className() const override { return "HX4thJulyFireWorkGun"; }
    // The rocket pictures, in order.
    static const std::vector<std::string>& rocketImages();

private:
    Ptr<QKSprite> railSprite_;
    WeakPtr<HX4thJulyFireWorkRocket> currentRocket_;
    unsigned shots_ = 0;
};
