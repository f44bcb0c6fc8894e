// Buying currency packs through the store: what a purchase credits and reports, the failure
// codes, the refresh cycle, the loading overlay, purchases cut off by quitting, prices in
// their locales, and bad input from the settings and the data folder.
#include <fstream>

#include "economy/HXCurrencyCounter.h"
#include "engine/QKDirector.h"
#include "minigames/HXSlotsManager.h"
#include "platform/Analytics.h"
#include "tests/economy/EconomyTestSupport.h"

namespace {
// A purchase here runs in two halves: purchase() opens the payment and puts up an alert, and
// answer() presses one of its buttons by index, which carries the payment to its end. The results
// are then read from the shared statistic, the defaults, the notifications and the transactions
// file.
struct InAppPurchaseTest : EconomyTest {
    HXGlobalStatistic* state() { return HXGlobalStatistic::sharedStatistic(); }
    bool overlay() { return QKDirector::sharedDirector()->isLoadingViewShown(); }
    // Events are flattened to name and amount, in the order of the dump. Every event listed must
    // carry an Amount stored as text, since get throws on any other type.
    std::vector<std::string> recentEvents() {
        std::vector<std::string> names;
        const nlohmann::json dump = Analytics::shared().dumpJson();
        for (const auto& e : dump["recentEvents"])
            names.push_back(e["event"].get<std::string>() + ":" + e["parameters"]["Amount"].get<std::string>());
        return names;
    }
    std::string transactionsFile() { return dataDir + "/" + SKPaymentQueue::kTransactionsFile; }
};

TEST_F(InAppPurchaseTest, BuyingGoldCreditsCountsUpStoresTheReceiptAndReports) {
    state()->changeCoinsCountByNumber(40);
    state()->addForcedMoney(500.5f);
    // The change is the distance to 3, so the count lands there from any start. The cast is needed
    // because the count is unsigned and the difference may be negative.
    state()->slotsManager()->changeSpinsCountByNumber(3 - static_cast<int>(state()->slotsManager()->getSpinsCount()));
    // Events from the setup above must not show up in the list compared later.
    Analytics::shared().reset();
    InAppPurchaseManager* store = openStore();
    Ptr<NotificationLog> log = make<NotificationLog>();
    log->listen({kInAppPurchaseManagerProvideContentNotification, kInAppPurchaseManagerTransactionSucceededNotification});
    store->purchase("QLMWX320BG");
    EXPECT_TRUE(overlay()) << "the overlay covers the screen while the payment is open";
    ASSERT_NE(SystemAlertCenter::shared().currentAlert(), nullptr) << "the store asks first";
    EXPECT_EQ(SystemAlertCenter::shared().currentAlert()->buttonTitles(), (std::vector<std::string>{"Cancel", "Buy"}));
    ASSERT_TRUE(answer(1));
    EXPECT_FALSE(overlay());
    ASSERT_EQ(log->names.size(), 2u);
    // The first notification carries the balances from before the credit: 40 coins and not 360,
    // and 500.5 in money cut to 500.
    Dictionary* info = log->notes[0]->userInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->objectForKey("productIdKey").asString(), "QLMWX320BG");
    EXPECT_EQ(info->objectForKey("coinsKey").asInt(), 40);
    EXPECT_EQ(info->objectForKey("bucksKey").asInt(), 500);
    EXPECT_EQ(info->objectForKey("spinsKey").asInt(), 3);
    EXPECT_EQ(state()->coinsCount(), 360);
    HXCurrencyCounter* counter = state()->currencyCounter();
    // The balance is already 360, while the counter on the screen is still on its way from 40. It
    // is caught in between at 0.8 s and has arrived by 1.8 s.
    seconds(0.8f);
    EXPECT_GT(counter->getCurrencyCount(HXCurrencyCounter::kCoins), 40u);
    EXPECT_LT(counter->getCurrencyCount(HXCurrencyCounter::kCoins), 360u);
    seconds(1);
    EXPECT_EQ(counter->getCurrencyCount(HXCurrencyCounter::kCoins), 360u);
    // This total counts bought coins alone, so the 40 from the start is not in it. A second
    // purchase brings it to 640.
    EXPECT_EQ(defaults()->integerForKey("CoinsTotalBought"), 320);
    EXPECT_EQ(recentEvents(), (std::vector<std::string>{"CoinsBought:320", "CoinsTotalBought:320"}));
    const std::string firstReceipt = defaults()->stringForKey("kCoins02TransactionReceipt");
    EXPECT_FALSE(firstReceipt.empty());

    store->purchase("QLMWX320BG");
    ASSERT_TRUE(answer(1));
    EXPECT_NE(defaults()->stringForKey("kCoins02TransactionReceipt"), firstReceipt) << "a new purchase overwrites it";
    EXPECT_EQ(defaults()->integerForKey("CoinsTotalBought"), 640);
    EXPECT_TRUE(SKPaymentQueue::defaultQueue()->transactions().empty()) << "both were finished";
}

TEST_F(InAppPurchaseTest, CancelledAndFailedPaymentsCreditNothingAndOnlyTheGenericErrorIsReported) {
    // Button 0 cancels and button 1 buys with the error from the setting. Code 0 is notified and
    // code 5 is not, and a text that is no number ends like code 0.
    struct Case {
        int button;
        const char* errorSetting;
        bool failureNotified;
    } cases[] = {{0, "", false}, {1, "0", true}, {1, "5", false}, {1, "not a code", true}};
    InAppPurchaseManager* store = openStore();
    for (const Case& c : cases) {
        setSetting("StorePaymentError", c.errorSetting);
        // A new log for each pass means that its size counts the notifications of that pass alone.
        Ptr<NotificationLog> log = make<NotificationLog>();
        log->listen({kInAppPurchaseManagerTransactionFailedNotification, kInAppPurchaseManagerProvideContentNotification});
        const long bucks = state()->money();
        store->purchase("QLMWX1000BB");
        ASSERT_TRUE(answer(c.button));
        EXPECT_EQ(state()->money(), bucks) << c.errorSetting;
        EXPECT_EQ(log->names.size(), c.failureNotified ? 1u : 0u) << c.errorSetting;
        EXPECT_FALSE(overlay()) << "the overlay goes in every case";
    }
    // With payments refused the purchase stops before the question, and the overlay must not be
    // left behind.
    setSetting("StorePayments", "refused");
    store->purchase("QLMWX1000BB");
    EXPECT_EQ(SystemAlertCenter::shared().currentAlert(), nullptr) << "purchases not allowed: nothing is asked";
    EXPECT_FALSE(overlay());
}

// A cycle sends a request at 0, 10 and 20 s and reports its end at 30 s, whether or not data came.
// The waits add up to 10.05, 20.05, 29.85 and 30.15 s, a little to either side of those moments.
TEST_F(InAppPurchaseTest, RefreshCycleWithoutNetworkSendsThreeRequestsTenSecondsApartAndEndsAt30s) {
    Reachability::setStatusOverride(Reachability::Status::NotReachable);
    InAppPurchaseManager* store = InAppPurchaseManager::sharedManager();
    store->loadStore();
    Ptr<NotificationLog> log = make<NotificationLog>();
    log->listen({kProductsDataRefreshFinishedNotification});
    // The count runs on for the whole process, so the test works with the difference.
    const unsigned before = SKProductsRequest::startedCount();
    store->refreshProductsData();
    EXPECT_EQ(SKProductsRequest::startedCount() - before, 1u);
    seconds(10.05f);
    EXPECT_EQ(SKProductsRequest::startedCount() - before, 2u);
    seconds(10);
    EXPECT_EQ(SKProductsRequest::startedCount() - before, 3u);
    seconds(9.8f);
    EXPECT_TRUE(log->names.empty());
    seconds(0.3f);
    EXPECT_EQ(log->names.size(), 1u);
    EXPECT_EQ(SKProductsRequest::startedCount() - before, 3u);
    EXPECT_FALSE(store->allRequestsReceived());

    // The network comes back: the data arrives at once, the cycle ends at its first check.
    Reachability::setStatusOverride(Reachability::Status::ReachableViaWiFi);
    store->refreshProductsData();
    frames(1);
    EXPECT_TRUE(store->allRequestsReceived());
    EXPECT_EQ(log->names.size(), 1u) << "a response does not end the cycle by itself";
    // The cycle looks for its data only every ten seconds. The answer was there after one frame,
    // but the end is reported at this check.
    seconds(10.05f);
    EXPECT_EQ(log->names.size(), 2u);
}

// Showing the overlay is not counted. A second call keeps the same node and takes no second lock
// on touches, so one removal brings the lock count back to 0.
TEST_F(InAppPurchaseTest, OverlayShowsOnceAndOneRemoveTakesItAway) {
    InAppPurchaseManager* store = InAppPurchaseManager::sharedManager();
    store->addLoadingViewAndDisableTouches();
    QKNode* first = QKDirector::sharedDirector()->loadingView();
    store->addLoadingViewAndDisableTouches();
    EXPECT_EQ(QKDirector::sharedDirector()->loadingView(), first);
    store->removeLoadingViewAndEnableTouches();
    EXPECT_FALSE(overlay());
    EXPECT_EQ(qkUserInteractionLockCount(), 0);
}

// A bought payment stays in the transactions file until it has been credited and finished, and
// this file is what carries it over to the next run.
TEST_F(InAppPurchaseTest, PurchaseCutOffByQuittingIsCreditedOnceAtTheNextLaunch) {
    // A run in which the payment was bought but the game went before it was credited.
    SKProductsRequest::requestWithProductIdentifiers({});
    Ptr<SKProduct> product = SKProduct::productWithIdentifierPriceLocale("QLMWX90ExtraSpins", 4.99, "en_US");
    // The payment goes straight to the queue with no purchase manager opened, so it is bought but
    // neither credited nor finished.
    SKPaymentQueue::defaultQueue()->addPayment(SKPayment::paymentWithProduct(product.get()).get());
    ASSERT_TRUE(answer(1));
    ASSERT_TRUE(std::filesystem::exists(transactionsFile()));
    const unsigned spins = state()->slotsManager()->getSpinsCount();
    // The first pass credits the 90 spins and finishes the transaction. The second finds nothing
    // left, so the expected count is the same in both.
    for (int launch = 0; launch < 2; ++launch) {
        // Both shared objects are dropped, so the new queue has to read its transactions from the
        // file, as a new process would.
        SKPaymentQueue::purgeDefaultQueue();
        InAppPurchaseManager::purgeSharedManager();
        openStore();
        EXPECT_EQ(state()->slotsManager()->getSpinsCount(), spins + 90) << "launch " << launch;
        EXPECT_TRUE(SKPaymentQueue::defaultQueue()->transactions().empty());
    }
}

TEST_F(InAppPurchaseTest, BadInputGetsALogLineAndASafeDefault) {
    // Prices are taken from the settings when the store is opened, so the bad ones are set first.
    setSetting("StorePrice.QLMWX100BG", "free");
    setSetting("StorePrice.QLMWX320BG", "-3");
    InAppPurchaseManager* store = openStore();
    EXPECT_EQ(store->productWithIdentifier("QLMWX100BG"), nullptr) << "a price that is no number: not on sale";
    EXPECT_EQ(store->productWithIdentifier("QLMWX320BG"), nullptr);
    // One bad price takes only its own pack off sale.
    ASSERT_NE(store->productWithIdentifier("QLMWX550BG"), nullptr);
    store->purchase("QLMWX100BG");
    EXPECT_EQ(SystemAlertCenter::shared().currentAlert(), nullptr) << "a product not received is not bought";
    EXPECT_FALSE(overlay());

    const long coins = state()->coinsCount();
    store->provideContent("QLMWX777BG");
    EXPECT_EQ(state()->coinsCount(), coins) << "a pack outside the thirteen credits nothing";

    // A transactions file left by an earlier run: broken, and then one naming a pack nobody sells.
    const std::vector<std::string> files = {
        "<plist><dict><key>transactions</key><array><dict>",
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>transactions</key><array><dict>"
        "<key>product</key><string>QLMWX777BG</string><key>id</key><string>x</string></dict></array></dict></plist>"};
    for (const std::string& text : files) {
        SKPaymentQueue::purgeDefaultQueue();
        InAppPurchaseManager::purgeSharedManager();
        // The copy set aside in the first pass is removed, so the check after the loop speaks for
        // the readable file alone.
        std::filesystem::remove(transactionsFile() + ".corrupt");
        std::ofstream(transactionsFile()) << text;
        openStore();
        // One frame gives the queue time to deliver what it read.
        frames(1);
        EXPECT_EQ(state()->coinsCount(), coins);
        EXPECT_TRUE(SKPaymentQueue::defaultQueue()->transactions().empty());
    }
    EXPECT_FALSE(std::filesystem::exists(transactionsFile() + ".corrupt")) << "a readable file is not moved aside";
}

TEST_F(InAppPurchaseTest, BrokenTransactionsFileIsKeptAside) {
    std::ofstream(transactionsFile()) << "<plist><dict><key>transactions</key>";
    openStore();
    EXPECT_TRUE(std::filesystem::exists(transactionsFile() + ".corrupt"));
}

TEST_F(InAppPurchaseTest, PricesInTheirLocales) {
    struct Case {
        double price;
        const char* locale;
        // The text of the third and fourth cases is split in two because a hexadecimal escape
        // takes in every hex digit that follows it, and the digits of the price would become part
        // of the character.
        const char* text;
    } cases[] = {{0.99, "en_US", "$0.99"},      {4.99, "de_DE", "4,99 \xE2\x82\xAC"}, {120, "ja_JP", "\xC2\xA5" "120"},
                 {1.99, "en_GB", "\xC2\xA3" "1.99"}, {0.99, "pt_BR@currency=BRL", "0.99 BRL"}, {2.5, "xx_YY", "2.50 USD"}};
    for (const Case& c : cases)
        EXPECT_EQ(SKProduct::productWithIdentifierPriceLocale("p", c.price, c.locale)->localizedPrice(), c.text) << c.locale;
}
}  // namespace
