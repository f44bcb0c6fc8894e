// A rocket of the show's firework launcher: loaded as a child of the launcher's rail, it
// leaves the rail when shot, whistles, climbs 5 m and curves sideways by up to 6 m along a
// half-second curve, turning along its track, and bursts into four tails with a flash.
#pragma once

#include "engine/QKSprite.h"

class HX4thJulyFireWorkRocket : public QKSprite {
public:
    static constexpr unsigned kTails = 4;
    static constexpr float kFlight = 0.5f;

    void shoot();
    void explode();
    bool isShot() const { return shot_; }
    // Rockets flying (the dump).
    static unsigned& flying();

private:
    bool shot_ = false;
};
