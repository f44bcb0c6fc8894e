// The immortality power-up (type 6, adrenaline): from its creation on, a knock-out of the
// character is answered 0.01 s later with an adrenaline shot: the screen flashes green, and the
// character wakes 0.35 s after the shot began. Items that hold the character captive hear
// "kPowerUpImmortalityCallWakeUp" and let go; items that kill outright raise the manager's
// immortality switch while they act, which holds the shot off until it is lowered.
#pragma once

#include "economy/progression/HXPowerUp.h"
#include "platform/Geometry.h"

inline constexpr const char* kPowerUpImmortalityCallWakeUp = "kPowerUpImmortalityCallWakeUp";

class HXPowerUpImmortality : public HXPowerUp {
public:
    static constexpr float kTriggerDelay = 0.01f;
    static constexpr float kWakeDelay = 0.35f;

    ~HXPowerUpImmortality() override;
    bool init() override;
    void grumboWasKilled() override;
    void wakeUpGrumbo();
    void adrenalinWakeUpGrumbo();
    void grumboSplashAnimation();
    void shakeScreen();
    void startFlareAnimationWithPosition(Point p);
    void startGrumboExplodeAnimationWithPosition(Point p);
    nlohmann::json dumpJson() const override;

    unsigned shots() const { return shots_; }
    unsigned wakeUpCalls() const { return wakeUpCalls_; }

private:
    bool immortalityDisabled() const;
    Point wakeUpAnimationPosition_;
    unsigned shots_ = 0, wakeUpCalls_ = 0;
};
