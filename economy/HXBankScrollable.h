// A bank of five packs side by side on a horizontally scrolling strip, largest first: each
// pack a picture with a price badge under it (and, on the four larger ones, a badge of the
// free extra). A tap on a picture or on its badge buys that pack. The gold and the bucks
// banks fill in the pictures, the store ids and the free badges.
#pragma once

#include <string>
#include <vector>

#include "economy/HXBankBase.h"
#include "economy/HXBankScrollableItem.h"
#include "engine/QKScrollView.h"

class HXBankScrollable : public HXBankBase, public QKScrollViewDelegate {
public:
    HXBankScrollable();
    ~HXBankScrollable() override;
    bool init() override;
    void loadChildren() override;
    void setPriceLabels() override;
    void showStoreButtons() override;
    void showLabelWithDelay(QKSprite* node, float delay);
    void scrollViewTapAtPosition(QKScrollView* view, Point position) override;
    void back(Object* sender);
    void close(Object* sender) override;

    virtual std::vector<std::string> iconFrameNames() const { return {}; }
    virtual std::vector<std::string> freeBadgeFrameNames() const { return {}; }
    virtual std::vector<std::string> storeIDs() const { return {}; }

    QKScrollView* scrollView() const { return scrollView_.get(); }
    const std::vector<Ptr<HXBankScrollableItem>>& itemIcons() const { return itemIcons_; }
    const std::vector<Ptr<QKSprite>>& priceButtons() const { return priceButtons_; }
    float edgeOffset() const { return edgeOffset_; }
    nlohmann::json dumpState() const override;
    std::string className() const override { return "HXBankScrollable"; }

private:
    Ptr<QKScrollView> scrollView_;
    std::vector<Ptr<HXBankScrollableItem>> itemIcons_;
    std::vector<Ptr<QKSprite>> priceButtons_;
    float edgeOffset_ = 0;
};
