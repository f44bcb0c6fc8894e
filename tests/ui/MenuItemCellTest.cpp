// Item cells and their price badges: which badge a definition gives and for how much,
// the days before an item shows, captions, buying with and without the money, and the
// damped shakes of the badge and the padlock.
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

#include "core/HXGlobalStatistic.h"
#include "engine/QKDirector.h"
#include "engine/QKLabelAtlas.h"
#include "engine/QKLabelBMFont.h"
#include "engine/QKSprite.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "tests/ui/CellTestSupport.h"
#include "ui/HXMenuItemCell.h"
#include "ui/HXMenuItemPrice.h"
#include "ui/HXNoMoneyAlert.h"
#include "platform/MainQueue.h"
#include "platform/Reachability.h"

namespace {

// Builds item definitions in memory, makes cells from them and checks the badge, lock, caption and
// icon each cell ends up with, then buys through unlockItem and reads the purse back. The shared
// statistic holds the money and the bought items, and the bought list lives in the user defaults,
// so a purchase changes how later cells with the same id are made. Shakes and animations advance
// only as the tests run frames, which is why those cells and badges are put on the scene first.
Ptr<Dictionary> def(std::initializer_list<std::pair<const std::string, Value>> entries) {
    Ptr<Dictionary> d = Dictionary::create(Dictionary::Map(entries));
    // The defaults fill only what a test left out. Tests that need an entry without an icon must
    // build the dictionary directly, because this helper would add one.
    if (!d->has("itemID")) d->setObjectForKey("TestThing", "itemID");
    if (!d->has("iconFrameName")) d->setObjectForKey("Bank_button.png", "iconFrameName");
    return d;
}

// "day.month.year" of the local day `days` from today.
std::string dayFromToday(int days) {
    // A day is added as 86400 seconds to the shared clock's time, the clock the tests run on.
    std::time_t t = static_cast<std::time_t>(Clock::shared().wallTime()) + days * 86400;
    std::tm tm{};
    localtime_r(&t, &tm);
    char text[32];
    // tm counts months from 0 and years from 1900: the last day of 2020 is held as 31, 11, 120 and
    // written as 31.12.2020. Days and months get no leading zero.
    std::snprintf(text, sizeof text, "%d.%d.%d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900);
    return text;
}

struct MenuItemCellTest : CellTest {};

TEST_F(MenuItemCellTest, ThePriceRulesPickTheBadgeAndTheAmount) {
    struct Case {
        const char* what;
        Ptr<Dictionary> definition;
        const char* badge;  // "", "bucks", "gold", "spins"
        // The amount after the discount, without its fraction: 99 less 25 percent is 74.25, shown
        // as 74. It is not compared for the spin badge.
        int amount;
        // A badge of any of the three kinds locks the cell, even at a price of 0; without one,
        // only the definition's own isLocked does.
        bool locked;
        bool sale;
    };
    const Case cases[] = {
        {"a quarter off 99 bucks", def({{"price", 99}, {"discount", 25}}), "bucks", 74, true, true},
        {"gold wins over bucks", def({{"priceInCoins", 5}, {"price", 300}}), "gold", 5, true, false},
        {"a gold price of 0 leaves the bucks", def({{"priceInCoins", 0}, {"price", 300}}), "bucks", 300, true, false},
        {"all off still shows a badge", def({{"price", 50}, {"discount", 100}}), "bucks", 0, true, true},
        {"a slot-machine prize", def({{"givenForSpins", true}, {"price", 40}}), "spins", 0, true, false},
        {"free", def({}), "", 0, false, false},
        {"a negative price is free", def({{"price", -5}}), "", 0, false, false},
        {"locked by the data only", def({{"isLocked", true}}), "", 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ptr<HXMenuItemCell> cell = HXMenuItemCell::cellWithItemDefCategoryKey(c.definition.get(), Value("TestTools"));
        // Leaves the whole test when no cell is made, as the lines below would follow a null
        // pointer.
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->isItemLocked(), c.locked);
        HXMenuItemPrice* price = cell->price();
        if (std::string(c.badge).empty()) {
            EXPECT_EQ(price, nullptr);
            // A cell without a badge has no price object, so nothing further can be asked of it.
            continue;
        }
        ASSERT_NE(price, nullptr);
        EXPECT_EQ(price->parent(), cell.get());
        EXPECT_EQ(price->inSpins(), std::string(c.badge) == "spins");
        EXPECT_EQ(cell->givenForSpins(), std::string(c.badge) == "spins");
        EXPECT_EQ(cell->soldForCoins(), std::string(c.badge) == "gold");
        EXPECT_EQ(price->isOnDiscount(), c.sale);
        EXPECT_EQ(cell->checkIfDiscount(), c.sale);
        if (std::string(c.badge) != "spins") {
            EXPECT_EQ(price->amount(), c.amount);
            ASSERT_NE(price->priceLabel(), nullptr);
            EXPECT_EQ(price->priceLabel()->string(), std::to_string(c.amount));
        }
    }
}

TEST_F(MenuItemCellTest, TheShippedCatalogueSellsMostOfEachCategoryAndEverySaleHasItsBadge) {
    // Reads the game's own catalogue instead of the fixture's, so an edit to that data can fail
    // this test.
    const Value catalogue = plist::readFile(GRUMBO_RESOURCES "/items.plist");
    ASSERT_TRUE(catalogue.dictionary());
    for (const auto& [category, items] : catalogue.dictionary()->map()) {
        SCOPED_TRACE(category);
        ASSERT_TRUE(items.array());
        int free = 0, locked = 0;
        for (const Value& item : items.array()->items()) {
            Ptr<HXMenuItemCell> cell = HXMenuItemCell::cellWithItemDefCategoryKey(item.dictionary(), Value(category));
            // An item whose hideBefore day is still to come gives no cell, so such an entry in the
            // catalogue stops the test here.
            ASSERT_TRUE(cell);
            SCOPED_TRACE(cell->itemID());
            (cell->isItemLocked() ? locked : free) += 1;
            // Only entries that carry a discount are held to the sale badge; the others are merely
            // counted.
            if (!item.dictionary()->objectForKey("discount").isNull()) {
                ASSERT_TRUE(cell->price());
                EXPECT_TRUE(cell->price()->discountBadge()) << "no sale badge for its discount";
            }
        }
        // A few to play with from the start, the rest to earn (a category of two: one of each).
        EXPECT_GE(free, 1);
        // With three or more items the locked ones must outnumber the free: 2 free and 3 locked
        // pass, 2 and 2 do not. In a category of two that rule would demand that both be locked,
        // against the one free item asked for above.
        if (free + locked > 2) {
            EXPECT_GT(locked, free);
        } else {
            EXPECT_EQ(locked, 1);
        }
    }
}

TEST_F(MenuItemCellTest, ABoughtItemShowsNoPriceButKeepsItsPadlock) {
    // The id is the one def fills in by default, so the cells below count as bought as soon as
    // they are made.
    UserDefaults::standardUserDefaults()->setObjectForKey(Value(Array::create({Value("TestThing")})),
                                                          HXGlobalStatistic::kBoughtItemsKey);
    Ptr<HXMenuItemCell> bought =
        HXMenuItemCell::cellWithItemDefCategoryKey(def({{"price", 99}, {"discount", 25}}).get(), Value("TestTools"));
    ASSERT_TRUE(bought);
    EXPECT_EQ(bought->price(), nullptr);
    // The price was the only thing that locked this cell, so the purchase leaves it open.
    EXPECT_FALSE(bought->isItemLocked());

    Ptr<HXMenuItemCell> padlocked = HXMenuItemCell::cellWithItemDefCategoryKey(
        def({{"price", 99}, {"isLocked", true}, {"popUp", "Elsewhere"}}).get(), Value("TestTools"));
    ASSERT_TRUE(padlocked);
    EXPECT_EQ(padlocked->price(), nullptr);
    ASSERT_NE(padlocked->lock(), nullptr);
    // The lock of the data is separate from the price: a purchase takes away the badge, but
    // isLocked still holds the item shut.
    EXPECT_TRUE(padlocked->isItemLocked());
    EXPECT_EQ(padlocked->popUpName(), "Elsewhere");
    padlocked->removePriceLabel();
    EXPECT_NE(padlocked->lock(), nullptr) << "a purchase leaves the data's padlock";
}

TEST_F(MenuItemCellTest, HideBeforeShowsTheItemFromMidnightOfItsDay) {
    EXPECT_TRUE(HXMenuItemCell::cellWithItemDefCategoryKey(def({{"hideBefore", dayFromToday(0)}}).get(), Value("k")));
    EXPECT_TRUE(HXMenuItemCell::cellWithItemDefCategoryKey(def({{"hideBefore", dayFromToday(-3)}}).get(), Value("k")));
    // Tomorrow's date gives no cell at all, not a hidden one, so callers must expect null.
    EXPECT_FALSE(HXMenuItemCell::cellWithItemDefCategoryKey(def({{"hideBefore", dayFromToday(1)}}).get(), Value("k")));
    // Covers text that is no date, a day February does not have, a month past 12, and a number
    // where text is expected.
    for (const Value& bad : {Value("someday"), Value("31.2.2020"), Value("1.13.2020"), Value(20200101)}) {
        // A new capture for each value, so that every bad date has to log its own line.
        LogCapture log;
        EXPECT_TRUE(HXMenuItemCell::cellWithItemDefCategoryKey(def({{"hideBefore", bad}}).get(), Value("k")))
            << "a date that cannot be read hides nothing";
        EXPECT_TRUE(log.contains("hideBefore")) << log.text();
    }
}

TEST_F(MenuItemCellTest, TheCaptionComesFromTheRepresentationOnlyWithoutAnIconOfTheDefinition) {
    // The fixture representation names TestPainted "Painted" with its icon.
    Ptr<Dictionary> withIcon = def({{"itemID", "TestPainted"}});
    Ptr<HXMenuItemCell> a = HXMenuItemCell::cellWithItemDefCategoryKey(withIcon.get(), Value("TestTools"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->label(), nullptr);
    EXPECT_EQ(a->iconFrameName(), "Bank_button.png");

    // Made without def, so it has no icon of its own and takes caption and icon from the
    // representation.
    Ptr<Dictionary> bare = Dictionary::create({{"itemID", Value("TestPainted")}});
    Ptr<HXMenuItemCell> b = HXMenuItemCell::cellWithItemDefCategoryKey(bare.get(), Value("TestTools"));
    ASSERT_TRUE(b);
    ASSERT_NE(b->label(), nullptr);
    EXPECT_EQ(b->label()->string(), "Painted");
    EXPECT_EQ(b->iconFrameName(), "TestCrate_Icon.png");

    Ptr<Dictionary> nameless = Dictionary::create({{"itemID", Value("TestNameless")}});
    Ptr<HXMenuItemCell> n = HXMenuItemCell::cellWithItemDefCategoryKey(nameless.get(), Value("TestTools"));
    ASSERT_TRUE(n);
    EXPECT_EQ(n->label(), nullptr) << "an empty name gives no caption";

    LogCapture log;
    Ptr<Dictionary> unknown = Dictionary::create({{"itemID", Value("NoSuchThing")}});
    Ptr<HXMenuItemCell> c = HXMenuItemCell::cellWithItemDefCategoryKey(unknown.get(), Value("TestTools"));
    ASSERT_TRUE(c) << "an entry without icon still makes a cell";
    EXPECT_EQ(c->label(), nullptr);
    // The missing icon is reported with the item's id, which is how a bad entry can be found.
    EXPECT_TRUE(log.contains("NoSuchThing")) << log.text();
}

TEST_F(MenuItemCellTest, BuyingTakesTheDiscountedPriceAndForgetsTheBadge) {
    HXGlobalStatistic* state = HXGlobalStatistic::sharedStatistic();
    // The purse starts empty, so 100 less the discounted 74 leaves the 26 checked below.
    state->addForcedMoney(100);
    Ptr<HXMenuItemCell> cell =
        HXMenuItemCell::cellWithItemDefCategoryKey(def({{"price", 99}, {"discount", 25}}).get(), Value("TestTools"));
    ASSERT_TRUE(cell && cell->price());
    // With enough money the purchase completes inside this call, and the cell drops its badge
    // without being made again.
    cell->unlockItem();
    EXPECT_EQ(state->money(), 26);
    EXPECT_TRUE(state->isItemBought("TestThing"));
    EXPECT_EQ(cell->price(), nullptr);
    EXPECT_FALSE(cell->isItemLocked());
    cell->removePriceLabel();  // the notepad's notification does it again: harmless
    EXPECT_FALSE(cell->isItemLocked());
}

TEST_F(MenuItemCellTest, ADiscountOutsideZeroToAHundredIsClampedWithALineAndBuyingNeverPaysThePlayer) {
    struct Case {
        const char* what;
        Ptr<Dictionary> definition;
        bool gold;
        int amount;  // the price after the clamped discount
    };
    const Case cases[] = {
        {"150 off 200 bucks", def({{"price", 200}, {"discount", 150}}), false, 0},
        {"minus 50 off 200 bucks", def({{"price", 200}, {"discount", -50}}), false, 200},
        {"250 off 4 gold", def({{"priceInCoins", 4}, {"discount", 250}}), true, 0},
    };
    HXGlobalStatistic* state = HXGlobalStatistic::sharedStatistic();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Brings the purse to exactly 300 whatever the case before left: the second case pays 200
        // and leaves 100, so the third adds 200. The coins are brought to 10 in the same way.
        state->addForcedMoney(static_cast<float>(300 - state->money()));
        state->changeCoinsCountByNumberForced(static_cast<int>(10 - state->coinsCount()), true);
        LogCapture log;
        Ptr<HXMenuItemCell> cell = HXMenuItemCell::cellWithItemDefCategoryKey(c.definition.get(), Value("TestTools"));
        ASSERT_TRUE(cell && cell->price());
        EXPECT_TRUE(log.contains("is outside 0..100")) << log.text();
        // The percentage is clamped, not the price: 150 and 250 count as 100 and give 0, while
        // minus 50 counts as 0 and keeps the full 200.
        EXPECT_EQ(cell->price()->amount(), c.amount);
        cell->unlockItem();
        // Only the currency of the badge may change; the other purse must stay at its starting
        // amount.
        EXPECT_EQ(state->money(), c.gold ? 300 : 300 - c.amount);
        EXPECT_EQ(state->coinsCount(), c.gold ? 10 - c.amount : 10);
        // The cases share the id TestThing. If it stayed in the bought list, the next cell would
        // have no badge and the ASSERT on its price would stop the test.
        UserDefaults::standardUserDefaults()->removeObjectForKey(HXGlobalStatistic::kBoughtItemsKey);
    }
    // Whoever asks, a negative price is refused and the purse stays as it was.
    EXPECT_FALSE(state->buyItemWithPriceInCoins(-40, false));
    EXPECT_FALSE(state->buyItemWithPriceInCoins(-40, true));
    // Subtracting minus 40 would have raised a purse, the money to 340 or the coins to 50.
    EXPECT_EQ(state->money(), 300);
    EXPECT_EQ(state->coinsCount(), 10);
}

TEST_F(MenuItemCellTest, WithoutTheMoneyTheBadgeShakesAndThePopUpAsksForWhatIsMissing) {
    HXGlobalStatistic* state = HXGlobalStatistic::sharedStatistic();
    state->addForcedMoney(20);
    // The network state is forced to reachable before the store is loaded, so the result does not
    // depend on the machine running the test.
    Reachability::setStatusOverride(Reachability::Status::ReachableViaWiFi);
    InAppPurchaseManager::sharedManager()->loadStore();
    MainQueue::drain();  // the store answers on the main queue
    Ptr<HXMenuItemCell> cell = HXMenuItemCell::cellWithItemDefCategoryKey(def({{"price", 300}}).get(), Value("k"));
    ASSERT_TRUE(cell && cell->price());
    scene->addChild(cell.get());
    cell->unlockItem();
    EXPECT_EQ(state->money(), 20);
    EXPECT_FALSE(state->isItemBought("TestThing"));
    // A refused purchase keeps the badge, and it is this same badge that shakes.
    ASSERT_NE(cell->price(), nullptr);
    EXPECT_TRUE(cell->price()->isShaking());
    ASSERT_NE(HXNoMoneyAlert::lastAlert(), nullptr);
    // The alert asks for the difference, 300 - 20 = 280, not for the whole price.
    EXPECT_EQ(HXNoMoneyAlert::lastAlert()->missingAmount(), 280);
    EXPECT_FALSE(HXNoMoneyAlert::lastAlert()->isCoins());
}

TEST_F(MenuItemCellTest, TheBadgeShakeSwingsEightTimesAndComesToRest) {
    Ptr<HXMenuItemPrice> price = HXMenuItemPrice::priceWithPriceInBucks(10);
    scene->addChild(price.get());
    // The badge's rest position depends on the content scale, so the expected point is chosen by
    // it.
    const Point rest = qkContentScaleFactor() == 1 ? Point(0.01f, 0.2f) : Point(1.45f, 0);  // the badge's rest point
    price->shake();
    float widest = 0;
    int frames = 0;
    // The limit of 1800 frames, 30 seconds at 60 a second, ends the loop if the shake never
    // settles; the check after it then fails instead of the test hanging.
    while (price->isShaking() && frames < 60 * 30) {
        // The local counter named frames hides the fixture's method, so the call needs the class
        // name.
        CellTest::frames(1);
        ++frames;
        widest = std::max(widest, std::abs(price->priceBackground()->position().x - rest.x));
    }
    EXPECT_FALSE(price->isShaking());
    EXPECT_GE(price->shakeCount(), 8) << "eight half-swings";
    EXPECT_LE(price->shakeCount(), 9) << "it stops at the eighth near rest, else right after it";
    // Compared exactly: the badge must be put back on its rest point, not left somewhere near it.
    EXPECT_EQ(price->priceBackground()->position(), rest);
    EXPECT_GT(widest, 2.0f);
    EXPECT_LE(widest, 0.2f * HXPTMRatio + 1.0f) << "about 3 points each way at scale 1";

    // A second shake during one starts again from the rest point.
    price->shake();
    // Ten frames in, the badge is in mid-swing. Starting from there instead of from rest would let
    // repeated shakes push it away from its place.
    CellTest::frames(10);
    price->shake();
    EXPECT_EQ(price->shakeCount(), 0);
    EXPECT_EQ(price->priceBackground()->position(), rest);
}

TEST_F(MenuItemCellTest, TheSpinBadgeAnimatesAgainAfterAShake) {
    Ptr<HXMenuItemPrice> spins = HXMenuItemPrice::priceWithPriceInSpins();
    scene->addChild(spins.get());
    EXPECT_NE(spins->getActionByTag(HXMenuItemPrice::kSpinAnimationTag), nullptr);
    spins->shake();
    // The shake takes the tagged animation off, so the two never run on the badge together; it is
    // put back once the badge rests.
    EXPECT_EQ(spins->getActionByTag(HXMenuItemPrice::kSpinAnimationTag), nullptr);
    seconds(10);
    EXPECT_FALSE(spins->isShaking());
    EXPECT_NE(spins->getActionByTag(HXMenuItemPrice::kSpinAnimationTag), nullptr);
}

TEST_F(MenuItemCellTest, ThePadlockShakesBackToItsPlace) {
    Ptr<HXMenuItemCell> cell = HXMenuItemCell::cellWithItemDefCategoryKey(
        def({{"isLocked", true}, {"popUp", "Elsewhere"}}).get(), Value("k"));
    ASSERT_TRUE(cell && cell->lock());
    scene->addChild(cell.get());
    // Taken before the shake, as the place the padlock must return to exactly.
    const Point rest = cell->lock()->position();
    cell->unlockItem();  // another alert name: nothing happens
    EXPECT_FALSE(cell->isLockShaking());
    cell->shakeLock();
    EXPECT_TRUE(cell->isLockShaking());
    // Ten seconds is ample time for the damped swing to die out.
    seconds(10);
    EXPECT_FALSE(cell->isLockShaking());
    EXPECT_EQ(cell->lock()->position(), rest);
}

TEST_F(MenuItemCellTest, HighlightingSwapsTheIconOnlyOnAChange) {
    Ptr<HXMenuItemCell> cell = HXMenuItemCell::cellWithItemDefCategoryKey(def({}).get(), Value("k"));
    ASSERT_TRUE(cell && cell->image());
    cell->setIsSelected(true);
    EXPECT_TRUE(cell->isHighlighted());
    EXPECT_FLOAT_EQ(cell->image()->scale(), 1.1f);
    Ptr<QKSpriteFrame> enlarged = HXMenuItemCell::getScaleSpriteFrameWithFrameNamed("Bank_button.png");
    ASSERT_TRUE(enlarged);
    EXPECT_TRUE(cell->image()->isFrameDisplayed(enlarged.get()));
    // The second lookup must return the very same frame object, so highlighting again does not
    // build another one.
    EXPECT_EQ(HXMenuItemCell::getScaleSpriteFrameWithFrameNamed("Bank_button.png"), enlarged) << "one cached name";
    cell->setIsSelected(false);
    EXPECT_FALSE(cell->isHighlighted());
    EXPECT_FLOAT_EQ(cell->image()->scale(), 1.0f);
    // The cell keeps its normal frame while the enlarged one shows, and puts that same frame back
    // at scale 1.
    EXPECT_TRUE(cell->image()->isFrameDisplayed(cell->normalFrame()));

    cell->setIsFrameStatic(true);
    cell->setHighlighted(true);
    // The flag still follows the call on a static cell; only the picture is left alone.
    EXPECT_TRUE(cell->isHighlighted());
    EXPECT_FLOAT_EQ(cell->image()->scale(), 1.0f) << "a static icon never changes";
}

}  // namespace
