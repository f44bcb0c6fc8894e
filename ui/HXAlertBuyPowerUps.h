// The purchase alert of the power-up shop: the picture of what is sold and its price in
// gold, with the buy and not-now buttons of its definition.
#pragma once

#include "ui/HXAlertView.h"

class QKLabelAtlas;
class QKSprite;

class HXAlertBuyPowerUps : public HXAlertView {
public:
    // Null (logged) when the name is not in "Alerts.plist".
    static Ptr<HXAlertBuyPowerUps> alertWithNameSpriteNameAndPrice(const std::string& name, const std::string& spriteName,
                                                                  int price);
    QKSprite* picture() const { return picture_.get(); }
    QKLabelAtlas* priceLabel() const { return priceLabel_.get(); }
    int price() const { return price_; }
    std::string className() const override { return "HXAlertBuyPowerUps"; }

private:
    void addPictureAndPrice(const std::string& spriteName, int price);
    Ptr<QKSprite> picture_;
    Ptr<QKLabelAtlas> priceLabel_;
    int price_ = 0;
};
