// A currency counter of the screen: the currency's icon and the amount in the HUD's
// digits. The label's position is its right end (anchor (1, 0.5)), so a longer amount
// grows to the left. setAmount shows a number at once; the currency counter counts it
// up over time.
//
// initAnimated(false) makes a counter the caller places; an animated one is placed the
// same way here (the counters do not slide on and off screen by themselves yet).
#pragma once

#include <string>

#include "engine/QKNode.h"

class QKSprite;

class HXBucksLabel : public QKNode {
public:
    static constexpr const char* kBucksIcon = "hud_bucks.png";
    // iconFile: the frame of the currency's icon (a sprite frame name or an image file).
    static Ptr<HXBucksLabel> labelWithIcon(const std::string& iconFile);
    static Ptr<HXBucksLabel> labelAnimated(bool animated);
    HXBucksLabel();
    ~HXBucksLabel() override;
    bool initWithIcon(const std::string& iconFile);
    virtual bool initAnimated(bool animated);

    void setAmount(long amount);
    long amount() const { return amount_; }
    bool isAnimated() const { return animated_; }
    // The icon, whose world position is where flying coins go.
    QKSprite* moneyIcon() const { return moneyIcon_.get(); }

    std::string className() const override { return "HXBucksLabel"; }

private:
    void layoutDigits();
    Ptr<QKSprite> moneyIcon_;
    Ptr<QKNode> digits_;
    long amount_ = -1;
    bool animated_ = false;
};
