// The player state: launches and versions, the earnings of hits, paying for items,
// the free items and favourites of older saves.
#include <cmath>

#include "character/NewGrumbo.h"
#include "platform/Clock.h"
#include "platform/DelayedPerform.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "tests/core/StartTestSupport.h"
#include "ui/HXNoMoneyAlert.h"
#include "platform/MainQueue.h"
#include "platform/Reachability.h"

using PlayerState = StartFixture;

TEST_F(PlayerState, TheFirstLaunchRegistersTheDefaultsAndTheNextRunCountsOnFromThem) {
    // The defaults are registered and the launch is counted in the same call, hence a count of 1
    // and not 0 in the checks below.
    state()->applicationLaunched();
    EXPECT_TRUE(state()->isFirstLaunchAfterInstall());
    EXPECT_EQ(defaults()->stringForKey("version"), "1.0");
    EXPECT_EQ(defaults()->integerForKey("applicationLaunchesCount"), 1);
    EXPECT_EQ(defaults()->integerForKey("previosKnockOutsCount"), 0);
    EXPECT_EQ(defaults()->stringForKey("fonName"), "HXFonBox");
    EXPECT_EQ(defaults()->integerForKey("slotsSpinsCount"), 5);
    EXPECT_TRUE(defaults()->boolForKey("soundIsOn") && defaults()->boolForKey("voiseIsOn") &&
                defaults()->boolForKey("musicIsOn") && defaults()->boolForKey("messageIsOn"));
    ASSERT_NE(defaults()->dictionaryForKey("objectHelp"), nullptr);
    EXPECT_EQ(defaults()->dictionaryForKey("objectHelp")->count(), 16u);
    EXPECT_EQ(arrayCount("gameRunHelp"), 8u);
    EXPECT_EQ(arrayCount("GrumboSpankHelp"), 4u);
    const double firstLaunch = defaults()->doubleForKey("firstLaunchTime");
    EXPECT_GT(firstLaunch, 0);

    // Stands for leaving and starting the game again: what is checked afterwards has to come from
    // the saved file.
    nextRun();
    state()->applicationLaunched();
    EXPECT_FALSE(state()->isFirstLaunchAfterInstall());
    EXPECT_EQ(defaults()->integerForKey("applicationLaunchesCount"), 2);
    // The time of the first launch is written once; a second launch must not move it.
    EXPECT_EQ(defaults()->doubleForKey("firstLaunchTime"), firstLaunch);
}

TEST_F(PlayerState, AnUpdateResetsThePromptFlagsAndRemembersTheKnockOutsSoFar) {
    Ptr<Dictionary> save = Dictionary::create();
    // An older number than the running 1.0 makes this an update and not a first install.
    save->setObjectForKey("0.9", "version");
    save->setObjectForKey(7, "knocksOutCount");
    save->setObjectForKey(3, "GameRatedCount");
    for (const char* flag : {"isFacebookVisited", "isTwitterVisited", "isTweetSent", "isGameGifted", "isCollectionVisited"})
        save->setObjectForKey(true, flag);
    writeSave(*save);

    // The first call of state() already carries out the update: applicationLaunched() is not
    // called in this test.
    EXPECT_FALSE(state()->isFirstLaunchAfterInstall());
    EXPECT_EQ(defaults()->stringForKey("version"), "1.0");
    // The count at the time of the update is put aside, so knock-outs made since can be told from
    // the 7 before it.
    EXPECT_EQ(defaults()->integerForKey("previosKnockOutsCount"), 7);
    EXPECT_EQ(defaults()->integerForKey("GameRatedCount"), 0);
    for (const char* flag : {"isFacebookVisited", "isTwitterVisited", "isTweetSent", "isGameGifted", "isCollectionVisited"})
        EXPECT_FALSE(defaults()->boolForKey(flag)) << flag;
}

TEST_F(PlayerState, HitsEarnLessTheLongerOneItemIsUsed) {
    struct Case {
        float secondsOnItem;
        float hit;
        int hits;
        long money;
        float cents;
    };
    // The pay is the hit times a factor for the time on the item: 200 s gives 10 / 4 = 2.5, so 2
    // bucks and 0.5 in the cents; 1801 s gives 150 / 100 = 1.5. Cents are paid out only once they
    // exceed one, so 2 * 0.5 stays unpaid and 3 * 0.5 pays one.
    const Case cases[] = {
        {0, 0.5f, 1, 0, 0.5f},     // a half buck waits in the cents
        {0, 0.5f, 2, 0, 1.0f},     // exactly one buck stays unpaid
        {0, 0.5f, 3, 1, 0.5f},     // more than one is
        {120, 10, 1, 10, 0},       // 120 s is still full pay...
        {200, 10, 1, 2, 0.5f},     // ...then a quarter,
        {301, 16, 1, 2, 0},        // an eighth after 300 s,
        {1801, 150, 1, 1, 0.5f},   // a hundredth after 1800 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.secondsOnItem << " s, " << c.hits << " x " << c.hit);
        // Both shared objects are dropped and the file is removed before state() is called again,
        // so no case starts with the money or cents of the one before.
        HXGlobalStatistic::purgeSharedStatistic();
        UserDefaults::resetStandardUserDefaults();
        std::filesystem::remove(dir_ + "/UserDefaults.plist");
        // Starts the time on the item from zero; the update on the next line then adds all the
        // seconds in one go.
        state()->controllerDidChanged();
        state()->sceneUpdate(c.secondsOnItem);
        for (int i = 0; i < c.hits; ++i) state()->addMoneyWithLevel(c.hit, 3);
        EXPECT_EQ(state()->money(), c.money);
        EXPECT_NEAR(state()->cents(), c.cents, 1e-4);
    }
    // A new item pays in full again.
    state()->controllerDidChanged();
    EXPECT_EQ(state()->profitMultiplierForController(), 1.0f);
}

TEST_F(PlayerState, AKnockedOutCharacterEarnsNothing) {
    Ptr<NewGrumbo> grumbo = make<NewGrumbo>();
    grumbo->setIsKnockedOut(true);
    state()->setGrumbo(grumbo.get());
    // The return value is what was really earned, so it has to be 0 as well and not the 50 that
    // were asked for.
    EXPECT_EQ(state()->addMoneyWithLevel(50, 1), 0);
    EXPECT_EQ(state()->money(), 0);
    grumbo->setIsKnockedOut(false);
    EXPECT_EQ(state()->addMoneyWithLevel(50, 1), 50);
    // The state is told to let go before the character is released at the end of the test.
    state()->setGrumbo(nullptr);
}

TEST_F(PlayerState, AnItemTooDearIsRefusedAndTheStoreAsksForWhatIsMissingOnceItHasAnswered) {
    // The half goes to the cents and does not help to pay: only whole bucks count against a price.
    state()->addForcedMoney(299.5f);  // 299 bucks
    ASSERT_EQ(state()->money(), 299);
    EXPECT_FALSE(state()->buyItemWithPriceInCoins(300, false));
    EXPECT_EQ(HXNoMoneyAlert::lastAlert(), nullptr) << "before the store answered, no pop-up";

    Reachability::setStatusOverride(Reachability::Status::ReachableViaWiFi);
    InAppPurchaseManager::sharedManager()->loadStore();
    // Without this turn of the queue the answer would still be waiting and the second refusal
    // would be as silent as the first.
    MainQueue::drain();  // the store answers on the main queue
    EXPECT_FALSE(state()->buyItemWithPriceInCoins(300, false));
    ASSERT_NE(HXNoMoneyAlert::lastAlert(), nullptr);
    // The alert names the gap and not the price: 300 - 299 = 1.
    EXPECT_EQ(HXNoMoneyAlert::lastAlert()->missingAmount(), 1);
    EXPECT_FALSE(HXNoMoneyAlert::lastAlert()->isCoins());

    EXPECT_TRUE(state()->buyItemWithPriceInCoins(200, false));
    // The two refused attempts took nothing: 299 - 200 = 99.
    EXPECT_EQ(state()->money(), 99);
    EXPECT_EQ(state()->spendMoney(), 200);

    state()->changeCoinsCountByNumber(5);
    EXPECT_TRUE(state()->buyItemWithPriceInCoins(3, true));
    // Coins are a balance of their own: 5 - 3 = 2 are left, so the next purchase lacks 3 - 2 = 1
    // and the alert is marked as one for coins.
    EXPECT_EQ(state()->coinsCount(), 2);
    EXPECT_FALSE(state()->buyItemWithPriceInCoins(3, true));
    EXPECT_EQ(HXNoMoneyAlert::lastAlert()->missingAmount(), 1);
    EXPECT_TRUE(HXNoMoneyAlert::lastAlert()->isCoins());
}

TEST_F(PlayerState, MoneyAndPlayTimeSurviveTheNextRunButCentsDoNot) {
    state()->addForcedMoney(42.75f);
    state()->saveStatistic();
    nextRun();
    EXPECT_EQ(state()->money(), 42);
    // The 0.75 lived only in memory, so the next run starts with empty cents.
    EXPECT_EQ(state()->cents(), 0);

    // While synchronisation is off, saving keeps the stored amount.
    state()->addForcedMoney(10.5f);
    // Switched off after the money was added: 52 bucks are in memory, but the save keeps 42.
    state()->setIsDefaultsSynchronizationOn(false);
    state()->saveStatistic();
    nextRun();
    EXPECT_EQ(state()->money(), 42);
}

TEST_F(PlayerState, AnOldSaveKeepsOnlyTheItemOfTwoWordFavouritesAndFreeItemsCountAsBought) {
    Ptr<Dictionary> favorites = Dictionary::create();
    // Only entries of exactly two words are cut, and the second word is kept. One word and three
    // words stay as they are.
    favorites->setObjectForKey("Weapons pistol", "0");
    favorites->setObjectForKey("stick", "1");
    favorites->setObjectForKey("one two three", "2");
    Ptr<Dictionary> save = Dictionary::create();
    save->setObjectForKey(favorites, "favorites");
    save->setObjectForKey(Array::create({Value("pistol")}), "boughtItems");
    writeSave(*save);

    // Called for its effect alone: the first use of the state converts the favourites and
    // completes the list of bought items.
    state();
    Dictionary* f = defaults()->dictionaryForKey("favorites");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->stringValueForKeyDefaultValue("0", ""), "pistol");
    EXPECT_EQ(f->stringValueForKeyDefaultValue("1", ""), "stick");
    EXPECT_EQ(f->stringValueForKeyDefaultValue("2", ""), "one two three");

    // Only "pistol" was in the save; the others were added because they are free.
    for (const char* bought : {"pistol", "stick", "flag", "HXFonBox", "hat"}) EXPECT_TRUE(arrayHas("boughtItems", bought)) << bought;
    for (const char* notBought : {"slotPrize", "goldGun", "sparkler", "HXFonBeach", "boots", "cape"})
        EXPECT_FALSE(arrayHas("boughtItems", notBought)) << notBought;
    EXPECT_EQ(state()->itemsCount(), 8u);  // six items and two backgrounds
}

TEST_F(PlayerState, ASaveOfANewerVersionKeepsWhatThisOneDoesNotKnow) {
    Ptr<Dictionary> future = Dictionary::create();
    future->setObjectForKey("hover", "mode");
    Ptr<Dictionary> save = Dictionary::create();
    save->setObjectForKey("9.0", "version");
    save->setObjectForKey(future, "jetpackSettings");
    save->setObjectForKey("120", "money");                                      // a number as text
    save->setObjectForKey(Array::create({Value("pistol"), Value(17)}), "usedItems");  // an entry of another kind
    save->setObjectForKey("lots", "knocksOutCount");
    writeSave(*save);

    // Money stored as text is read as a number, and the word in "knocksOutCount" does not stop the
    // rest of the save from loading.
    EXPECT_EQ(state()->money(), 120);
    EXPECT_TRUE(state()->isItemUsed("pistol"));
    // Changes the very list that holds the foreign entry, so the list is written again and not
    // just passed through untouched.
    state()->useItem("stick");
    state()->saveStatistic();
    nextRun();

    // A key this version has no use for must survive loading and saving, or going back to the
    // newer version would lose its settings.
    Dictionary* kept = defaults()->dictionaryForKey("jetpackSettings");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->stringValueForKeyDefaultValue("mode", ""), "hover");
    Array* used = defaults()->arrayForKey("usedItems");
    ASSERT_NE(used, nullptr);
    EXPECT_TRUE(used->contains(Value(17))) << "an entry this version cannot read stays in the list";
    EXPECT_TRUE(used->contains(Value("stick")));
    EXPECT_EQ(state()->money(), 120);
}

TEST_F(PlayerState, ASavePointWritesTheSaveOnceSoTheLastGoodSaveIsTheOneBeforeIt) {
    state()->addForcedMoney(5);
    state()->saveStatistic();
    state()->addForcedMoney(7);
    state()->saveStatistic();
    Value kept = plist::readFile(defaults()->backupPath());
    ASSERT_TRUE(kept.dictionary());
    // The backup is the file as it was before the latest write: 5 from the first save, while the
    // save itself holds 5 + 7 = 12. If a save point wrote twice, the second write would already
    // have pushed 12 into the backup.
    EXPECT_EQ(kept.dictionary()->objectForKey("money"), Value(5));
    Value saved = plist::readFile(defaults()->filePath());
    ASSERT_TRUE(saved.dictionary());
    EXPECT_EQ(saved.dictionary()->objectForKey("money"), Value(12));
}

TEST_F(PlayerState, APlayTimePastTheIntegerRangeIsSavedAtTheEndOfTheRange) {
    const struct {
        double stored;
        int64_t saved;
    } cases[] = {{1e30, INT64_MAX}, {9.3e18, INT64_MAX}, {-1e30, 0}};  // a negative one is reset
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        HXGlobalStatistic::purgeSharedStatistic();
        UserDefaults::resetStandardUserDefaults();
        Ptr<Dictionary> save = Dictionary::create();
        save->setObjectForKey(c.stored, "gameTime");
        writeSave(*save);
        // The first call loads the stored time, and saving writes it back as an integer within the
        // range.
        state()->saveStatistic();
        nextRun();
        EXPECT_EQ(defaults()->integerForKey("gameTime"), c.saved);
    }
}

// ---- balances that never wrap and are never lost ----------------------------------------------------

// The counters show numbers up to the bucks counter's signed 32-bit one.
constexpr long kLargestShown = 2147483647;

TEST_F(PlayerState, ABalanceOrCountOutOfRangeInTheSaveIsResetWithOneLineAndTheFileKeptAsItWas) {
    const struct {
        const char* key;
        Value stored;
    } cases[] = {
        {"money", Value(static_cast<long long>(INT64_MAX))},  // would wrap on the next bucks
        {"money", Value(1e300)},
        {"money", Value(-999992)},  // a debt the counter would show as a fortune
        {"money", Value(std::nan(""))},  // no number at all, which every reader takes for 0
        {"spendMoney", Value(-5)},
        {"coinsCount", Value(-3)},
        {"coinsCount", Value(9e18)},  // more digits than the gold counter has room for
        {"gameTime", Value(-3600.0)},
        {"applicationLaunchesCount", Value(-4)},
        {"knocksOutCount", Value(-1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " " << c.stored.asDouble());
        HXGlobalStatistic::purgeSharedStatistic();
        UserDefaults::resetStandardUserDefaults();
        // Every file goes, not only the save: a ".reset-1" copy left by the case before would make
        // the last check pass by itself.
        for (const auto& f : std::filesystem::directory_iterator(dir_)) std::filesystem::remove(f.path());
        Ptr<Dictionary> save = Dictionary::create();
        save->setObjectForKey(c.stored, c.key);
        // Gives a sound 7 to a balance other than the broken one. The text is wrapped in
        // std::string because two char pointers would be compared by address.
        save->setObjectForKey(Value(7), c.key == std::string("money") ? "coinsCount" : "money");
        writeSave(*save);
        // Opened before state() reads the save, since the line is written during loading.
        LogCapture log;
        state();
        EXPECT_EQ(defaults()->integerForKey(c.key), 0);
        // The broken value counts as 0 and the sound one as 7, so a single sum fits all the cases,
        // whichever key is broken.
        EXPECT_EQ(state()->money() + state()->spendMoney() + state()->coinsCount(), 7) << "the other balance is kept";
        EXPECT_TRUE(log.contains(std::string("\"") + c.key + "\"")) << log.text();
        state()->saveStatistic();
        // The file as it was found is kept beside the save under this name, so the reset value is
        // not lost when the new save is written.
        EXPECT_TRUE(std::filesystem::exists(defaults()->filePath() + ".reset-1"));
    }
}

TEST_F(PlayerState, SumsOfMoneyStopAtTheLargestTheCountersShow) {
    Ptr<Dictionary> save = Dictionary::create();
    // Five below the limit, so adding 100 goes past it and must stop there rather than wrap to a
    // negative amount.
    save->setObjectForKey(Value(static_cast<long long>(kLargestShown - 5)), "money");
    save->setObjectForKey(Value(static_cast<long long>(kLargestShown - 5)), "coinsCount");
    writeSave(*save);
    state()->addMoneyWithLevel(100, 1);
    EXPECT_EQ(state()->money(), kLargestShown);
    // The animated ways of adding have to respect the same limit, also when the balance already
    // stands at it.
    state()->addMoneyAnimated(1000);
    EXPECT_EQ(state()->money(), kLargestShown);
    state()->addCoinsAnimated(100);
    EXPECT_EQ(state()->coinsCount(), kLargestShown);
    state()->saveStatistic();
    nextRun();
    EXPECT_EQ(state()->money(), kLargestShown);
    EXPECT_EQ(state()->coinsCount(), kLargestShown);

    // What is spent stops there too, and a purchase still pays.
    Ptr<Dictionary> spent = Dictionary::create();
    spent->setObjectForKey(Value(static_cast<long long>(kLargestShown)), "spendMoney");
    spent->setObjectForKey(Value(500), "money");
    // The state in memory is dropped first; otherwise the next call would go on with the full
    // balance and not with the 500 written here.
    HXGlobalStatistic::purgeSharedStatistic();
    writeSave(*spent);
    EXPECT_TRUE(state()->buyItemWithPriceInCoins(300, false));
    EXPECT_EQ(state()->spendMoney(), kLargestShown);
    // The price is still taken in full, 500 - 300 = 200, although the total spent cannot grow any
    // more.
    EXPECT_EQ(state()->money(), 200);
}

namespace {
class PlayerStateOnAClock : public StartFixtureOnAClock {
protected:
    // The frame loop's turns for that many seconds of the clock.
    void run(double seconds) {
        // The small margin absorbs rounding: 0.1 s is six frames, and a sum slightly below 0.1
        // would otherwise add a seventh.
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) {
            // The clock moves first and the due calls run after it, so a call due in this frame
            // runs in this frame.
            clock_->advance(1.0 / 60);
            DelayedPerform::runDue();
        }
    }
    long savedMoney(const char* key = "money") const {
        Value saved = plist::readFile(dir_ + "/UserDefaults.plist");
        // Reads the file and not the defaults in memory. -1 stands for no readable save, which
        // keeps it apart from a saved 0.
        return saved.dictionary() ? static_cast<long>(saved.dictionary()->objectForKey(key).asInt()) : -1;
    }
};
}  // namespace

TEST_F(PlayerStateOnAClock, EarningsReachTheSaveWithinSecondsInOneWriteAndAPurchaseAtOnce) {
    state()->applicationLaunched();  // the launch's save point
    ASSERT_EQ(savedMoney(), 0);
    for (int hit = 0; hit < 25; ++hit) {  // a hit every tenth of a second
        state()->addMoneyWithLevel(2, 1);
        run(0.1);
    }
    EXPECT_EQ(savedMoney(), 0) << "bucks earned over 2.5 s are saved once, not at every hit";
    // 2.5 s of hits and 0.6 s more pass the 3 s counted from the first hit. If each hit started
    // the wait anew, nothing would be saved yet. The sum is 25 * 2 = 50.
    run(0.6);
    EXPECT_EQ(savedMoney(), 50) << "3 s after the first of them";
    const auto written = std::filesystem::last_write_time(dir_ + "/UserDefaults.plist");
    run(10);
    EXPECT_EQ(std::filesystem::last_write_time(dir_ + "/UserDefaults.plist"), written) << "nothing changed: no write";

    EXPECT_TRUE(state()->buyItemWithPriceInCoins(45, false));
    // A purchase does not wait the three seconds that earnings do: a single frame brings both the
    // new balance, 50 - 45 = 5, and the amount spent into the file.
    run(1.0 / 60);  // the next frame
    EXPECT_EQ(savedMoney(), 5);
    EXPECT_EQ(savedMoney("spendMoney"), 45);
}

TEST_F(PlayerState, SavedValuesOfTheWrongKindAreResetAtLaunchWithOneLineEach) {
    Ptr<Dictionary> save = Dictionary::create();
    save->setObjectForKey("1.0", "version");  // this version: nothing is reset for an update
    // The three values are lists and a dictionary where a plain number belongs, so there is
    // nothing to convert and the key is reset.
    save->setObjectForKey(Array::create({Value(1)}), "applicationLaunchesCount");
    save->setObjectForKey(Array::create({Value("x")}), "bestFishSlaps");
    save->setObjectForKey(Dictionary::create({{"n", Value(2)}}), "GameRatedCount");
    writeSave(*save);
    LogCapture log;
    state()->applicationLaunched();
    for (const std::string key : {"applicationLaunchesCount", "bestFishSlaps", "GameRatedCount"}) {
        SCOPED_TRACE(key);
        const std::string quoted = "\"" + key + "\"";
        const size_t first = log.text().find(quoted);
        ASSERT_NE(first, std::string::npos) << log.text();
        // The search goes on behind the first hit; a second one would mean the same key was
        // reported again, for instance by another reader of the value.
        EXPECT_EQ(log.text().find(quoted, first + 1), std::string::npos) << "one line for the key";
        const Value now = defaults()->objectForKey(key);
        EXPECT_FALSE(now.isArray() || now.isDictionary());
    }
    // The reset leaves 0 and this launch adds one, so the reset has to come before the counting.
    EXPECT_EQ(defaults()->integerForKey("applicationLaunchesCount"), 1) << "counted from its default";
}
