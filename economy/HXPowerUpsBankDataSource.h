// The pages of the power-up shop from "PowerUpsBankItems.plist": each page a title, a slider
// mark, a help alert and its offers side by side. An offer without a sold name ("PowerUpName")
// or with a name the shop does not sell is left off its page (logged): it would take gold
// for nothing.
#pragma once

#include <string>
#include <vector>

#include "economy/PowerUpBuyDelegate.h"
#include "engine/QKPageView.h"
#include "platform/Object.h"
#include "platform/Value.h"

class HXPowerUpsBankDataSource : public Object, public QKPageViewDataSource {
public:
    static constexpr const char* kItemsFile = "PowerUpsBankItems.plist";
    // The power-up type of a sold name: 1 to 6, 0 for "PowerUpPack" and for any other name.
    static int powerUpTypeForName(const std::string& name);
    static bool isSoldName(const std::string& name);
    // The pages of the file, each offer checked; empty (logged) when the file is missing or broken.
    static Ptr<Array> loadItemsData(const std::string& file = kItemsFile);

    bool initWithItemsDataItemsDelegate(Array* pages, PowerUpBuyDelegate* delegate);

    float minPageScale() override { return 0.1f; }
    float pageWidth() override;
    int numberOfPages() override;
    int maxVisiblePagesCount() override { return 10; }
    std::string textUpName() override { return "Power_bank.png"; }
    std::string titleNameByPageIndex(int index) override;
    bool titlePosition(Point& out) override;
    bool touchRect(Rect& out) override;
    Ptr<QKNode> createNodeByIndex(int index) override;

    Dictionary* page(int index) const;
    void runDancingAnimationOnNodeDelay(QKNode* node, float delay);
    void doElasticScaleInAnimationWithObjectRotationWithDurationAfterDelay(QKNode* node, float rotation, float duration,
                                                                           float delay);

private:
    Ptr<Array> itemsData_;
    PowerUpBuyDelegate* itemsBuyDelegate_ = nullptr;
};
