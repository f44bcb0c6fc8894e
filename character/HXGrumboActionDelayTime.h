// A pause between actions: no character, it only waits for its delay.
#pragma once

#include "character/HXGrumboAction.h"

class HXGrumboActionDelayTime : public HXGrumboAction {
public:
    bool initWithDelay(float seconds) { return initWithGrumboActionDurationPeriod(nullptr, seconds, -1); }
    bool initDefaultWithGrumbo(NewGrumbo*) override { return initWithDelay(1.0f); }
    const char* actionName() const override { return "DelayTime"; }
};
