// The button of one power-up type: its icon with the owned-count badge under it. The fan of
// the power-up menu and the power-up shop use it. While the currency counter counts the
// type's units (a purchase) the badge follows the counted amount.
#pragma once

#include <string>

#include "economy/progression/HXPowerUpCounter.h"
#include "engine/QKMenuItem.h"
#include "engine/QKProtocols.h"
#include "engine/QKSprite.h"

class HXMenuItemPowerUp : public QKMenuItem, public QKRGBAProtocol {
public:
    static constexpr int kCounterActionTag = 1;

    static Ptr<HXMenuItemPowerUp> itemWithPowerUpTypeTargetSelector(int type, Object* target, SEL_CallFuncO selector);
    ~HXMenuItemPowerUp() override;
    bool initWithPowerUpTypeTargetSelector(int type, Object* target, SEL_CallFuncO selector);

    // The per-type art and keys; empty outside 1 to 6.
    static std::string iconFrameForType(int type);
    static std::string largeActivatedFrameForType(int type);
    static std::string helpKeyForType(int type);
    // No type has a store product: always empty.
    static std::string storeIDForType(int type);

    std::string storeID() const { return storeIDForType(powerUpType_); }
    std::string helpKey() const { return helpKeyForType(powerUpType_); }
    // A new sprite of the large activated icon at the world position of this button's icon.
    Ptr<QKSprite> getPowerUpSprite();
    void synchronizeCount();
    void updateAmountFromCounter(float dt = 0);
    // The counter's notifications carry the type as their object.
    void startCountAnimation(int type);
    void stopCountAnimation(int type);
    bool isCounting() const { return counting_; }
    void showCounterForTime(float t);
    void hideCounterForTime(float t);

    void selected() override;
    void unselected() override;
    // Fades reach the icon and its badge together; the colour is the icon's.
    uint8_t opacity() const override;
    void setOpacity(uint8_t opacity) override;
    qkColor3B color() const override;
    void setColor(qkColor3B color) override;

    int powerUpType() const { return powerUpType_; }
    HXPowerUpCounter* counter() const { return counter_.get(); }
    QKSprite* powerUpSprite() const { return powerUpSprite_.get(); }

private:
    Ptr<QKSprite> powerUpSprite_;
    int powerUpType_ = 0;
    Ptr<HXPowerUpCounter> counter_;
    bool counting_ = false;
};

// The button with the plus icon that leads to the power-up shop.
class HXPowerUpBankMenuItem : public QKMenuItem {
public:
    static Ptr<HXPowerUpBankMenuItem> itemWithTargetSelector(Object* target, SEL_CallFuncO selector);
    bool initWithTargetSelector(Object* target, SEL_CallFuncO selector);
    void selected() override;
    void unselected() override;
    QKSprite* powerUpBankMenuItemSpriteBackground() const { return background_.get(); }

private:
    Ptr<QKSprite> background_;
};
