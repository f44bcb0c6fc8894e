// The row of the six power-up buttons above the shop's page: it pops in while a bought
// count runs up (the currency counter's show notification) and goes again when the count
// is done, telling its delegate, which brings the page title back.
#pragma once

#include <vector>

#include "engine/QKNode.h"

class HXMenuItemPowerUp;
class HXPowerUpsRowView;

class HXPowerUpsRowDelegate {
public:
    virtual ~HXPowerUpsRowDelegate() = default;
    virtual void powerUpsRowDidHide(HXPowerUpsRowView* row) = 0;
};

class HXPowerUpsRowView : public QKNode {
public:
    HXPowerUpsRowView();
    ~HXPowerUpsRowView() override;
    bool init();
    void show(Object* sender);
    void hide(Object* sender);
    void powerUpButtonPressed(Object*) {}
    bool isShown() const { return needToHide_; }
    HXMenuItemPowerUp* itemAt(size_t k) const { return k < items_.size() ? items_[k].get() : nullptr; }
    void setDelegate(HXPowerUpsRowDelegate* d) { delegate_ = d; }
    HXPowerUpsRowDelegate* delegate() const { return delegate_; }
    std::string className() const override { return "HXPowerUpsRowView"; }

private:
    std::vector<Ptr<HXMenuItemPowerUp>> items_;
    bool needToHide_ = false;
    HXPowerUpsRowDelegate* delegate_ = nullptr;
};
