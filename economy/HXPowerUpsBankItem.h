// One offer of the power-up shop: the plate (its touch area) with the turning shine and
// rays, the icon, the count and the optional labels. An unmoved tap asks to buy: the
// purchase alert "PowerUpBuy" when the gold suffices, else the not-enough-gold alert (or
// only a sound while the store's products have not arrived). The alert's yes buys.
#pragma once

#include <string>

#include "economy/PowerUpBuyDelegate.h"
#include "engine/QKLayer.h"
#include "engine/QKSprite.h"
#include "platform/Value.h"
#include "ui/HXAlertViewDelegate.h"

class HXPowerUpsBankItem : public QKLayer, public HXAlertViewDelegate {
public:
    // Ahead of the page view (which takes the swipe and swallows it): the offer only watches.
    static constexpr int kTouchPriority = -2147483647 - 1;
    static Ptr<HXPowerUpsBankItem> itemWithItemData(const Dictionary* data);
    bool initWithItemData(const Dictionary* data);

    void askToBuy();
    bool alertViewWillDismissWithButtonIndexForKey(HXAlertView* alert, int buttonIndex, const std::string& key) override;
    void registerWithTouchDispatcher() override;
    bool touchBeganWithEvent(QKTouch* touch, QKEvent* event) override;
    void touchMovedWithEvent(QKTouch* touch, QKEvent* event) override;
    void touchEndedWithEvent(QKTouch* touch, QKEvent* event) override;

    QKSprite* freeBadge() const { return freeBadge_.get(); }
    QKSprite* background() const { return bgrSprite_.get(); }
    PowerUpBuyDelegate* delegate() const { return delegate_; }
    void setDelegate(PowerUpBuyDelegate* d) { delegate_ = d; }
    const std::string& powerUpKey() const { return powerUpKey_; }
    int amount() const { return powerUpAmount_; }
    int price() const { return price_; }
    std::string className() const override { return "HXPowerUpsBankItem"; }

private:
    void iconBounceAnimationScalePeriod(QKNode* node, float amplitude, float period);
    Ptr<QKSprite> bgrSprite_;
    Ptr<QKSprite> freeBadge_;
    bool touchMoved_ = false;
    std::string powerUpKey_;
    std::string powerUpSpriteFrameName_;
    int powerUpAmount_ = 0;
    int price_ = 0;
    PowerUpBuyDelegate* delegate_ = nullptr;
};
