// The not-enough-money pop-up: the packs each shortfall is offered, the price tags the
// store's settings give (none for a pack the store lacks), the buttons, and that it takes
// every touch until it is answered.
#include <gtest/gtest.h>

#include "engine/QKMenuItemSprite.h"
#include "engine/QKSprite.h"
#include "platform/Log.h"
#include "tests/ui/CellTestSupport.h"
#include "ui/HXNoMoneyAlert.h"
#include "ui/HXWidgetDump.h"
#include "platform/MainQueue.h"
#include "platform/Reachability.h"

namespace {

// Raises the not-enough-money alert over a test scene and checks its offer, its price badges and
// its hold on touches. The show() helper fixes the order the alert depends on: the network is
// reported as reachable, the store loads, the main queue is drained so that its answer has
// arrived, and only then is the alert built. One simulated second lets it drop into place, so
// tests get it at rest, or null if it refused to start. Buttons are tapped at the centre of their
// rectangle in world coordinates, and purchases are read from the shared purchase manager.
struct NoMoneyAlertTest : CellTest {
    Ptr<HXNoMoneyAlert> show(int bucks, int gold) {
        Reachability::setStatusOverride(Reachability::Status::ReachableViaWiFi);
        InAppPurchaseManager::sharedManager()->loadStore();
        MainQueue::drain();  // the store answers on the main queue
        Ptr<HXNoMoneyAlert> alert = make<HXNoMoneyAlert>();
        if (!alert->initWithBucksCountCoinsCountParent(bucks, gold, scene.get())) return nullptr;
        seconds(1);
        return alert;
    }
    static Point centreOf(QKNode* node) {
        const Rect r = HXWidgetDump::worldRect(node);
        return Point(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2);
    }
};

// The tier is the first pack at least as large as the shortfall: 100 gold still fits the pack of
// 100, 101 needs the one of 320. It stops at 3, so 5000 gold gets the packs of 1140 and 2330
// although neither covers it. The second offer is the next size up, which is why the largest pack
// appears only there.
TEST_F(NoMoneyAlertTest, EachShortfallIsOfferedThePackThatCoversItAndTheNextOne) {
    struct Case {
        int count;
        bool coins;
        int tier;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {1, true, 0, "QLMWX100BG", "QLMWX320BG"},        {100, true, 0, "QLMWX100BG", "QLMWX320BG"},
        {101, true, 1, "QLMWX320BG", "QLMWX550BG"},      {550, true, 2, "QLMWX550BG", "QLMWX1140BG"},
        {1140, true, 3, "QLMWX1140BG", "QLMWX2330BG"},   {5000, true, 3, "QLMWX1140BG", "QLMWX2330BG"},
        {1000, false, 0, "QLMWX1000BB", "QLMWX3200BB"},  {1001, false, 1, "QLMWX3200BB", "QLMWX5500BB"},
        {5500, false, 2, "QLMWX5500BB", "QLMWX11400BB"}, {11400, false, 3, "QLMWX11400BB", "QLMWX23300BB"},
        {11401, false, 3, "QLMWX11400BB", "QLMWX23300BB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const HXNoMoneyAlert::Offer offer = HXNoMoneyAlert::offerForShortfall(c.count, c.coins);
        EXPECT_EQ(offer.tier, c.tier);
        EXPECT_EQ(offer.purchaseID, c.first);
        EXPECT_EQ(offer.boostedPurchaseID, c.second);
    }
    // No shortfall means no offer, marked by tier -1.
    EXPECT_EQ(HXNoMoneyAlert::offerForShortfall(0, false).tier, -1);
}

TEST_F(NoMoneyAlertTest, ThePopUpShowsTheTiersButtonsPricesAndBadges) {
    Ptr<HXNoMoneyAlert> alert = show(11400, 0);
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->buckIndex(), 3);
    EXPECT_EQ(alert->coinsIndex(), -1);
    EXPECT_EQ(alert->position(), Point(0, 0)) << "dropped in";
    EXPECT_EQ(alert->firstPriceText(), "$9.99");
    EXPECT_EQ(alert->secondPriceText(), "$19.99");
    ASSERT_TRUE(alert->firstBadge() && alert->secondBadge());
    // A badge's x is its pack's own offset plus 23: 0 + 23 here, 6.75 + 23 for the pack of 100
    // gold below.
    EXPECT_FLOAT_EQ(alert->firstBadge()->position().x, 23);         // offset 0 for 11,400 at scale 1
    EXPECT_FLOAT_EQ(alert->secondBadge()->position().x, 23);
    auto* label = dynamic_cast<QKSprite*>(alert->secondBadge()->children().front().get());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->color(), (qkColor3B{255, 255, 255})) << "the largest pack's price is white";

    // Gold wins over bucks; the first badge stands at its pack's offset.
    Ptr<HXNoMoneyAlert> gold = show(500, 100);
    ASSERT_TRUE(gold);
    EXPECT_EQ(gold->coinsIndex(), 0);
    EXPECT_EQ(gold->buckIndex(), -1);
    EXPECT_EQ(gold->purchaseID(), "QLMWX100BG");
    EXPECT_FLOAT_EQ(gold->firstBadge()->position().x, 6.75f + 23);
    EXPECT_FLOAT_EQ(gold->secondBadge()->position().x, 5.25f + 23);
}

TEST_F(NoMoneyAlertTest, APackTheStoreLacksShowsNoPrice) {
    Ptr<Dictionary> settings = Dictionary::create({{"StorePrice.QLMWX100BG", Value("0.99")},
                                                   {"StorePrice.QLMWX320BG", Value("not a price")},
                                                   {"StorePriceLocale", Value("de_DE")}});
    // The settings must be in place before show(), which loads the store and with it the prices.
    GameSettings::shared().loadDictionary(settings.get());
    LogCapture log;
    Ptr<HXNoMoneyAlert> alert = show(0, 50);
    ASSERT_TRUE(alert);
    // The locale sets the form of the price: de_DE turns 0.99 into a decimal comma with the euro
    // sign, written as its three UTF-8 bytes, at the end.
    EXPECT_EQ(alert->firstPriceText(), "0,99 \xE2\x82\xAC");
    EXPECT_EQ(alert->secondPriceText(), "");
    EXPECT_TRUE(alert->secondBadge()->children().empty()) << "a badge without a price";
    EXPECT_TRUE(log.contains("QLMWX320BG")) << log.text();
}

TEST_F(NoMoneyAlertTest, ItTakesEveryTouchUntilABuyOrNotNowLiftsItAway) {
    // Counts the touches that get past the alert, so 0 means it took them and 1 that it let go.
    Ptr<TouchFloor> floor = make<TouchFloor>(89);
    scene->addChild(floor.get());
    Ptr<HXNoMoneyAlert> alert = show(280, 0);
    ASSERT_TRUE(alert);
    tap(Point(5, 5));
    tap(Point(240, 300));
    EXPECT_EQ(floor->touches, 0);

    tap(centreOf(alert->firstPurchaseMenuItem()));
    EXPECT_EQ(InAppPurchaseManager::sharedManager()->purchasesAsked(), std::vector<std::string>{"QLMWX1000BB"});
    // The alert is marked as leaving at once but stays in the scene until its animation ends, so
    // its parent is checked a second later.
    EXPECT_TRUE(alert->isLeaving());
    seconds(1);
    EXPECT_EQ(alert->parent(), nullptr);
    tap(Point(5, 5));
    EXPECT_EQ(floor->touches, 1);

    Ptr<HXNoMoneyAlert> again = show(280, 0);
    tap(centreOf(again->cancelMenuItem()));
    seconds(1);
    EXPECT_EQ(again->parent(), nullptr);
    // The manager keeps its list over both alerts: the one entry is the earlier purchase, and
    // cancelling added none.
    EXPECT_EQ(InAppPurchaseManager::sharedManager()->purchasesAsked().size(), 1u) << "not now buys nothing";
}

}  // namespace
