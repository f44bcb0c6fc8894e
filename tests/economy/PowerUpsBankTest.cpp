// The power-up shop on a headless stage with the progression slots filled: offers that sell
// nothing are left off at load, a pack shares its units out, the price decides between the
// purchase alert and the not-enough-gold alert, the alert's yes buys, a drag never buys, and
// the shop opens on the page it was closed on.
#include <fstream>

#include "EconomyTestSupport.h"
#include "economy/HXPowerUpsBank.h"
#include "economy/HXPowerUpsBankDataSource.h"
#include "economy/HXPowerUpsBankItem.h"
#include "economy/progression/HXPowerUpManager.h"
#include "economy/progression/HXProgressionHooks.h"
#include "engine/QKPageControlSlider.h"
#include "engine/QKSpriteFrameCache.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKMenuItemSprite.h"
#include "ui/HXAlertBuyPowerUps.h"
#include "ui/HXNoMoneyAlert.h"
#include "ui/HXWidgetDump.h"
#include "economy/progression/HXMenuItemPowerUp.h"
#include "engine/QKLabelBMFont.h"

namespace {
// Fixture for the shop tests. A test calls open(), sets the gold it needs and then drives the shop
// either through its methods or through touches on the stage. The scene is owned here, while the
// manager and the shop are plain pointers into objects owned elsewhere.
struct PowerUpsBank : EconomyTest {
    HXPowerUpManager* manager = nullptr;
    Ptr<QKScene> shopScene;
    // Taken afresh by each open(). An offer or card fetched from an earlier shop must not be used
    // after a reopening.
    HXPowerUpsBank* shop = nullptr;
    // Set by the close block and not cleared by open(), so it tells only that some shop of this
    // test was closed.
    bool closed = false;

    void SetUp() override {
        EconomyTest::SetUp();
        // A fatal assertion in the base set-up leaves only that function, so the failure has to be
        // checked here before going on.
        if (HasFatalFailure()) return;
        for (const char* sheet : {"PowerUps", "PowerUpsBank"})
            QKSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFileTextureName(std::string(sheet) + ".plist",
                                                                                             std::string(sheet) + ".png");
        // The slots are filled first, because the next line reads the power-up manager out of one
        // of them.
        HXGlobalStatistic::sharedStatistic()->fillProgressionSlots();
        manager = HXGlobalStatistic::sharedStatistic()->powerUpManager().manager();
        ASSERT_TRUE(manager);
    }
    void TearDown() override {
        // The scene is closed while the base fixture's stage still stands. A test that never
        // opened the shop has no scene to close.
        if (shopScene) closeRunningScene(shopScene);
        shopScene = nullptr;
        EconomyTest::TearDown();
    }
    // Can be called again within a test: the previous scene is closed first, so that shownBank()
    // answers with the new shop.
    void open() {
        if (shopScene) closeRunningScene(shopScene);
        shopScene = HXPowerUpsBank::bankSceneWithCloseBlock([this] { closed = true; });
        ASSERT_TRUE(shopScene);
        shopScene->onEnter();
        shop = HXPowerUpsBank::shownBank();
        ASSERT_TRUE(shop);
        frames(2);
    }
    void setGold(long gold) {
        HXGlobalStatistic* state = HXGlobalStatistic::sharedStatistic();
        // The statistic takes a change, not a total. With 250 gold held, setGold(100) passes -150.
        state->changeCoinsCountByNumberForced(static_cast<int>(gold - state->coinsCount()), true);
    }
    // Counts from zero over the offers of the current page only, skipping the card's other
    // children. Null when there is no card or too few offers.
    HXPowerUpsBankItem* offer(size_t k) {
        QKNode* card = shop->pageView()->cardByIndex(shop->pageView()->currentPage());
        if (!card) return nullptr;
        std::vector<HXPowerUpsBankItem*> items;
        for (const Ptr<QKNode>& n : card->children())
            if (auto* item = dynamic_cast<HXPowerUpsBankItem*>(n.get())) items.push_back(item);
        return k < items.size() ? items[k] : nullptr;
    }
    // The first alert on show that is a T, or null. Alerts of other kinds are passed over, so one
    // left open does not disturb the search.
    template <class T>
    static T* shown() {
        for (HXAlertView* a : HXAlertView::shownAlerts())
            if (auto* t = dynamic_cast<T*>(a)) return t;
        return nullptr;
    }
};

TEST_F(PowerUpsBank, OffersWithoutOrWithAnUnknownSoldNameAreLeftOffTheirPage) {
    TempDir dir("grumbo-powerupsbank");
    const std::string file = dir.path() + "/Items.plist";
    // The temporary stream closes at the end of this statement, so the whole list is on disk
    // before it is loaded.
    std::ofstream(file) << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><array><dict><key>CategoryLabel</key><string>T.png</string><key>Items</key><array>
<dict><key>Amount</key><integer>5</integer><key>Price</key><integer>10</integer></dict>
<dict><key>PowerUpName</key><string>PowerUpLaser</string><key>Price</key><integer>10</integer></dict>
<dict><key>PowerUpName</key><string>PowerUpXP</string><key>Price</key><integer>10</integer></dict>
<dict><key>PowerUpName</key><string>PowerUpPack</string><key>Price</key><integer>10</integer></dict>
</array></dict></array></plist>)";
    Ptr<Array> pages = HXPowerUpsBankDataSource::loadItemsData(file);
    ASSERT_EQ(pages->count(), 1u);
    Array* items = pages->at(0).dictionary()->arrayForKey("Items");
    ASSERT_TRUE(items);
    // Of four entries the nameless one and the laser are dropped; the other two keep their order.
    ASSERT_EQ(items->count(), 2u);
    EXPECT_EQ(items->at(0).dictionary()->stringValueForKeyDefaultValue("PowerUpName", ""), "PowerUpXP");
    EXPECT_EQ(items->at(1).dictionary()->stringValueForKeyDefaultValue("PowerUpName", ""), "PowerUpPack");

    // A missing or unreadable file gives an empty array, not null: count() is called on the result
    // directly.
    EXPECT_EQ(HXPowerUpsBankDataSource::loadItemsData(dir.path() + "/Missing.plist")->count(), 0u);
    const std::string broken = dir.path() + "/Broken.plist";
    std::ofstream(broken) << "not a property list";
    EXPECT_EQ(HXPowerUpsBankDataSource::loadItemsData(broken)->count(), 0u);
}

TEST_F(PowerUpsBank, SoldNamesGiveTheirPowerUpTypes) {
    // Type 0 answers for the pack as well as for unknown and empty names. It cannot serve alone to
    // drop an offer at load, since the pack must stay.
    const std::pair<const char*, int> cases[] = {{"PowerUpFire", 1},        {"PowerUpMoney", 2},   {"PowerUpXP", 3},
                                                 {"PowerUpBee", 4},         {"PowerUpVexmora", 5}, {"PowerUpImmortality", 6},
                                                 {"PowerUpPack", 0},        {"PowerUpLaser", 0},   {"", 0}};
    for (const auto& [name, type] : cases) EXPECT_EQ(HXPowerUpsBankDataSource::powerUpTypeForName(name), type) << name;
}

TEST_F(PowerUpsBank, APackOfTwentySharesThreeToEachTypeAndTakesItsFullPrice) {
    open();
    setGold(100);
    // Types run from 1 to 6, so index 0 stays unused.
    unsigned before[7];
    for (int t = 1; t <= 6; ++t) before[t] = manager->countForPowerUp(t);
    // Buys directly, with no alert between. Twenty units over six types give 3 each, and the 2
    // left over go to no type. The price is taken once for the pack: 100 - 30 = 70.
    shop->buyPowerUpAmountPrice("PowerUpPack", 20, 30);
    for (int t = 1; t <= 6; ++t) EXPECT_EQ(manager->countForPowerUp(t), before[t] + 3) << t;
    EXPECT_EQ(HXGlobalStatistic::sharedStatistic()->coinsCount(), 70);
    seconds(0.5f);
    EXPECT_TRUE(shop->rowView()->isShown());
}

TEST_F(PowerUpsBank, ExactlyThePriceAsksToBuyAndTheYesBuysOneGoldLessAsksForOneGold) {
    openStore()->setAllRequestsReceived(true);
    open();
    HXPowerUpsBankItem* item = offer(1);
    ASSERT_TRUE(item);
    // The type comes from the offer itself, so the test follows the catalogue. The offer must sell
    // a single type, as the counts below are read for one type only.
    const int type = HXPowerUpsBankDataSource::powerUpTypeForName(item->powerUpKey());
    const unsigned before = manager->countForPowerUp(type);

    // The edge from below: at a price of 10 the player holds 9, and the alert must name 1 missing.
    setGold(item->price() - 1);
    item->askToBuy();
    EXPECT_FALSE(shown<HXAlertBuyPowerUps>());
    HXNoMoneyAlert* noMoney = HXNoMoneyAlert::lastAlert();
    ASSERT_TRUE(noMoney);
    EXPECT_TRUE(noMoney->isCoins());
    EXPECT_EQ(noMoney->missingAmount(), 1);

    // Holding exactly the price is enough, which leaves 0 after the purchase.
    setGold(item->price());
    item->askToBuy();
    HXAlertBuyPowerUps* alert = shown<HXAlertBuyPowerUps>();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->price(), item->price());
    EXPECT_EQ(manager->countForPowerUp(type), before);  // nothing until the yes
    alert->okButtonTapped(nullptr);
    EXPECT_EQ(manager->countForPowerUp(type), before + static_cast<unsigned>(item->amount()));
    EXPECT_EQ(HXGlobalStatistic::sharedStatistic()->coinsCount(), 0);
}

TEST_F(PowerUpsBank, ATapOnAnOfferAsksToBuyADragThatEndsOnItNever) {
    open();
    setGold(1000);
    HXPowerUpsBankItem* item = offer(1);
    ASSERT_TRUE(item);
    const Point at = centreOf(item->background());
    // Touches enter the view in its own coordinates, so the stage point is converted; tap() below
    // takes the stage point as it is.
    const Point inView = QKDirector::sharedDirector()->convertToUI(at);
    view->handlePlatformTouch(QKTouchPhase::Began, 1, inView, touchTime += 0.1);
    // The finger moves 3 away and returns, so the touch ends exactly where it began. The end point
    // alone would look like a tap; only the movement between tells them apart.
    view->handlePlatformTouch(QKTouchPhase::Moved, 1, Point(inView.x + 3, inView.y), touchTime += 0.1);
    view->handlePlatformTouch(QKTouchPhase::Moved, 1, inView, touchTime += 0.1);
    view->handlePlatformTouch(QKTouchPhase::Ended, 1, inView, touchTime += 0.1);
    EXPECT_FALSE(shown<HXAlertBuyPowerUps>());
    // The same point answers a real tap, which proves that the drag did not simply miss the offer.
    tap(at);
    EXPECT_TRUE(shown<HXAlertBuyPowerUps>());
}

// On a later page the purchase alert still stands on the screen, where the player can answer it.
TEST_F(PowerUpsBank, ThePurchaseAlertOfALaterPageIsOnTheScreen) {
    open();
    setGold(1000);
    // Pages count from zero, so this is the third. The call stands in for the slider reporting a
    // choice.
    shop->controlDidSelectPage(shop->slider(), 2);
    frames(60);
    HXPowerUpsBankItem* item = offer(0);
    ASSERT_TRUE(item);
    item->askToBuy();
    HXAlertBuyPowerUps* alert = shown<HXAlertBuyPowerUps>();
    ASSERT_TRUE(alert);
    frames(60);
    const Size win = QKDirector::sharedDirector()->winSize();
    const Point centre = alert->convertToWorldSpace(Point(alert->contentSize().width / 2, alert->contentSize().height / 2));
    // The alert's corner must lie within one unit of the screen's left edge. Had it moved along
    // with the pages, it would stand far outside on this page.
    const Point origin = alert->convertToWorldSpace(Point(0, 0));
    EXPECT_GE(origin.x, -1) << "not a page's width to the left";
    EXPECT_LE(origin.x, 1);
    EXPECT_TRUE(centre.x > 0 && centre.x < win.width) << centre.x;
}

// A purchase by the player's fingers: the offer's alert carries its title on the card, above the
// picture; its Buy counts the units up in a row of power-up buttons that shows their icons.
TEST_F(PowerUpsBank, ABuyByTouchesShowsATitledAlertAndARowOfIconsCountingUp) {
    const Size win = QKDirector::sharedDirector()->winSize();
    // The window's centre in world units, pixels divided by the ratio: a width of 960 at a ratio
    // of 32 would give 15.
    HXWorldCenter = Point(win.width / 2 / HXPTMRatio, win.height / 2 / HXPTMRatio);  // as the game scene sets it
    open();
    setGold(1000);
    HXPowerUpsBankItem* item = offer(1);
    ASSERT_TRUE(item);
    tap(centreOf(item->background()));
    HXAlertBuyPowerUps* alert = shown<HXAlertBuyPowerUps>();
    ASSERT_TRUE(alert);
    seconds(1);
    ASSERT_TRUE(alert->backTitle() && alert->alertBackground() && alert->picture());
    const Rect title = HXWidgetDump::worldRect(alert->backTitle());
    const Rect card = HXWidgetDump::worldRect(alert->alertBackground());
    const Rect picture = HXWidgetDump::worldRect(alert->picture());
    EXPECT_NEAR(title.origin.x + title.size.width / 2, win.width / 2, 1) << "the title is centred";
    // The title straddles the card's top edge, with y growing upwards. With that edge at 500, a
    // title from 480 to 520 passes, provided the picture ends at 480 or lower.
    EXPECT_GT(title.origin.y + title.size.height, card.origin.y + card.size.height) << "on the card's top edge";
    EXPECT_LT(title.origin.y, card.origin.y + card.size.height);
    EXPECT_GE(title.origin.y, picture.origin.y + picture.size.height) << "above the picture";
    EXPECT_LE(title.origin.y + title.size.height, win.height) << "and on the screen";

    tap(centreOf(alert->okButton()));
    seconds(0.6f);
    // Counted so that a row without buttons cannot pass the loop unnoticed.
    size_t buttons = 0;
    for (const Ptr<QKNode>& n : shop->rowView()->children()) {
        auto* button = dynamic_cast<HXMenuItemPowerUp*>(n.get());
        if (!button) continue;
        ++buttons;
        EXPECT_EQ(button->powerUpSprite()->opacity(), 255) << "the icon of type " << button->powerUpType() << " shows";
        EXPECT_EQ(button->counter()->opacity(), 255) << "with its count";
    }
    // One button for each type, although the purchase was of a single offer.
    EXPECT_EQ(buttons, 6u);
}

// The help of the XP page says what the XP boost does: it shows the experience of the hits
// flying into the bar, and gives none on top.
TEST_F(PowerUpsBank, TheXPHelpPromisesNoExtraExperience) {
    open();
    const std::vector<std::string>& keys = shop->helpKeys();
    // The page number is the key's place in the list, so the test survives a new order of the
    // pages.
    const auto page = std::find(keys.begin(), keys.end(), "PowerUpXP");
    ASSERT_NE(page, keys.end());
    shop->controlDidSelectPage(shop->slider(), static_cast<int>(page - keys.begin()));
    frames(60);
    const float s = qkContentScaleFactor();
    // The help button is hit by its place, 45 right of and 39 below the top left corner, scaled.
    // At a scale of 2 and a height of 640 that is (90, 562).
    tap(Point(45 * s, QKDirector::sharedDirector()->winSize().height - 39 * s));
    std::vector<HXAlertView*> alerts = HXAlertView::shownAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->alertKey(), "PowerUpXP");
    // Joins the labels that are direct children of the alert, so the wording may be split over
    // several of them.
    std::string text;
    for (const Ptr<QKNode>& n : alerts[0]->children())
        if (auto* label = dynamic_cast<QKLabelBMFont*>(n.get())) text += label->string() + "\n";
    EXPECT_NE(text.find("experience bar"), std::string::npos) << text;
    EXPECT_EQ(text.find("extra"), std::string::npos) << text;
}

TEST_F(PowerUpsBank, TheShopOpensOnThePageItWasClosedOn) {
    open();
    // Page 2 is chosen below, which needs at least three pages.
    ASSERT_GE(shop->dataSource()->numberOfPages(), 3);
    EXPECT_EQ(shop->pageView()->currentPage(), 0);
    shop->controlDidSelectPage(shop->slider(), 2);
    // No frame runs between the choice and the closing, so the stored page must be the chosen one
    // even if the view has not finished moving.
    shop->close(nullptr);
    EXPECT_TRUE(closed);
    EXPECT_EQ(HXGlobalStatistic::sharedStatistic()->powerUpBankLastPage(), 2);
    // This builds a new shop, so the page can only come from what the statistic kept.
    open();
    EXPECT_EQ(shop->pageView()->currentPage(), 2);
    EXPECT_EQ(shop->dumpJson()["page"], 2);
}
}  // namespace
