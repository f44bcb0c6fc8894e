// The daily bonus for coming back: at every knock-out the player state asks checkBonusType
// (is a bonus due, and which day of the five-day streak) and then showBonus, which opens
// the bonus-boxes screen once a run. A streak advances after a gap of two calendar days,
// restarts at day 1 after three or more, and gives nothing after one day or a clock set
// back. The manager also keeps the box games' counters from which the boxes screen
// decides how many boxes hold spins, and the direct bucks payout around a bonus button.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Object.h"
#include "ui/HXAlertViewDelegate.h"

class HXBonusBoxesGameLayer;
class QKMenu;
class QKMenuItem;

class DailyBonusManager : public Object, public HXAlertViewDelegate {
public:
    static constexpr const char* kLastOpenDateKey = "last_open_date";
    static constexpr const char* kDelayKey = "daily_bonus_delay_key";
    static constexpr const char* kBonusKey = "daily_bonus_key";
    static constexpr const char* kCountKey = "daily_bonus_count";
    static constexpr const char* kPopupKey = "daily_bonus_popup_key";
    static constexpr const char* kPlaysCountKey = "boxGamePlaysCount";
    static constexpr const char* kSpinWinsCountKey = "boxGameSpinWinsCount";

    static DailyBonusManager* sharedManager();
    // The manager when it has been made, else null.
    static DailyBonusManager* existingManager();
    static void purgeSharedManager();

    void checkBonusType();
    void showBonus();
    int currentDailyBonusType() const { return currentDailyBonusType_; }
    bool needToGiveBonus() const { return needToGiveBonus_; }
    HXBonusBoxesGameLayer* boxesGameLayer() const { return boxesGameLayer_.get(); }

    long getDaysFromLastOpen();
    void saveCurrentDate();
    // The stored day at local midnight; nullopt when absent or unreadable.
    std::optional<double> getLastOpenDate() const;

    long getPlaysCount() const;
    void increasePlaysCount();
    long getSpinWinsCount() const;
    void increaseSpinWinsCount();
    int getSpinsToWinCount() const;

    // The direct payout around a bonus button (no screen makes the button yet).
    void setBonusButton(QKMenuItem* button, QKMenu* menu);
    void giveBonusMoney();
    void addMoneyWithCount(float dt);
    void shakeButton();
    void removeBonusButton();
    void showAlert();
    unsigned moneyCounter() const { return moneyCounter_; }
    bool alertViewWillDismissWithButtonIndexForKey(HXAlertView* alert, int buttonIndex,
                                                   const std::string& key) override;
    void alertViewDidDismissWithButtonIndex(HXAlertView*, int) override {}

    nlohmann::json dumpJson() const;
    std::string className() const override { return "DailyBonusManager"; }

private:
    void appearBoxes();
    int currentDailyBonusType_ = 0;
    bool needToGiveBonus_ = false;
    Ptr<HXBonusBoxesGameLayer> boxesGameLayer_;
    Ptr<QKMenuItem> bonusButton_;
    Ptr<QKMenu> menu_;
    unsigned moneyCounter_ = 0;
};
