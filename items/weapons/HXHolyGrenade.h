// The holy grenade: a choir sings ("Angel.wav") 2 s after it is made; its blast makes the
// doll say a "HolyGrenade" line and slows the world to 5 % for 1.5 real seconds, back to
// full speed over the next half second; 4 real seconds after the blast it goes (its
// definition keeps it past the blast, hidden). Normal speed comes back whenever it goes.
#pragma once

#include "items/framework/HXExplosiveObject.h"

class HXHolyGrenade : public HXExplosiveObject {
public:
    static constexpr float kChoirDelay = 2.0f;
    static constexpr float kSlowFactor = 0.05f;
    static constexpr float kSlowTime = 1.5f;
    static constexpr float kRampEnd = 2.0f;
    static constexpr float kDuration = 4.0f;
    static constexpr float kTick = 0.01f;

    ~HXHolyGrenade() override;
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    void explosionAction() override;
    void resetSlowFactor(float dt);
    void playChoir();
    // The world's speed factor t real seconds after the blast (before the ramp's end).
    static float slowFactorAt(float t);
    float explosionDuration() const { return explosionDuration_; }
    bool slowing() const { return slowing_; }

private:
    void normalSpeed();
    float explosionDuration_ = 0;
    bool slowing_ = false;
};
