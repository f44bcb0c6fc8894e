// The power-up shop: a scene of its own selling power-up units for gold, one page a kind
// of offer ("PowerUpsBankItems.plist"), swiped or moved by the slider below. A confirmed
// offer adds its units to the owned counts (a pack gives a sixth of its amount to each of
// the six kinds) and then takes the gold; the row of power-up buttons counts them up. The
// page it closes on is the page it opens on next time. Closing calls the block given.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/HXPowerUpsBankDataSource.h"
#include "economy/HXPowerUpsRowView.h"
#include "economy/PowerUpBuyDelegate.h"
#include "engine/QKLayer.h"
#include "engine/QKPageView.h"
#include "ui/HXAlertViewDelegate.h"

class HXGoldLabel;
class HXOffscreenGrumboSpeech;
class QKPageControlSlider;
class QKScene;

class HXPowerUpsBank : public QKLayer,
                       public PowerUpBuyDelegate,
                       public HXPowerUpsRowDelegate,
                       public QKPageControlDelegate,
                       public HXAlertViewDelegate {
public:
    using CompletionBlock = std::function<void()>;
    static constexpr int kPack = -1;  // the sold name "PowerUpPack"
    static Ptr<QKScene> bankSceneWithCloseBlock(CompletionBlock close);

    HXPowerUpsBank();
    ~HXPowerUpsBank() override;
    bool init();

    void close(Object* sender);
    void help(Object* sender);
    void buyPowerUpAmountPrice(const std::string& powerUpName, int amount, int price) override;
    void increasePowerUpByAmount(int type, int amount);
    void showNoMoneyAlert(int missingGold) override;
    void hideTitle();
    void showTitle();
    void powerUpsRowDidHide(HXPowerUpsRowView* row) override;
    void controlDidMoveBy(Object* control, float dx) override;
    void controlDidSelectPage(Object* control, int page) override;
    void playPageChangeSound() override;
    bool alertViewWillDismissWithButtonIndexForKey(HXAlertView*, int, const std::string&) override { return true; }

    const CompletionBlock& completionBlock() const { return completionBlock_; }
    void setCompletionBlock(CompletionBlock b) { completionBlock_ = std::move(b); }
    QKPageView* pageView() const { return pageView_.get(); }
    QKPageControlSlider* slider() const { return slider_.get(); }
    HXPowerUpsBankDataSource* dataSource() const { return dataSource_.get(); }
    HXPowerUpsRowView* rowView() const { return powerUpAnimIcons_.get(); }
    const std::vector<std::string>& helpKeys() const { return helpKeys_; }

    // The shop on stage now (the state dump); null when none is.
    static HXPowerUpsBank* shownBank();
    nlohmann::json dumpJson() const;
    void onEnter() override;
    void onExit() override;
    std::string className() const override { return "HXPowerUpsBank"; }

private:
    CompletionBlock completionBlock_;
    Ptr<QKPageControlSlider> slider_;
    Ptr<QKPageView> pageView_;
    Ptr<HXPowerUpsBankDataSource> dataSource_;
    std::vector<std::string> helpKeys_;
    Ptr<HXPowerUpsRowView> powerUpAnimIcons_;
    Ptr<HXOffscreenGrumboSpeech> grumboSpeech_;
    Ptr<HXGoldLabel> goldLabel_;
};
