// The badge under an item cell's icon while the item is not bought: the price in bucks
// or gold on its badge, or the animated spin-to-win badge of a slot-machine prize. It
// can carry a sale badge with the discount and a dress label for costumes; when the
// player cannot pay, it swings sideways with a damped shake.
#pragma once

#include <string>

#include "engine/QKNode.h"

class QKLabelAtlas;
class QKSprite;

class HXMenuItemPrice : public QKNode {
public:
    static constexpr int kSpinAnimationTag = 5;
    static constexpr int kShakesToEnd = 8;

    static Ptr<HXMenuItemPrice> priceWithPriceInBucks(int amount);
    static Ptr<HXMenuItemPrice> priceWithPriceInCoins(int amount);
    static Ptr<HXMenuItemPrice> priceWithPriceInSpins();

    HXMenuItemPrice();
    ~HXMenuItemPrice() override;
    bool init();
    bool initWithPriceInBucks(int amount);
    bool initWithPriceInCoins(int amount);
    bool initWithPriceInSpins();

    void addPriceBackgroundPosition(const std::string& frameName, Point position);
    void addPriceLabelPricePosition(const std::string& charMapFile, int amount, Point position);
    void addCostumeIdent();
    void addDiscountBadge(int percent);

    void animatePrice();
    void shake();
    void showDiscountAppearAfterDelay(float seconds);
    void showDiscountPresentAnimation();

    // Where the badge art rests between shakes.
    static Point restPoint();

    bool isOnDiscount() const { return isOnDiscount_; }
    bool animated() const { return animated_; }
    bool isShaking() const { return shaking_; }
    int shakeCount() const { return shakeCount_; }
    int amount() const { return amount_; }
    bool inCoins() const { return inCoins_; }
    bool inSpins() const { return animated_; }
    QKSprite* priceBackground() const { return priceBackground_.get(); }
    QKLabelAtlas* priceLabel() const { return priceLabel_.get(); }
    QKSprite* costumeIdent() const { return costumeIdent_.get(); }
    QKSprite* discountBadge() const { return discountBadge_.get(); }

    // One frame of the shake (scheduled every frame while it runs).
    void updateShake(float dt);

    std::string className() const override { return "HXMenuItemPrice"; }

private:
    Ptr<QKSprite> priceBackground_;
    Ptr<QKLabelAtlas> priceLabel_;
    Ptr<QKSprite> costumeIdent_;
    Ptr<QKSprite> discountBadge_;
    bool isOnDiscount_ = false;
    bool animated_ = false;
    bool shaking_ = false;
    bool inCoins_ = false;
    int amount_ = 0;
    int shakeCount_ = 0;
    int shakesToEnd_ = kShakesToEnd;
    int shakeAmplitude_ = 0;
    int shakeDirectionMultiplier_ = 0;
};
