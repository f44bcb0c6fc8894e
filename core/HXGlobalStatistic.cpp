/*
 * Holds the player's lasting state (bucks, gold, used and bought items, play time, version) on top
 * of UserDefaults. The shared object is built on first access; init registers the defaults,
 * repairs stored values, loads the balances and adds the state dump's sections. Bucks live in
 * members and are copied to the store at each write-out, while gold is read from and written to
 * the store directly. Earnings pass through a multiplier and a remainder of cents before whole
 * bucks reach the balance, the label and a delayed save. Purchases take the price here, and
 * recording the item as bought is a separate call.
 */
#include "core/HXGlobalStatistic.h"

#include <cmath>

#include "character/NewGrumbo.h"
#include "core/HXElementsLoader.h"
#include "core/HXGameItemController.h"
#include "core/HXGameLayer.h"
#include "core/HXGameScene.h"
#include "core/HXGlobalGameObjectsCache.h"
#include "economy/progression/HXExperienceBar.h"
#include "economy/progression/HXExperienceMenu.h"
#include "core/HXPhysicalParticlesCache.h"
#include "economy/DailyBonusManager.h"
#include "economy/HXAchievementView.h"
#include "economy/HXAnimationManager.h"
#include "economy/HXCurrencyCounter.h"
#include "economy/HXPowerUpsBank.h"
#include "economy/InAppPurchaseManager.h"
#include "economy/VQSTapJoyHelper.h"
#include "economy/progression/HXPowerUpManager.h"
#include "economy/progression/HXProgressionReports.h"
#include "engine/QKFileUtils.h"
#include "items/framework/HXGasolineHelper.h"
#include "minigames/HXMushroomsController.h"
#include "minigames/HXSlotsManager.h"
#include "platform/Analytics.h"
#include "platform/Application.h"
#include "platform/Calendar.h"
#include "platform/DelayedPerform.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/OfferWallClient.h"
#include "platform/StateDump.h"
#include "platform/UserDefaults.h"
#include "ui/HXAlertView.h"
#include "ui/HXBucksLabel.h"
#include "ui/HXGoldLabel.h"
#include "ui/HXMenuLayer.h"
#include "ui/HXNoMoneyAlert.h"
#include "wardrobe/HXWardrobeLoader.h"

namespace {
// Made on first access and dropped by purgeSharedStatistic. The dump sections that need it test it
// for null, because a dump can come before or after its life.
Ptr<HXGlobalStatistic> gStatistic;

const char* const kHelpKeys[] = {"WeaponInsertedHelp", "FlameHelp",          "ColdWeaponTrajectoryHelp",
                                 "GrenadeTrajectoryHelp", "MinePositionHelp", "MissileTrajectoryHelp",
                                 "C4TimerHelp",          "BallHelp",          "KubikHelp",
                                 "LiquidHelp",           "ChainsawHelp",      "BallisticKnifeHelp",
                                 "BurrettHelp",          "TomahawkHelp",      "WhipHelp",
                                 "MilitaryLaserHelp"};

Ptr<Array> zeros(int n) {
    Ptr<Array> a = Array::create();
    for (int i = 0; i < n; ++i) a->add(Value(0));
    return a;
}

// Calls fn with every item record of "items.plist" (all categories) and of every array
// of "DecorMenu.plist".
template <class Fn>
void forEachCatalogueRecord(Fn&& fn) {
    // A missing file adds nothing, and entries of another kind are skipped. Records are not
    // compared with each other, so an id listed in two categories reaches fn twice; callers that
    // need unique ids must check for themselves.
    if (Dictionary* items = QKFileCache::sharedFileCache()->dictionaryWithFile("items.plist")) {
        for (const auto& [key, list] : items->map()) {
            if (Array* a = list.array())
                for (const Value& v : a->items())
                    if (Dictionary* d = v.dictionary()) fn(d);
        }
    }
    if (Dictionary* decor = QKFileCache::sharedFileCache()->dictionaryWithFile("DecorMenu.plist")) {
        for (const auto& [key, list] : decor->map()) {
            if (Array* a = list.array())
                for (const Value& v : a->items())
                    if (Dictionary* d = v.dictionary()) fn(d);
        }
    }
}

// A balance plus a change, kept within 0 … kMaxMoney.
long boundedBalance(long balance, double change) {
    // NaN fails both comparisons below and would reach the cast to long, which is undefined for
    // it, so the balance stays as it was.
    if (std::isnan(change)) return balance;
    // The sum is formed in double so that a large change cannot overflow a long before it is
    // limited. A balance of 100 with a change of -250 gives -150, which is returned as 0.
    const double sum = static_cast<double>(balance) + change;
    if (sum <= 0) return 0;
    if (sum >= static_cast<double>(HXGlobalStatistic::kMaxMoney)) return HXGlobalStatistic::kMaxMoney;
    return static_cast<long>(sum);
}

bool arrayContainsString(const Array* a, const std::string& s) {
    if (!a) return false;
    for (const Value& v : a->items())
        if (v.isString() && v.asString() == s) return true;
    return false;
}
}  // namespace

// The pointer is set before init runs, so code called from init that asks for the shared object
// gets this one instead of starting a second construction.
HXGlobalStatistic* HXGlobalStatistic::sharedStatistic() {
    if (!gStatistic) {
        gStatistic = make<HXGlobalStatistic>();
        gStatistic->init();
    }
    return gStatistic.get();
}

// Background reports are waited for while the object still exists, and the two sections that read
// gStatistic go before it is released. The other sections added by init do not read it and stay
// registered.
void HXGlobalStatistic::purgeSharedStatistic() {
    waitForBackgroundReports();
    forgetAchievementsStats();
    StateDump::removeSection("playerState");
    StateDump::removeSection("progression");
    gStatistic = nullptr;
}

HXGlobalStatistic::HXGlobalStatistic() = default;
// The dump's section goes with purgeSharedStatistic, not here: the shared state lives until
// the process ends, after the dump's own list of sections.
HXGlobalStatistic::~HXGlobalStatistic() = default;

nlohmann::json HXGlobalStatistic::dumpJson() const {
    nlohmann::json popUps = nlohmann::json::array();
    for (HXAlertView* alert : HXAlertView::shownAlerts()) popUps.push_back(alert->name());
    return nlohmann::json{{"popUps", popUps},
                          {"money", money_},
                          {"cents", cents_},
                          {"spendMoney", spendMoney_},
                          {"lastMoneyLevel", lastMoneyLevel_},
                          {"coins", coinsCount()},
                          {"secondsOnItem", timeSinceLastControllerChange_},
                          {"profitMultiplier", profitMultiplierForController()},
                          {"gameTime", gameTime_},
                          {"firstLaunchAfterInstall", isFirstLaunchAfterInstall_},
                          {"synchronization", isDefaultsSynchronizationOn_},
                          {"usedItems", usedItems_}};
}

// The order matters: the defaults must be registered and the stored values checked before anything
// is loaded, and the free items are recorded before the version is compared and stored.
bool HXGlobalStatistic::init() {
    QKLog("Previous launch version {%s}", UserDefaults::standardUserDefaults()->stringForKey(kVersionKey).c_str());
    registerDefaults();
    checkStoredKinds();
    HXMushroomsController::restoreKeptMessageSwitch();

    money_ = static_cast<long>(storedCount(kMoneyKey, kMaxMoney));
    spendMoney_ = static_cast<long>(storedCount(kSpendMoneyKey, kMaxMoney));
    // The result is dropped on purpose: the call is there to reset a gold count outside its range.
    // No member holds gold, and coinsCount reads the store without a check of its own.
    storedCount(kCoinsKey, kMaxMoney);
    // usedItems_ is a copy in memory of the stored list, limited to strings; isItemUsed looks only
    // here.
    usedItems_.clear();
    if (Array* used = UserDefaults::standardUserDefaults()->arrayForKey(kUsedItemsKey))
        for (const Value& v : used->items())
            if (v.isString()) usedItems_.push_back(v.asString());

    migrateFavorites();
    recordFreeItemsAsBought();
    QKLog("Current version: {%s}", currentVersion().c_str());
    detectNewVersion();

    gameTime_ =
        static_cast<double>(UserDefaults::standardUserDefaults()->integerForKey(kGameTimeKey));  // whole seconds
    // Play time is counted from this moment; addPlayTime measures the span since startTime_ and
    // then moves it.
    startTime_ = Calendar::now();
    // Until this is set, saveStatistic returns without counting time or writing. The other save
    // paths go to synchronizeStore and do not look at the switch.
    isDefaultsSynchronizationOn_ = true;
    synchronizeAchievements();
    currencyCounter_ = HXCurrencyCounter::counter();
    // The lambda captures nothing and goes through gStatistic, so it never holds a pointer to a
    // released object.
    StateDump::addSection("playerState", [] {
        return gStatistic ? gStatistic->dumpJson() : nlohmann::json();
    });
    // The sections read what there is, and make nothing: a dump never changes the run.
    StateDump::addSection("dailyBonus", [] {
        DailyBonusManager* bonus = DailyBonusManager::existingManager();
        return bonus ? bonus->dumpJson() : nlohmann::json();
    });
    StateDump::addSection("offerWall", [] {
        nlohmann::json j = OfferWallClient::shared().dumpJson();
        j["firstKnockOutReported"] = VQSTapJoyHelper::sharedVQSTapJoyHelper()->isKnockOutReported();
        return j;
    });
    StateDump::addSection("progressQueue", [] {
        HXAnimationManager* q = HXAnimationManager::existingManager();
        nlohmann::json j = {{"isActive", q && q->isActive()},
                            {"animationIsRunning", q && q->animationIsRunning()},
                            {"handedOut", q ? q->handedOutCount() : 0},
                            {"dropped", q ? q->droppedCount() : 0},
                            {"queued", nlohmann::json::array()}};
        if (q)
            for (const Ptr<Dictionary>& e : q->animationsHeap())
                j["queued"].push_back(e->stringValueForKeyDefaultValue(HXAnimationManager::kTypeKey, ""));
        HXAchievementView* banner = HXAchievementView::existingView();
        j["banner"] = banner ? banner->dumpJson() : nlohmann::json();
        return j;
    });
    StateDump::addSection("progression", [] {
        if (!gStatistic) return nlohmann::json();
        nlohmann::json j = gStatistic->progression_.dumpJson();
        j["powerUpBankLastPage"] = gStatistic->powerUpBankLastPage_;
        // The HUD of the experience: the bar's fill and the level screen's state and missions.
        HXMenuLayer* menu = HXMenuLayer::currentMenuLayer();
        j["experienceBar"] = menu && menu->experienceBar() ? menu->experienceBar()->dumpJson() : nlohmann::json();
        j["levelScreen"] = menu && menu->experienceMenu() ? menu->experienceMenu()->dumpJson() : nlohmann::json();
        j["powerUpShop"] = HXPowerUpsBank::shownBank() ? HXPowerUpsBank::shownBank()->dumpJson() : nlohmann::json();
        return j;
    });
    return true;
}

void HXGlobalStatistic::registerDefaults() {
    Ptr<Dictionary> d = Dictionary::create();
    // detectNewVersion reads this "0" as the sign of a fresh install, so the two must change
    // together.
    d->setObjectForKey("0", kVersionKey);
    d->setObjectForKey(0, kMoneyKey);
    d->setObjectForKey(0, kSpendMoneyKey);
    d->setObjectForKey(0.0, kGameTimeKey);
    d->setObjectForKey(Dictionary::create(), kFavoritesKey);
    d->setObjectForKey(5, "slotsSpinsCount");
    d->setObjectForKey(true, "soundIsOn");
    d->setObjectForKey(true, "voiseIsOn");
    d->setObjectForKey(true, "musicIsOn");
    d->setObjectForKey(true, "messageIsOn");
    d->setObjectForKey("HXFonBox", "fonName");
    // Each call of zeros makes a new array, so the two help lists do not share their storage.
    d->setObjectForKey(zeros(8), "gameRunHelp");
    d->setObjectForKey(zeros(4), "GrumboSpankHelp");
    Ptr<Dictionary> objectHelp = Dictionary::create();
    for (const char* k : kHelpKeys) objectHelp->setObjectForKey(0, k);
    d->setObjectForKey(objectHelp, "objectHelp");
    d->setObjectForKey(false, "isFacebookVisited");
    d->setObjectForKey(false, "isTwitterVisited");
    d->setObjectForKey(false, "isTweetSent");
    registerAchievementDefaults(*d);
    HXPowerUpManager::registerDefaultsInto(*d);
    UserDefaults::standardUserDefaults()->registerDefaults(*d);
}

// Reads each key through the getter of its expected type and drops the results; the calls matter
// for how the getters and storedCount treat a value that does not fit. A new stored key goes into
// the loop of its kind.
void HXGlobalStatistic::checkStoredKinds() {
    UserDefaults* d = UserDefaults::standardUserDefaults();
    checkCounterKinds();
    for (const char* k : {kPreviousKnockOutsKey, kGameTimeKey, kGameRatedCountKey}) storedCount(k);
    for (const char* k : {kFirstLaunchTimeKey, kLastLaunchTimeKey, "slotsSpinsCount"}) d->doubleForKey(k);
    for (const char* k : {kVersionKey, "fonName"}) d->stringForKey(k);
    for (const char* k : {"soundIsOn", "voiseIsOn", "musicIsOn", "messageIsOn", "isFacebookVisited", "isTwitterVisited",
                          "isTweetSent", "isGameGifted", "isCollectionVisited", kBloodVersionAvailableKey})
        d->boolForKey(k);
    for (const char* k : {kBoughtItemsKey, kUsedItemsKey, "gameRunHelp", "GrumboSpankHelp", kReachedAchievementsKey,
                          kCachedAchievementsKey})
        d->arrayForKey(k);
    for (const char* k : {kFavoritesKey, "objectHelp"}) d->dictionaryForKey(k);
}

// Returns a stored count between 0 and most. A value outside, such as -5 for the bucks, is reset
// with a text giving the reason and then read again. The second reading is not checked, so the
// registered default must itself lie in the range, and registerDefaults must have run before.
int64_t HXGlobalStatistic::storedCount(const char* key, int64_t most) {
    UserDefaults* d = UserDefaults::standardUserDefaults();
    const int64_t v = d->integerForKey(key);
    if (v >= 0 && v <= most) return v;
    d->resetValueForKey(key, "holds " + std::to_string(v) + ", outside 0 to " + std::to_string(most));
    return d->integerForKey(key);
}

void HXGlobalStatistic::migrateFavorites() {
    Dictionary* stored = UserDefaults::standardUserDefaults()->dictionaryForKey(kFavoritesKey);
    if (!stored) return;
    // Works on a copy; the stored dictionary is replaced only when a slot has really changed.
    Ptr<Dictionary> favorites = Dictionary::create(stored->map());
    bool changed = false;
    for (int slot = 0; slot < 5; ++slot) {
        std::string key = std::to_string(slot);
        const Value& v = favorites->objectForKey(key);
        if (!v.isString()) continue;
        const std::string s = v.asString();
        // Older versions stored "<category> <item id>": keep only the item id.
        size_t space = s.find(' ');
        // Only a text with exactly one space is taken for the old form: "guns pistol" becomes
        // "pistol", while "pistol" and "a b c" stay. The result has no space left, so running this
        // at each launch does no further change.
        if (space == std::string::npos || s.find(' ', space + 1) != std::string::npos) continue;
        favorites->setObjectForKey(s.substr(space + 1), key);
        changed = true;
    }
    if (changed) UserDefaults::standardUserDefaults()->setObjectForKey(favorites, kFavoritesKey);
}

// Adds the items that cost nothing to the bought list, so that isItemBought holds for them too. It
// runs at each start, which also picks up items that became free or were added to the catalogues
// later.
void HXGlobalStatistic::recordFreeItemsAsBought() {
    Ptr<Array> bought;
    if (Array* stored = UserDefaults::standardUserDefaults()->arrayForKey(kBoughtItemsKey))
        bought = Array::create(stored->items());
    else bought = Array::create();
    bool added = false;
    // A record counts as free only when both prices are 0, and a missing price reads as 0. Items
    // given for spins are left out although they have no price. Costumes must also be marked as
    // available in the menu.
    auto addFree = [&](const Dictionary* record, bool needsInMenu) {
        if (record->intValueForKeyDefaultValue("price", 0) != 0) return;
        if (record->intValueForKeyDefaultValue("priceInCoins", 0) != 0) return;
        if (record->boolValueForKeyDefaultValue("givenForSpins", false)) return;
        if (needsInMenu && !record->boolValueForKeyDefaultValue("avaliableInMenu", false)) return;
        const Value& id = record->objectForKey("itemID");
        // The test runs against the list being built, so an id that appears in several catalogues
        // is added once.
        if (!id.isString() || id.asString().empty() || arrayContainsString(bought.get(), id.asString())) return;
        bought->add(id);
        added = true;
    };
    forEachCatalogueRecord([&](const Dictionary* d) { addFree(d, false); });
    if (Ptr<Array> costumes = HXWardrobeLoader::wardrobeItemsForCurrentVersion())
        for (const Value& v : costumes->items())
            if (Dictionary* d = v.dictionary()) addFree(d, true);
    if (added) UserDefaults::standardUserDefaults()->setObjectForKey(bought, kBoughtItemsKey);
}

// Any difference from the stored version counts, a step back included. With "0" stored it is the
// first launch after installing; with "1.2" stored and "1.3" running it is an update, and the flag
// becomes false. Storing the new version makes the resets below happen once per change.
void HXGlobalStatistic::detectNewVersion() {
    const std::string stored = UserDefaults::standardUserDefaults()->stringForKey(kVersionKey);
    const std::string current = currentVersion();
    if (stored == current) return;
    isFirstLaunchAfterInstall_ = stored == "0";
    UserDefaults::standardUserDefaults()->setObjectForKey(current, kVersionKey);
    // Keeps the knock-out count reached at the version change, so that later knock-outs can be
    // told from those made before it.
    UserDefaults::standardUserDefaults()->setIntegerForKey(
        UserDefaults::standardUserDefaults()->integerForKey(kKnockOutsKey), kPreviousKnockOutsKey);
    UserDefaults::standardUserDefaults()->setIntegerForKey(0, kGameRatedCountKey);
    for (const char* k : {"isFacebookVisited", "isTwitterVisited", "isTweetSent", "isGameGifted", "isCollectionVisited"})
        UserDefaults::standardUserDefaults()->setBoolForKey(false, k);
}

std::string HXGlobalStatistic::currentVersion() {
    return Application::shared().infoDictionary()->stringValueForKeyDefaultValue("CFBundleVersion", "");
}

// ---- life cycle and time --------------------------------------------------------

void HXGlobalStatistic::applicationLaunched() {
    increaseStatisticsForKey(kLaunchesCountKey);
    saveStatistic();
    const double now = Calendar::now();
    // The first launch time is written once and then left alone; this relies on the key having no
    // registered default, since a default would make the test for null fail.
    if (UserDefaults::standardUserDefaults()->objectForKey(kFirstLaunchTimeKey).isNull())
        UserDefaults::standardUserDefaults()->setDoubleForKey(now, kFirstLaunchTimeKey);
    UserDefaults::standardUserDefaults()->setDoubleForKey(now, kLastLaunchTimeKey);
}

// Adds whole seconds only, as the stored time is an integer: a span of 12.7 seconds adds 12.
// Moving startTime_ to now keeps the same span from being counted again at the next save.
void HXGlobalStatistic::addPlayTime() {
    const double now = Calendar::now();
    gameTime_ += std::fabs(std::trunc(now - startTime_));
    startTime_ = now;
}

void HXGlobalStatistic::saveStatistic() {
    if (!isDefaultsSynchronizationOn_) return;
    addPlayTime();
    // A time past the integer range stays at its end (a plain conversion would wrap it).
    UserDefaults::standardUserDefaults()->setIntegerForKey(Value(gameTime_).asInt(), kGameTimeKey);
    // One write for the whole save point: the money goes out with the rest.
    synchronizeStore();
}

void HXGlobalStatistic::saveMoney() { synchronizeStore(); }

void HXGlobalStatistic::storeMoney() {
    UserDefaults::standardUserDefaults()->setIntegerForKey(money_, kMoneyKey);
    UserDefaults::standardUserDefaults()->setIntegerForKey(spendMoney_, kSpendMoneyKey);
}

// Every write-out carries the balances as they are, so that a save point of anything else (gold, an
// item bought) never leaves an older balance in the file.
void HXGlobalStatistic::synchronizeStore() {
    storeMoney();
    UserDefaults::standardUserDefaults()->synchronize();
}

// Gathers many changes into one save. While a save is waiting, another request with a delay is
// dropped, so steady earnings cannot keep pushing it back. A request with delay 0 cancels the
// waiting save and schedules one that comes sooner.
void HXGlobalStatistic::saveMoneyAfterDelay(double delay) {
    if (DelayedPerform::pendingCountForTarget(this) > 0) {
        if (delay > 0) return;  // the save already waiting comes soon enough
        DelayedPerform::cancelPreviousPerformRequestsWithTarget(this);
    }
    DelayedPerform::performAfterDelay(this, [this] { saveMoney(); }, delay);
}

// Starts a new span without adding the old one, so the time since the last count, such as a pause,
// is not taken as play time.
void HXGlobalStatistic::resumeTimeCounting() { startTime_ = Calendar::now(); }

void HXGlobalStatistic::sceneUpdate(float dt) { timeSinceLastControllerChange_ += dt; }

void HXGlobalStatistic::controllerDidChanged() { timeSinceLastControllerChange_ = 0; }

// ---- bucks ----------------------------------------------------------------------

float HXGlobalStatistic::profitMultiplierForController() const {
    const float t = timeSinceLastControllerChange_;
    // Earnings shrink the longer the same item controller stays selected, and controllerDidChanged
    // restores the full rate. The longest time is tested first, since a later test would also
    // match it. At exactly 120 seconds the rate is still 1; after 400 seconds, 80 bucks count as
    // 10.
    if (t > 1800) return 0.01f;
    if (t > 300) return 0.125f;
    if (t > 120) return 0.25f;
    return 1.0f;
}

float HXGlobalStatistic::addMoneyWithLevel(float amount, unsigned level) {
    // While the character is knocked out nothing is credited, and lastMoneyLevel_ keeps its value.
    // Otherwise 10 bucks after 200 seconds on one item count as 2.5, and as 5 with the money
    // power-up.
    if ((grumbo_ && grumbo_->isKnockedOut()) || amount == 0) return 0;
    lastMoneyLevel_ = level;
    float credited = amount * profitMultiplierForController();
    if (HXCurrentPowerUpType() == kMoneyPowerUpType) credited *= 2;  // the money power-up doubles the bucks
    addForcedMoneySetToLabel(credited, true);
    return credited;
}

// The position goes to the power-up manager together with the credited sum, after multiplier and
// doubling, not with the amount passed in.
float HXGlobalStatistic::addMoneyWithLevelAtPosition(float amount, unsigned level, const b2Vec2& metres) {
    const float credited = addMoneyWithLevel(amount, level);
    powerUpManager().applyMoneyAtPosition(credited, metres);
    return credited;
}

void HXGlobalStatistic::addForcedMoneySetToLabel(float amount, bool setToLabel) {
    // cents_ carries the fraction from call to call, so small earnings are not lost. With 0.75
    // kept, adding 0.5 gives 1.25: one buck is credited and 0.25 remains. Spending 5 with 0.25
    // kept gives -4.75, which floor turns into -5, again leaving 0.25.
    cents_ += amount;
    float whole = 0;
    if (std::fabs(cents_) > 1) {
        whole = std::floor(cents_);
        cents_ -= whole;
    }
    creditWholeBucks(whole, amount, setToLabel);
}

// Goes around cents_ and float: a float cannot hold every whole number above 16777216, so a large
// sum would be rounded on the other path.
void HXGlobalStatistic::addWholeBucks(long bucks) {
    creditWholeBucks(static_cast<double>(bucks), static_cast<double>(bucks), true);
}

// whole is what moves into the balance; amount is the change before the split into bucks and
// cents, and decides how soon to save and whether the million was crossed. A balance already at
// its limit does not change and starts no save.
void HXGlobalStatistic::creditWholeBucks(double whole, double amount, bool setToLabel) {
    if (whole != 0) {
        const long before = money_;
        money_ = boundedBalance(money_, whole);
        // Earnings reach the save within seconds; what is spent (a purchase) at the next frame.
        if (money_ != before) saveMoneyAfterDelay(amount < 0 ? 0 : kMoneySaveDelay);
        if (setToLabel) {
            // The running count-up is stopped before the label gets the final figure, so that the
            // two do not both drive it.
            if (currencyCounter_) currencyCounter_->stopCurrencyAnimation(HXCurrencyCounter::kBucks);
            if (HXMenuLayer* menu = HXMenuLayer::currentMenuLayer())
                if (menu->bucksLabel()) menu->bucksLabel()->setAmount(money_);
        }
    }
    // Bucks already spent count as well, so shopping does not move the player away from the goal.
    // A total of 1000200 after earning 500 was 999700 before, so the line was crossed now. A
    // purchase has a negative amount and can never meet both conditions.
    const double total = static_cast<double>(money_) + static_cast<double>(spendMoney_);
    if (total >= 1000000 && total - amount < 1000000) reachAchievementForKey("Millionaire");
}

void HXGlobalStatistic::addMoneyAnimatedDelay(int amount, float delay) {
    // The old balance must be read before the credit, as the animation runs from it to the new
    // one. The label is not set directly, which would show the end figure at once.
    const long before = money_;
    addForcedMoneySetToLabel(static_cast<float>(amount), false);
    if (currencyCounter_)
        currencyCounter_->startCurrencyAnimationFromToDelay(HXCurrencyCounter::kBucks,
                                                            static_cast<unsigned long>(std::max(0L, before)),
                                                            static_cast<unsigned long>(std::max(0L, money_)), delay);
}

// ---- gold and spins --------------------------------------------------------------

long HXGlobalStatistic::coinsCount() const {
    return static_cast<long>(UserDefaults::standardUserDefaults()->integerForKey(kCoinsKey));
}

void HXGlobalStatistic::changeCoinsCountByNumberForced(int change, bool forced) {
    // The new count is limited like the bucks, so taking 50 from 30 leaves 0. Callers that must
    // not underpay compare the count first, as buyItemWithPriceInCoins does.
    UserDefaults::standardUserDefaults()->setIntegerForKey(boundedBalance(coinsCount(), change), kCoinsKey);
    synchronizeStore();
    if (forced && currencyCounter_) currencyCounter_->stopCurrencyAnimation(HXCurrencyCounter::kCoins);
    if (HXMenuLayer* menu = HXMenuLayer::currentMenuLayer())
        if (menu->goldLabel()) menu->goldLabel()->setAmount(coinsCount());
}

void HXGlobalStatistic::addCoinsAnimated(int amount) {
    const long before = coinsCount();
    changeCoinsCountByNumber(amount);
    if (currencyCounter_)
        currencyCounter_->startCurrencyAnimationFromToDelay(HXCurrencyCounter::kCoins,
                                                            static_cast<unsigned long>(std::max(0L, before)),
                                                            static_cast<unsigned long>(std::max(0L, coinsCount())), 0.2f);
}

void HXGlobalStatistic::addSpinsAnimated(int amount) {
    HXSlotsManager* slots = slotsManager();
    const unsigned before = slots->getSpinsCount();
    slots->changeSpinsCountByNumber(amount);
    if (currencyCounter_)
        currencyCounter_->startCurrencyAnimationFromToDelay(HXCurrencyCounter::kSpins, before, slots->getSpinsCount(),
                                                            0.2f);
}

// Made on first use and owned by this object; callers get a plain pointer that is valid only as
// long as the statistic lives.
HXSlotsManager* HXGlobalStatistic::slotsManager() {
    if (!slotsManager_) {
        slotsManager_ = make<HXSlotsManager>();
        slotsManager_->init();
    }
    return slotsManager_.get();
}

// ---- items ------------------------------------------------------------------------

void HXGlobalStatistic::useItem(const std::string& itemID) {
    if (itemID.empty() || isItemUsed(itemID)) return;
    // The id joins the list before the achievement checks, because the search through "IndDay"
    // below must already find it.
    usedItems_.push_back(itemID);
    combinedAchievementWithItem(itemID);
    // Ids of other kinds stored by a newer version stay in the list.
    Ptr<Array> stored;
    if (Array* a = UserDefaults::standardUserDefaults()->arrayForKey(kUsedItemsKey))
        stored = Array::create(a->items());
    else stored = Array::create();
    stored->add(itemID);
    UserDefaults::standardUserDefaults()->setObjectForKey(stored, kUsedItemsKey);

    Dictionary* items = QKFileCache::sharedFileCache()->dictionaryWithFile("items.plist");
    Array* indDay = items ? items->objectForKey("IndDay").array() : nullptr;
    // An empty list would leave all at true and give the achievement for nothing, hence the count.
    // Entries without a usable id do not stand in the way.
    if (indDay && indDay->count() > 0) {
        bool all = true;
        for (const Value& v : indDay->items()) {
            Dictionary* d = v.dictionary();
            if (!d) continue;
            const std::string id = d->stringValueForKeyDefaultValue("itemID", "");
            if (!id.empty() && !isItemUsed(id)) {
                all = false;
                break;
            }
        }
        if (all) reachAchievementForKey("ATrueAmerican");
    }
}

bool HXGlobalStatistic::isItemUsed(const std::string& itemID) const {
    for (const auto& s : usedItems_)
        if (s == itemID) return true;
    return false;
}

void HXGlobalStatistic::addItemToBought(const std::string& itemID) {
    if (!itemID.empty() && !isItemBought(itemID)) {
        Ptr<Array> bought;
        if (Array* a = UserDefaults::standardUserDefaults()->arrayForKey(kBoughtItemsKey))
            bought = Array::create(a->items());
        else bought = Array::create();
        bought->add(itemID);
        Ptr<Dictionary> params = Dictionary::create();
        params->setObjectForKey(itemID, "itemID");
        Analytics::shared().logEventWithParameters("ItemBought", params.get());
        UserDefaults::standardUserDefaults()->setObjectForKey(bought, kBoughtItemsKey);
        // This write also carries the current balances, so when the price was taken just before,
        // the item and the lower balance reach the file together.
        synchronizeStore();
    }
    // Sent even when the item was already bought, so listeners must cope with a repeated id.
    NotificationCenter::defaultCenter().postNotificationName(kItemBoughtNotification, Value(itemID));
}

bool HXGlobalStatistic::isItemBought(const std::string& itemID) const {
    return arrayContainsString(UserDefaults::standardUserDefaults()->arrayForKey(kBoughtItemsKey), itemID);
}

// Takes the price and returns true when it was paid; it neither knows the item nor records it. A
// price of 0 succeeds with any balance.
bool HXGlobalStatistic::buyItemWithPriceInCoins(int price, bool inCoins) {
    if (price < 0) {  // paying a negative price would hand the player money
        QKLog("a purchase at the negative price %d %s is refused", price, inCoins ? "gold" : "bucks");
        return false;
    }
    const bool storeAnswered = InAppPurchaseManager::sharedManager()->allRequestsReceived();
    if (inCoins) {
        const long coins = coinsCount();
        if (coins >= price) {
            changeCoinsCountByNumberForced(-price, true);
            return true;
        }
        // The alert gets the missing part, not the price: with 30 gold and a price of 50 it is 20.
        // It appears only once the store's requests are answered; before that the purchase just
        // fails.
        if (storeAnswered) showCoinsAlertForAmount(static_cast<int>(price - coins));
        return false;
    }
    if (money_ >= price) {
        // The price moves from money_ to spendMoney_, which keeps the sum used for "Millionaire"
        // unchanged.
        spendMoney_ = boundedBalance(spendMoney_, price);
        addForcedMoney(static_cast<float>(-price));
        return true;
    }
    if (storeAnswered) showBucksAlertForAmount(static_cast<int>(price - money_));
    return false;
}

void HXGlobalStatistic::showCoinsAlertForAmount(int amount) {
    Ptr<HXNoMoneyAlert> alert = make<HXNoMoneyAlert>();
    alert->initWithCoinsCount(amount);
}

void HXGlobalStatistic::showBucksAlertForAmount(int amount) {
    Ptr<HXNoMoneyAlert> alert = make<HXNoMoneyAlert>();
    alert->initWithBucksCount(amount);
}

// Costumes are not part of this count, as the walk covers only the item and decor catalogues.
unsigned HXGlobalStatistic::itemsCount() const {
    unsigned n = 0;
    forEachCatalogueRecord([&](const Dictionary*) { ++n; });
    return n;
}

// ---- field ------------------------------------------------------------------------

void HXGlobalStatistic::clearScreen() {
    HXGameScene* scene = HXGameScene::sharedGameScene();
    HXGameLayer* layer = scene ? scene->gameLayer() : nullptr;
    // The Ptr keeps the controller alive through the whole method, so it can still be told of the
    // end of the reset after the objects are gone. With no scene or layer this stays null and the
    // shared helpers below are cleared all the same.
    Ptr<HXGameItemController> controller = layer ? layer->selectedItemController() : nullptr;
    HXGlobalGameObjectsCache* registry = HXGlobalGameObjectsCache::sharedCache();
    if (controller) controller->gameWillResetObjects();
    if (registry) registry->removeAllObjects();
    if (controller) controller->gameDidResetObjects();
    if (layer) layer->cancelCurrentTouches();
    HXElementsLoader::sharedLoader()->loadElementWithItemID(nullptr);
    // The second pass takes whatever was registered since the first one, for instance by the
    // controller's reset calls or the loader. The burning list holds its own references and is
    // emptied separately, or it would keep removed objects alive.
    if (registry) {
        registry->removeAllObjects();
        registry->removeAllBurningObjects();
    }
    HXGasolineHelper::sharedHelper()->removeGasoline();
    HXPhysicalParticlesCache::sharedCache()->removeAllParticles();
}

// ---- the other edition --------------------------------------------------------------

void HXGlobalStatistic::setIsBloodVersionAvailable(bool available) {
    // Written out at once rather than left for the next save point.
    UserDefaults::standardUserDefaults()->setBoolForKey(available, kBloodVersionAvailableKey);
    synchronizeStore();
}
