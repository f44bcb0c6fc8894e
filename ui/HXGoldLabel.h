// The gold counter: the number in the gold digits ("GoldCount_TXT.png"), anchored at its
// right end, with the gold icon ("GoldCount_Icon.png") on the number.
#pragma once

#include "ui/HXCurrencyLabel.h"

class HXGoldLabel : public HXCurrencyLabel {
public:
    static Ptr<HXGoldLabel> labelAnimated(bool animated);
    static Ptr<HXGoldLabel> labelAnimatedPositionOffscreenPosition(bool animated, Point position, Point offscreen);
    bool init() override;
    void updateAmountFromCounter(float dt) override;
    std::string className() const override { return "HXGoldLabel"; }
};
