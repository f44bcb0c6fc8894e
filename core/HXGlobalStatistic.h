// The player's state: the currencies (bucks with their unpaid fractions, bucks spent,
// gold; spins through the slot machine), the items owned, used and chosen as
// favourites, the version and launch data, the play time, the statistics counters and
// the achievements, all kept in the user defaults under fixed keys. It holds the rules
// by which hits earn bucks, pays for items, counts free items as owned, clears the play
// field, builds the player prompts (rate, like, follow, gift ...) and answers them.
//
// One instance, made on first use (at launch by the application delegate).
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/progression/HXProgressionHooks.h"
#include "platform/Value.h"
#include "ui/HXAlertViewDelegate.h"

class NewGrumbo;
class HXSlotsManager;
class HXCurrencyCounter;
class HXAlertView;

class HXGlobalStatistic : public Object,
                          public HXAlertViewDelegate,
                          public HXMissionManagerDelegate,
                          public HXExperienceManagerDelegate {
public:
    // ---- user-defaults keys ------------------------------------------------------
    static constexpr const char* kVersionKey = "version";
    static constexpr const char* kLaunchesCountKey = "applicationLaunchesCount";
    static constexpr const char* kFirstLaunchTimeKey = "firstLaunchTime";
    static constexpr const char* kLastLaunchTimeKey = "lastLaunchTime";
    static constexpr const char* kPreviousKnockOutsKey = "previosKnockOutsCount";
    static constexpr const char* kKnockOutsKey = "knocksOutCount";
    static constexpr const char* kMoneyKey = "money";
    static constexpr const char* kSpendMoneyKey = "spendMoney";
    static constexpr const char* kCoinsKey = "coinsCount";
    static constexpr const char* kGameTimeKey = "gameTime";
    static constexpr const char* kBoughtItemsKey = "boughtItems";
    static constexpr const char* kUsedItemsKey = "usedItems";
    static constexpr const char* kFavoritesKey = "favorites";
    static constexpr const char* kGameRatedCountKey = "GameRatedCount";
    static constexpr const char* kBloodVersionAvailableKey = "kHXStatisticIsBloodVersionAvailableKey";
    static constexpr const char* kReachedAchievementsKey = "reachedAchievements";
    static constexpr const char* kCachedAchievementsKey = "cachedAchievements";
    static constexpr const char* kOldAchievementsKey = "achievementDict";
    static constexpr const char* kAchievementsFile = "AchievmentsList.plist";
    // Posted with the item id as the object whenever an item is recorded as bought.
    static constexpr const char* kItemBoughtNotification = "item is bought";
    // The most bucks, bucks spent or gold a balance holds: the counters show numbers up to it (the
    // bucks counter's number is a signed 32-bit one). Sums stop there and at 0, never wrapping.
    static constexpr long kMaxMoney = 2147483647;
    // Earnings reach the save at most this many seconds after they were credited (a spending at once).
    static constexpr double kMoneySaveDelay = 3.0;
    static HXGlobalStatistic* sharedStatistic();
    // Forgets the instance (tests; a change of data folder).
    static void purgeSharedStatistic();

    HXGlobalStatistic();
    ~HXGlobalStatistic() override;
    bool init();

    // ---- life cycle and time ----------------------------------------------------
    void applicationLaunched();
    void saveStatistic();
    // Writes the bucks and the bucks spent and writes the store out (the file only when it changed).
    void saveMoney();
    void resumeTimeCounting();
    void sceneUpdate(float dt);
    void controllerDidChanged();
    double startTime() const { return startTime_; }       // seconds since 1970
    void setStartTime(double secondsSince1970) { startTime_ = secondsSince1970; }
    static std::string currentVersion();
    bool isFirstLaunchAfterInstall() const { return isFirstLaunchAfterInstall_; }
    NewGrumbo* grumbo() const { return grumbo_; }
    // Not owned: the game scene sets it, and clears it before the character goes.
    void setGrumbo(NewGrumbo* character) { grumbo_ = character; }
    double gameTime() const { return gameTime_; }
    float timeSinceLastControllerChange() const { return timeSinceLastControllerChange_; }
    bool isDefaultsSynchronizationOn() const { return isDefaultsSynchronizationOn_; }
    void setIsDefaultsSynchronizationOn(bool on) { isDefaultsSynchronizationOn_ = on; }

    // ---- bucks ------------------------------------------------------------------
    long money() const { return money_; }
    long spendMoney() const { return spendMoney_; }
    float cents() const { return cents_; }
    float profitMultiplierForController() const;
    // The earnings of a hit; answers the amount credited (0 while the character is
    // knocked out). The level does not change the amount.
    float addMoneyWithLevel(float amount, unsigned level);
    // The grade level the last earnings came with (none changes the amount, so only this
    // shows which one an item passed).
    unsigned lastMoneyLevel() const { return lastMoneyLevel_; }
    // The same, then reports the amount credited to the power-up slot at the hit (metres).
    float addMoneyWithLevelAtPosition(float amount, unsigned level, const b2Vec2& metres);
    void addForcedMoneySetToLabel(float amount, bool setToLabel);
    void addForcedMoney(float amount) { addForcedMoneySetToLabel(amount, true); }
    // A payout of whole bucks (a mini-game's score): all of it reaches the balance and the bucks
    // label at once, whatever the cents hold (they wait for more than a buck of earnings).
    void addWholeBucks(long bucks);
    void addMoneyAnimatedDelay(int amount, float delay);
    void addMoneyAnimated(int amount) { addMoneyAnimatedDelay(amount, 0.2f); }

    // ---- gold and spins -----------------------------------------------------------
    long coinsCount() const;
    void changeCoinsCountByNumberForced(int change, bool forced);
    void changeCoinsCountByNumber(int change) { changeCoinsCountByNumberForced(change, false); }
    void addCoinsAnimated(int amount);
    void addSpinsAnimated(int amount);
    HXSlotsManager* slotsManager();
    // The slot machine's model when it has been made, else null.
    HXSlotsManager* existingSlotsManager() const { return slotsManager_.get(); }
    HXCurrencyCounter* currencyCounter() const { return currencyCounter_.get(); }

    // ---- items ----------------------------------------------------------------------
    void useItem(const std::string& itemID);
    bool isItemUsed(const std::string& itemID) const;
    void addItemToBought(const std::string& itemID);
    bool isItemBought(const std::string& itemID) const;
    bool buyItemWithPriceInCoins(int price, bool inCoins);
    void showCoinsAlertForAmount(int amount);
    void showBucksAlertForAmount(int amount);
    unsigned itemsCount() const;
    void wearUpCloth();
    const std::vector<std::string>& usedItems() const { return usedItems_; }
    // The photo face of the character, when the player made one (none yet).
    Data* faceData() const { return nullptr; }

    // ---- field ------------------------------------------------------------------------
    void clearScreen();

    // ---- the other edition ------------------------------------------------------------
    void setIsBloodVersionAvailable(bool available);
    bool isBloodVersionAvailable() const { return true; }

    // ---- statistics and achievements --------------------------------------------------
    void increaseStatisticsForKey(const std::string& key) { increaseStatisticsForKeyByValue(key, 1); }
    void increaseStatisticsForKeyByValue(const std::string& key, int value);
    long getStatistcsForKey(const std::string& key) const;
    void setStatisticsIntegerValueForKey(long value, const std::string& key);
    void reachAchievementForKey(const std::string& key);
    void combinedAchievementWithItem(const std::string& itemID);
    void postAchievInBackground(const std::string& achievementID);
    void synchronizeAchievements();
    void grumboKnockedOut();
    bool isAchievementReached(const std::string& key) const;
    // Counter key → one entry {"numberToReach", "statisticsID"} or an array of them.
    static Dictionary* achievementsStats();
    // Waits for the achievement reports still on their way (end of the program, tests).
    static void waitForBackgroundReports();
    // Forgets the counter index (tests with another achievements list).
    static void forgetAchievementsStats();

    // ---- prompts (not shown; the caller shows them with showAlert) ---------------------
    Ptr<HXAlertView> rateMeAlert();
    Ptr<HXAlertView> facebookAlert();
    Ptr<HXAlertView> twitterAlert();
    Ptr<HXAlertView> sendTweetAlert();
    Ptr<HXAlertView> giftAppAlert();
    Ptr<HXAlertView> collectionAlert();
    Ptr<HXAlertView> bloodVersionUpdateAdAlert();
    // The prompt for the n-th knock-out since the latest installation or update; null
    // for the other counts.
    Ptr<HXAlertView> promptForKnockOutNumber(long n);
    void showAlert(Object* alert);
    void showWarning();
    bool alertViewWillDismissWithButtonIndexForKey(HXAlertView* alert, int buttonIndex,
                                                   const std::string& key) override;
    void alertViewDidDismissWithButtonIndex(HXAlertView* alert, int buttonIndex) override {}
    void showTweeterLoading();
    void showTweeterController();
    void endLoadingWithController(Object* sheet);
    bool didDismissTweetController() const { return didDismissTweetController_; }

    // ---- the progression layer's slots (all empty: see HXProgressionHooks) ------------
    HXMissionsSlot& missionsManager() { return progression_.missions(); }
    HXExperienceSlot& experienceManager() { return progression_.experience(); }
    HXPowerUpSlot& powerUpManager() { return progression_.powerUps(); }
    HXItemGradeSlot& itemGradeManager() { return progression_.grades(); }
    HXBlitzSlot& blitzStatistics() { return progression_.blitz(); }
    const HXProgressionHooks& progressionHooks() const { return progression_; }
    // Fills the slots of missions, grades and blitz (tests and the runner's developer option
    // only; the game leaves them empty).
    void fillProgressionSlots() { progression_.fillSlots(this, this); }
    // A grade service of the caller's making in the grades slot (tests that grade an item),
    // and every slot emptied again.
    void fillGradesSlot(Ptr<HXItemGradeManager> grades) { progression_.fillGradesSlot(std::move(grades)); }
    void emptyProgressionSlots() { progression_.emptySlots(); }
    // Completed missions: each queues its banner, earns its experience over the bar time of
    // its award class and is counted.
    void missionsCompletedWithInfo(Array* completed, Dictionary* info) override;
    // What the experience bar shows: queued with the progress animations; a new level also
    // raises the counter "GrumboLevel".
    void experienceIncreasedByWithBarAnimationDurationWithDelay(float xp, float seconds, bool delay) override;
    void obtainedNewLevelWithSkillPointsWithIncreasedExperience(unsigned level, unsigned skillPoints, float xp) override;
    // The page the power-up shop closed on, for the run.
    long powerUpBankLastPage() const { return powerUpBankLastPage_; }
    void setPowerUpBankLastPage(long page) { powerUpBankLastPage_ = page; }
    // The blitz counterpart of the money reports: nothing counts blitz points yet.
    void addBlitzPoints(float) {}

    // For the state dump: the currencies, the item clock and the earnings multiplier.
    nlohmann::json dumpJson() const;

    std::string className() const override { return "HXGlobalStatistic"; }

private:
    void registerDefaults();
    // The typed reads of the player's own keys at launch: a stored value of the wrong kind is reset
    // (logged) now, not when a reader first comes to it; a balance outside 0 … kMaxMoney, and a
    // negative count or play time, as well.
    void checkStoredKinds();
    static void checkCounterKinds();
    // The number stored under the key when it lies within 0 … most; one outside is reset to its
    // default (one log line) and the default answered.
    static int64_t storedCount(const char* key, int64_t most = INT64_MAX);
    // Puts the balances into the store, for the next write-out to carry them.
    void storeMoney();
    void synchronizeStore();
    // A save of the balances after the delay (none when one is already due sooner).
    void saveMoneyAfterDelay(double delay);
    // Whole bucks onto the balance (bounded, saved soon, the label set when asked), and the
    // millionaire's check for that amount.
    void creditWholeBucks(double whole, double amount, bool setToLabel);
    static void registerAchievementDefaults(Dictionary& defaults);
    void migrateFavorites();
    void recordFreeItemsAsBought();
    void detectNewVersion();
    void addPlayTime();
    static void appendCachedAchievement(const std::string& achievementID);
    // Reports on a thread of its own; a failure goes back to the waiting list (main thread).
    static void reportInBackground(const std::string& achievementID);
    Ptr<HXAlertView> alertNamed(const std::string& name);
    void openWebPage(const std::string& title, const std::string& url, bool pauseDirector);

    double startTime_ = 0;
    long money_ = 0;
    float cents_ = 0;
    unsigned lastMoneyLevel_ = 0;
    long spendMoney_ = 0;
    NewGrumbo* grumbo_ = nullptr;
    float timeSinceLastControllerChange_ = 0;
    double gameTime_ = 0;
    bool isDefaultsSynchronizationOn_ = true;
    bool isFirstLaunchAfterInstall_ = false;
    std::vector<std::string> usedItems_;
    Ptr<HXSlotsManager> slotsManager_;
    Ptr<HXCurrencyCounter> currencyCounter_;
    bool didDismissTweetController_ = false;
    HXProgressionHooks progression_;
    long powerUpBankLastPage_ = 0;
};
