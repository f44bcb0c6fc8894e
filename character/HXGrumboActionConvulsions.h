// Convulsions: every limb and the head twitch on springy joints of random lengths while
// the doll cries out; it costs health and pays a little money while it lasts, runs until
// stopped and a finger does not stop it.
#pragma once

#include "character/HXGrumboAction.h"

class b2Body;

class HXGrumboActionConvulsions : public HXGrumboAction {
public:
    static constexpr float kPeriod = 0.01f;
    static constexpr float kJointHz = 15.0f;
    static constexpr float kDamagePerSecond = 2100.0f / 50.0f;

    // Starts at once: the cry, the flags and the springy joints.
    bool initDefaultWithGrumbo(NewGrumbo* grumbo) override;
    void update(float dt) override;
    void suicide() override;
    bool isInterruptableWithGrumboTouch() const override { return false; }
    const char* actionName() const override { return "Convulsions"; }
    void stopConvulsions();
    // The joint length for a random integer: 0, 0.2 ... 0.8 m, never below the physics
    // engine's least length.
    static float jointLengthForRandom(unsigned r);

private:
    bool convulsing_ = false;
};
