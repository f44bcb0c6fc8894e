// The gold-and-bucks bank: five rows, each a gold pack and the bucks pack of ten times as
// much under one price badge that shows the gold pack's price; row 5 is the best value.
// Animated bucks and gold labels wait above the top edge and come down to count when a
// purchase is credited. Shown as a scene of its own; closing calls the block given.
#pragma once

#include "economy/HXBankBase.h"

class HXBucksLabel;
class HXGoldLabel;
class QKSprite;

class HXBank : public HXBankBase {
public:
    static constexpr int kRows = 5;
    static Ptr<QKScene> bankSceneWithCloseBlock(CompletionBlock close);

    // The bucks and gold labels at the top of a bank's screen, on `parent` (their place follows
    // the digits of the bucks the player has).
    static void addCurrencyLabels(QKNode* parent, Size win, float scale, Ptr<HXBucksLabel>& bucks,
                                  Ptr<HXGoldLabel>& gold);

    HXBank();
    ~HXBank() override;
    bool init() override;
    void loadChildren() override;
    void setPriceLabels() override;
    void showStoreButtons() override;
    void storeButtonPressed(Object* sender);

    QKMenuItemSprite* coinsButton(int row) const { return coinsButtons_[row - 1].get(); }
    QKMenuItemSprite* bucksButton(int row) const { return bucksButtons_[row - 1].get(); }
    QKSprite* storePrice(int row) const { return storePrices_[row - 1].get(); }
    HXBucksLabel* bucksLabel() const { return bucksLabel_.get(); }
    HXGoldLabel* goldLabel() const { return goldLabel_.get(); }
    nlohmann::json dumpState() const override;

    std::string className() const override { return "HXBank"; }

private:
    Ptr<QKMenuItemSprite> coinsButtons_[kRows];
    Ptr<QKMenuItemSprite> bucksButtons_[kRows];
    Ptr<QKSprite> storePrices_[kRows];
    Ptr<HXBucksLabel> bucksLabel_;
    Ptr<HXGoldLabel> goldLabel_;
};
