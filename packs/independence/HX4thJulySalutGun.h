// The show's salute launcher: a gun between two rails that fires volleys of wobbling gun
// rockets (6 at content scale 1, 12 at scale 2; red, blue and white first) that pass through
// everything and burst at their lifetime in a ring, a flare and a bang; it recoils 3 m and
// climbs back at 2 m/s, overshooting by 0.2 m, with its rolling and stopping sounds.
#pragma once

#include <array>

#include "packs/independence/HX4thJulyGun.h"

class HXFireWorkMissile;

class HX4thJulySalutGun : public HX4thJulyGun {
public:
    static constexpr const char* kRailFrame = "4thOfJuly_rail.png";
    static constexpr const char* kGunFrame = "4thOfJuly_mainlauncher.png";
    static constexpr const char* kMoveSound = "cannon_move.wav";
    static constexpr const char* kStopSound = "cannon_stop.wav";

    bool initWithPos(Point p) override;
    void install() override;
    void deinstall() override;
    void moveGunToPosCallBack(Point p, QKFiniteTimeAction* callBack);
    void moveGunToInitialPos() { moveGunToPosCallBack(initPos_, nullptr); }
    void shoot();

    float xVelocityBase() const { return xVelocityBase_; }
    void setXVelocityBase(float v) { xVelocityBase_ = v; }
    QKSprite* gunSprite() const { return gunSprite_.get(); }
    QKSprite* rail(unsigned i) const { return i < rails_.size() ? rails_[i].get() : nullptr; }
    unsigned volleys() const { return volleys_; }
    std::string className() const override { return "HX4thJulySalutGun"; }

    // The rockets of a volley: 6 × the content scale, taken once.
    static unsigned volleySize();
    static unsigned volleySizeForScale(float contentScale) { return static_cast<unsigned>(6 * contentScale); }
    // The vertical speed bound of the rockets (m/s): 50 on a tablet, else 40.
    static float verticalSpeedBound();
    // The burst of a salute rocket: a ring, a flare and a bang at its body.
    static void saluteBurst(HXFireWorkMissile* rocket);

private:
    std::array<Ptr<QKSprite>, 2> rails_;
    Ptr<QKSprite> gunSprite_;
    float xVelocityBase_ = 0;
    unsigned volleys_ = 0;
};
