// The game's only client of the store: asks it for the thirteen currency packs, keeps the
// products that came back (prices, payments), sends payments and, when the store reports a
// purchase, credits the pack (animated), keeps the store's receipt, counts the amount
// bought so far ("CoinsTotalBought", "BucksTotalBought", "SpinsTotalBought") and reports
// it to analytics. While a payment is open the loading overlay covers the screen.
//
// The banks start a refresh cycle when they open without product data: at most three
// requests 10 s apart; the cycle ends at the first 10 s check after the data came, or
// after 30 s without it ("productsDataRefreshFinished").
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/StoreKit.h"

extern const char* const kInAppPurchaseManagerProductsFetchedNotification;
extern const char* const kInAppPurchaseManagerProvideContentNotification;
extern const char* const kInAppPurchaseManagerTransactionSucceededNotification;
extern const char* const kInAppPurchaseManagerTransactionFailedNotification;
extern const char* const kProductsDataRefreshFinishedNotification;

class InAppPurchaseManager : public Object, public SKProductsRequestDelegate, public SKPaymentTransactionObserver {
public:
    static constexpr float kRefreshInterval = 10.0f;
    static constexpr unsigned kRequestsPerCycle = 3;

    struct Pack {
        const char* productIdentifier;
        int amount;
        const char* receiptKey;
        const char* kind;  // "Coins", "Bucks" or "Spins"
    };
    // The thirteen packs: gold, bucks, spins, each smallest first.
    static const std::vector<Pack>& packs();
    static const Pack* packForIdentifier(const std::string& identifier);
    static const std::vector<std::string>& productIdentifiers();

    static InAppPurchaseManager* sharedManager();
    // The manager when it has been made, else null.
    static InAppPurchaseManager* existingManager();
    static void purgeSharedManager();

    void loadStore();
    void requestDonationProductData();
    void refreshProductsData();
    void productsRefreshUpdate();
    void productsDataRefreshFinished();
    void productsRequestDidReceiveResponse(SKProductsRequest* request, SKProductsResponse* response) override;

    bool canMakePurchases() const { return SKPaymentQueue::canMakePayments(); }
    // The received product of an id; null when the store has not sent it.
    SKProduct* productWithIdentifier(const std::string& identifier) const;
    void purchase(const std::string& productIdentifier);
    // Ids asked for by purchase, bought or not (tests).
    const std::vector<std::string>& purchasesAsked() const { return purchasesAsked_; }

    void paymentQueueUpdatedTransactions(SKPaymentQueue* queue,
                                         const std::vector<Ptr<SKPaymentTransaction>>& transactions) override;
    void completeTransaction(SKPaymentTransaction* transaction);
    void restoreTransaction(SKPaymentTransaction* transaction);
    void failedTransaction(SKPaymentTransaction* transaction);
    void finishTransactionWasSuccessful(SKPaymentTransaction* transaction, bool successful);
    void recordTransaction(SKPaymentTransaction* transaction);
    void provideContent(const std::string& productIdentifier);

    void addLoadingViewAndDisableTouches();
    void removeLoadingViewAndEnableTouches();

    const std::vector<Ptr<SKProduct>>& donateProducts() const { return donateProducts_; }
    void setDonateProducts(std::vector<Ptr<SKProduct>> products) { donateProducts_ = std::move(products); }
    SKProductsRequest* productsRequest() const { return productsRequest_.get(); }
    bool allRequestsReceived() const { return allRequestsReceived_; }
    void setAllRequestsReceived(bool v) { allRequestsReceived_ = v; }
    unsigned requestsNumber() const { return requestsNumber_; }
    bool isStoreLoaded() const { return storeLoaded_; }
    // Purchases credited in this run, oldest first (the state dump).
    const std::vector<std::string>& provided() const { return provided_; }

    nlohmann::json dumpJson() const;
    std::string className() const override { return "InAppPurchaseManager"; }

private:
    std::vector<Ptr<SKProduct>> donateProducts_;
    Ptr<SKProductsRequest> productsRequest_;
    unsigned requestsNumber_ = 0;
    bool allRequestsReceived_ = false;
    bool storeLoaded_ = false;
    std::vector<std::string> purchasesAsked_;
    std::vector<std::string> provided_;
};
