// The limited offer in front of the spins store: only the 90-spins pack, with a back arrow.
// Leaving it without buying reveals the spins store; leaving it after spins were bought
// (any spins count-up while it exists) closes the whole spins bank, as does dismissing its
// "NoInternet" warning.
#pragma once

#include "economy/HXBankBase.h"

class HXSpinsBankBulbsButton;
class Notification;

class HXSpinsBankLimited : public HXBankBase {
public:
    static constexpr const char* kProduct = "QLMWX90ExtraSpins";
    HXSpinsBankLimited();
    ~HXSpinsBankLimited() override;
    bool init() override;
    void loadChildren() override;
    void setPriceLabels() override;
    void storeButtonPressed(Object* sender);
    void close(Object* sender) override;
    bool alertViewWillDismissWithButtonIndexForKey(HXAlertView* alert, int buttonIndex, const std::string& key) override;
    void spinsBought(Notification* n);

    HXSpinsBankBulbsButton* buttonSpins() const { return buttonSpins01_.get(); }
    QKMenuItemSprite* storePrice() const { return storePrice01_.get(); }
    bool isSpinsBought() const { return spinsBought_; }
    nlohmann::json dumpState() const override;
    std::string className() const override { return "HXSpinsBankLimited"; }

private:
    Ptr<HXSpinsBankBulbsButton> buttonSpins01_;
    Ptr<QKMenuItemSprite> storePrice01_;
    bool spinsBought_ = false;
};
