// The spins store: the 10, 30 and 90 spins packs, each bought by its button or its price
// badge, with an animated spins label. It opens behind the limited offer, which it shows
// first; its own buttons appear when the offer is left.
#pragma once

#include "economy/HXBankBase.h"

class HXSpinsBankBulbsButton;
class HXSpinsBankLimited;
class HXSpinsLabel;

class HXSpinsBank : public HXBankBase, public HXBankDelegate {
public:
    static constexpr int kPacks = 3;
    // Pushes a scene holding a new spins bank whose owner is the given object (held weakly
    // until the scene is made); the owner pops it in bankShouldRemove.
    template <class Owner>
    static void pushSceneWithDelegate(Owner* owner) {
        pushSceneWithOwner(WeakPtr<Object>(owner), static_cast<HXBankDelegate*>(owner));
    }
    HXSpinsBank();
    ~HXSpinsBank() override;
    bool init() override;
    void loadChildren() override;
    void setPriceLabels() override;
    void storeButtonPressed(Object* sender);
    void bankShouldRemove(QKLayer* bank) override;
    void bankShouldRemoveRecursively(QKLayer* bank) override;

    HXSpinsBankLimited* limited() const { return limited_.get(); }
    HXSpinsLabel* spinsLabel() const { return spinsLabel_.get(); }
    QKMenuItemSprite* button(int i) const { return buttons_[i].get(); }
    QKMenuItemSprite* storePrice(int i) const { return storePrices_[i].get(); }
    nlohmann::json dumpState() const override;
    std::string className() const override { return "HXSpinsBank"; }

private:
    static void pushSceneWithOwner(WeakPtr<Object> owner, HXBankDelegate* delegate);
    Ptr<QKMenuItemSprite> buttons_[kPacks];  // 10, 30, 90 (the bulbs button)
    Ptr<QKMenuItemSprite> storePrices_[kPacks];
    Ptr<HXSpinsBankLimited> limited_;
    Ptr<HXSpinsLabel> spinsLabel_;
};
