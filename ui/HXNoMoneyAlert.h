// The pop-up that drops in when the player cannot pay: it offers the two currency packs
// of the store that best fit the missing amount, each a big button with the pack's price,
// and a not-now button. It takes every touch while shown (its buttons first). A pack
// button starts the purchase; any button lifts it away.
//
// Tiers (missing gold / bucks): 0 up to 100 / 1,000; 1 up to 320 / 3,200; 2 up to 550 /
// 5,500; 3 up to 1,140 / 11,400. Past the top tier it offers the two largest packs.
#pragma once

#include <string>
#include <vector>

#include "ui/HXModalLayer.h"
#include "platform/Value.h"

class QKMenu;
class QKMenuItemSprite;
class QKSprite;
class QKLabelTTF;

class HXNoMoneyAlert : public HXModalLayer {
public:
    static constexpr int kAlertZ = 500;

    struct Offer {
        int tier = -1;  // 0 … 3
        std::string purchaseID, boostedPurchaseID;
    };
    // The tier and the two packs for a shortfall (nothing for a count of 0 or less).
    static Offer offerForShortfall(int count, bool coins);
    static float getItemPriceOffset(const std::string& productID);
    static Point getPriceLabelPositionForID(const std::string& productID);
    // The store's price of the product in its own locale; "" when the store lacks it.
    static std::string getPriceForItem(const std::string& productID);

    HXNoMoneyAlert();
    ~HXNoMoneyAlert() override;
    bool initWithBucksCount(int missing);
    bool initWithCoinsCount(int missing);
    bool initWithBucksCountCoinsCount(int bucks, int coins);
    // A gold count other than 0 wins over the bucks; a null parent leaves it unshown.
    bool initWithBucksCountCoinsCountParent(int bucks, int coins, QKNode* parent);

    void storeButtonPressed(Object* sender);
    void runShowAnimation();
    void runHideAnimation();

    int missingAmount() const { return missing_; }
    bool isCoins() const { return coinsIndex_ >= 0; }
    int buckIndex() const { return buckIndex_; }
    int coinsIndex() const { return coinsIndex_; }
    const std::string& purchaseID() const { return purchaseID_; }
    const std::string& boostedPurchaseID() const { return boostedPurchaseID_; }
    float initialAlertHeight() const { return initialAlertHeight_; }
    QKSprite* background() const { return background_.get(); }
    QKMenu* menu() const { return menu_.get(); }
    QKMenuItemSprite* firstPurchaseMenuItem() const { return firstPurchaseMenuItem_.get(); }
    QKMenuItemSprite* secondPurchaseMenuItem() const { return secondPurchaseMenuItem_.get(); }
    QKMenuItemSprite* cancelMenuItem() const { return cancelMenuItem_.get(); }
    QKSprite* firstBadge() const { return firstBadge_.get(); }
    QKSprite* secondBadge() const { return secondBadge_.get(); }
    // The price texts shown ("" when the store lacks the product).
    const std::string& firstPriceText() const { return firstPriceText_; }
    const std::string& secondPriceText() const { return secondPriceText_; }
    bool isLeaving() const { return leaving_; }

    // The pop-up last made (tests and the state dump); null when none is alive.
    static HXNoMoneyAlert* lastAlert();
    // The pop-ups alive on stage now.
    static std::vector<HXNoMoneyAlert*> shownAlerts();
    Ptr<Dictionary> dumpState();

    void onEnter() override;
    void onExit() override;
    std::string className() const override { return "HXNoMoneyAlert"; }

private:
    void initPurchases();
    Ptr<QKSprite> addBadge(int index, const std::string& productID, float y, bool white, std::string& priceText);

    Ptr<QKSprite> background_;
    Ptr<QKMenu> menu_;
    Ptr<QKMenuItemSprite> firstPurchaseMenuItem_, secondPurchaseMenuItem_, cancelMenuItem_;
    Ptr<QKSprite> firstBadge_, secondBadge_;
    int buckIndex_ = -1;
    int coinsIndex_ = -1;
    int missing_ = 0;
    std::string purchaseID_, boostedPurchaseID_;
    std::string firstPriceText_, secondPriceText_;
    float initialAlertHeight_ = 0;
    bool leaving_ = false;
};
