// A currency label of the menu: an icon and the amount. setAmount shows a number at
// once; the currency counter counts it up over time.
#pragma once

#include <string>

#include "engine/QKNode.h"

class QKSprite;

class HXBucksLabel : public QKNode {
public:
    // iconFrame: the frame of the currency's icon (a sprite frame name or an image file).
    static Ptr<HXBucksLabel> labelWithIcon(const std::string& iconFile);
    HXBucksLabel();
    ~HXBucksLabel() override;
    bool initWithIcon(const std::string& iconFile);

    void setAmount(long amount);
    long amount() const { return amount_; }
    // The icon, whose world position is where flying coins go.
    QKSprite* moneyIcon() const { return moneyIcon_.get(); }

    std::string className() const override { return "HXBucksLabel"; }

private:
    void layoutDigits();
    Ptr<QKSprite> moneyIcon_;
    Ptr<QKNode> digits_;
    long amount_ = -1;
};
