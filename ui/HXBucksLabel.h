// The bucks counter: the number in the bucks digits ("BucksCount_TXT.png") with the bucks
// icon ("BucksCount_Icon.png", anchored at its right edge) 6 points left of it. A still
// label's number ends at the label's origin and grows to the left; an animated one is
// centred on it. A gain written straight in (setAmount) bumps the number: under 40 bucks
// to about 1.08, more to about 1.3, back to 1 in 0.1 s. Flying coins aim at the icon.
#pragma once

#include "ui/HXCurrencyLabel.h"

class QKSprite;

class HXBucksLabel : public HXCurrencyLabel {
public:
    static constexpr int kBumpActionTag = 8;
    static Ptr<HXBucksLabel> labelAnimated(bool animated);
    static Ptr<HXBucksLabel> labelAnimatedPositionOffscreenPosition(bool animated, Point position, Point offscreen);
    ~HXBucksLabel() override;

    bool init() override;
    void setAmount(long amount) override;
    void updateAmountFromCounter(float dt) override;
    void stopCountAnimation(Notification* n) override;
    void update(float dt) override;
    void updateIconPosition();

    long moneyAmount() const { return moneyAmount_; }
    long amount() const { return moneyAmount_; }
    int moneyAmountChange() const { return moneyAmountChange_; }
    QKSprite* moneyIcon() const { return moneyIcon_.get(); }

    std::string className() const override { return "HXBucksLabel"; }

private:
    long moneyAmount_ = 0;
    int moneyAmountChange_ = 0;
    Ptr<QKSprite> moneyIcon_;
};
