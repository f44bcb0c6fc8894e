// The gold counter of the screen: the bucks counter with the gold icon.
#pragma once

#include "ui/HXBucksLabel.h"

class HXGoldLabel : public HXBucksLabel {
public:
    static constexpr const char* kGoldIcon = "hud_gold.png";
    static Ptr<HXGoldLabel> labelAnimated(bool animated);
    bool initAnimated(bool animated) override;
    std::string className() const override { return "HXGoldLabel"; }
};
