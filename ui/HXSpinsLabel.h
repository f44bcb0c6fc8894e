// The spins counter: the number in the slot machine's digits ("GrumboSlots_TXT_numbers.png").
// An animated one pops in (scale and fade, 0.3 s) when spins start counting and shrinks
// away (0.2 s) after they have.
#pragma once

#include "engine/QKProtocols.h"
#include "ui/HXCurrencyLabel.h"

class HXSpinsLabel : public HXCurrencyLabel, public QKRGBAProtocol {
public:
    static constexpr int kShowActionTag = 128;
    static constexpr int kHideActionTag = 118;
    static Ptr<HXSpinsLabel> labelAnimated(bool animated);
    bool init() override;
    bool initAnimatedSpins(bool animated);
    void updateAmountFromCounter(float dt) override;
    void runShowAnimation(Notification* n) override;
    void runHideAnimation() override;

    // Every child that takes an opacity gets it; the number's is the label's.
    void setOpacity(uint8_t opacity) override;
    uint8_t opacity() const override;
    void setColor(qkColor3B) override {}
    qkColor3B color() const override { return qkColor3B{255, 255, 255}; }

    std::string className() const override { return "HXSpinsLabel"; }
};
