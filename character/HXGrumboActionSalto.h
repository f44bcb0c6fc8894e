// A somersault: a jump straight up, then a spin to either side.
#pragma once

#include "character/HXGrumboAction.h"

class HXGrumboActionSalto : public HXGrumboAction {
public:
    static constexpr float kDuration = 2.0f;
    static constexpr float kJumpImpulse = 24000, kSpinImpulse = 55000, kSpinDelay = 0.2f;

    bool initDefaultWithGrumbo(NewGrumbo* grumbo) override {
        return initWithGrumboActionDurationPeriod(grumbo, kDuration, -1);
    }
    void startAction() override;
    void turnRound();
    const char* actionName() const override { return "Salto"; }
};
