// Lying down: the doll stops standing itself up for 20 s.
#pragma once

#include "character/HXGrumboAction.h"

class HXGrumboActionLay : public HXGrumboAction {
public:
    static constexpr float kDuration = 20.0f;

    bool initDefaultWithGrumbo(NewGrumbo* grumbo) override {
        return initWithGrumboActionDurationPeriod(grumbo, kDuration, -1);
    }
    void startAction() override;
    const char* actionName() const override { return "Lay"; }
};
