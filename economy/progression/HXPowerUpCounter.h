// The count badge: a number in the power-up count font on a stretchable background.
#pragma once

#include "economy/progression/HXCenterStretchableSprite.h"
#include "engine/QKLabelBMFont.h"

class HXPowerUpCounter : public QKNode, public QKRGBAProtocol {
public:
    static Ptr<HXPowerUpCounter> node();
    bool init();
    void setCount(unsigned n);
    unsigned currentCount() const { return currentCount_; }
    // The background's width for a label of that width: 5 less, at least 3 (points × scale).
    static float backgroundWidthForLabelWidth(float labelWidth, float scale);

    void setColor(qkColor3B color) override;
    qkColor3B color() const override;
    uint8_t opacity() const override;
    void setOpacity(uint8_t opacity) override;

    HXCenterStretchableSprite* background() const { return background_.get(); }
    QKLabelBMFont* countLabel() const { return countLabel_.get(); }

private:
    Ptr<HXCenterStretchableSprite> background_;
    Ptr<QKLabelBMFont> countLabel_;
    unsigned currentCount_ = 0;
};
