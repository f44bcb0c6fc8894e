// A turn on the spot: three spins with hops, 0.1 s apart, away from the near edge.
#pragma once

#include "character/HXGrumboAction.h"

class HXGrumboActionCircle : public HXGrumboAction {
public:
    static constexpr float kDuration = 3.5f;
    static constexpr int kSpins = 3;

    bool initDefaultWithGrumbo(NewGrumbo* grumbo) override {
        return initWithGrumboActionDurationPeriod(grumbo, kDuration, -1);
    }
    void startAction() override;
    void doCircle(float dt = 0);
    const char* actionName() const override { return "Circle"; }
    float curSide() const { return curSide_; }
    int impulseApplyingCount() const { return impulseApplyingCount_; }

private:
    float curSide_ = 1;
    int impulseApplyingCount_ = 0;
};
