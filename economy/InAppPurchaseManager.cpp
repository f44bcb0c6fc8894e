/*
 * Connects the game's balances to the platform store through one shared manager. loadStore
 * registers it for transactions and sends the first product request; the response fills
 * donateProducts_, which purchase needs to build a payment. Transactions then come back through
 * paymentQueueUpdatedTransactions, where paid and restored ones are recorded, credited and
 * finished in that order, and failed ones are only finished. Screens follow all this through
 * notifications. The refresh cycle runs on delayed calls aimed at the manager, so purging it has
 * to cancel them.
 */
#include "economy/InAppPurchaseManager.h"

#include "core/HXGlobalStatistic.h"
#include "economy/HXEconomyStateDump.h"
#include "engine/QKDirector.h"
#include "minigames/HXSlotsManager.h"
#include "platform/Analytics.h"
#include "platform/DelayedPerform.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"

const char* const kInAppPurchaseManagerProductsFetchedNotification = "kInAppPurchaseManagerProductsFetchedNotification";
const char* const kInAppPurchaseManagerProvideContentNotification = "kInAppPurchaseManagerProvideContentNotification";
const char* const kInAppPurchaseManagerTransactionSucceededNotification =
    "kInAppPurchaseManagerTransactionSucceededNotification";
const char* const kInAppPurchaseManagerTransactionFailedNotification = "kInAppPurchaseManagerTransactionFailedNotification";
const char* const kProductsDataRefreshFinishedNotification = "productsDataRefreshFinished";

namespace {
Ptr<InAppPurchaseManager> gInAppPurchaseManager;
}  // namespace

// The receipt keys and kinds also name values kept in UserDefaults (kind + "TotalBought"), so
// renaming one leaves what was saved under the old name unread.
const std::vector<InAppPurchaseManager::Pack>& InAppPurchaseManager::packs() {
    static const std::vector<Pack> table = {
        {"QLMWX100BG", 100, "kCoins01TransactionReceipt", "Coins"},
        {"QLMWX320BG", 320, "kCoins02TransactionReceipt", "Coins"},
        {"QLMWX550BG", 550, "kCoins03TransactionReceipt", "Coins"},
        {"QLMWX1140BG", 1140, "kCoins04TransactionReceipt", "Coins"},
        {"QLMWX2330BG", 2330, "kCoins05TransactionReceipt", "Coins"},
        {"QLMWX1000BB", 1000, "kBucks01TransactionReceipt", "Bucks"},
        {"QLMWX3200BB", 3200, "kBucks02TransactionReceipt", "Bucks"},
        {"QLMWX5500BB", 5500, "kBucks03TransactionReceipt", "Bucks"},
        {"QLMWX11400BB", 11400, "kBucks04TransactionReceipt", "Bucks"},
        {"QLMWX23300BB", 23300, "kBucks05TransactionReceipt", "Bucks"},
        {"QLMWX10ExtraSpins", 10, "kSpins01TransactionReceipt", "Spins"},
        {"QLMWX30ExtraSpins", 30, "kSpins02TransactionReceipt", "Spins"},
        {"QLMWX90ExtraSpins", 90, "kSpins03TransactionReceipt", "Spins"},
    };
    return table;
}

// Null for an id that is not in the table. The pointer stays valid, because the table is static
// and never changes.
const InAppPurchaseManager::Pack* InAppPurchaseManager::packForIdentifier(const std::string& identifier) {
    for (const Pack& p : packs())
        if (identifier == p.productIdentifier) return &p;
    return nullptr;
}

// Derived from packs(), so a pack added there is requested from the store without another edit.
const std::vector<std::string>& InAppPurchaseManager::productIdentifiers() {
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> v;
        for (const Pack& p : packs()) v.emplace_back(p.productIdentifier);
        return v;
    }();
    return ids;
}

InAppPurchaseManager* InAppPurchaseManager::sharedManager() {
    if (!gInAppPurchaseManager) gInAppPurchaseManager = make<InAppPurchaseManager>();
    return gInAppPurchaseManager.get();
}

InAppPurchaseManager* InAppPurchaseManager::existingManager() { return gInAppPurchaseManager.get(); }

// The delayed checks and the observer entry are removed while the object still exists, then it is
// released. A later sharedManager call makes a fresh manager that has to load the store again.
void InAppPurchaseManager::purgeSharedManager() {
    if (gInAppPurchaseManager) {
        DelayedPerform::cancelPreviousPerformRequestsWithTarget(gInAppPurchaseManager.get());
        SKPaymentQueue::defaultQueue()->removeTransactionObserver(gInAppPurchaseManager.get());
    }
    gInAppPurchaseManager = nullptr;
}

// ---- products -------------------------------------------------------------------------

void InAppPurchaseManager::loadStore() {
    // Runs once per manager; a second pass would register the observer again.
    if (storeLoaded_) return;
    storeLoaded_ = true;
    HXEconomyStateDump::publish();
    // Registered before the product request, since transactions do not depend on the product list.
    SKPaymentQueue::defaultQueue()->addTransactionObserver(this);
    requestDonationProductData();
}

void InAppPurchaseManager::requestDonationProductData() {
    // Counts every request, including the one from loadStore, which is why a refresh cycle sets
    // the count back to zero first.
    ++requestsNumber_;
    // Replaces the previous request and gives up this manager's hold on it.
    productsRequest_ = SKProductsRequest::requestWithProductIdentifiers(productIdentifiers());
    productsRequest_->setDelegate(this);
    productsRequest_->start();
}

void InAppPurchaseManager::refreshProductsData() {
    requestsNumber_ = 0;
    productsRefreshUpdate();
}

// Sends a request, then checks again after the interval. Without data the checks at 0, 10 and 20 s
// find counts of 0, 1 and 2 and each send one; the check at 30 s finds 3 and ends the cycle. If
// the data is already there, the cycle ends at once without a request.
void InAppPurchaseManager::productsRefreshUpdate() {
    if (allRequestsReceived_ || requestsNumber_ >= kRequestsPerCycle) {
        productsDataRefreshFinished();
        return;
    }
    requestDonationProductData();
    DelayedPerform::performAfterDelay(this, [this] { productsRefreshUpdate(); }, kRefreshInterval);
}

void InAppPurchaseManager::productsDataRefreshFinished() {
    // Drops any check still waiting, such as one left by a second refresh started during this one,
    // so it cannot carry on after the end is announced.
    DelayedPerform::cancelPreviousPerformRequestsWithTarget(this);
    requestsNumber_ = 0;
    NotificationCenter::defaultCenter().postNotificationName(kProductsDataRefreshFinishedNotification);
}

void InAppPurchaseManager::productsRequestDidReceiveResponse(SKProductsRequest*, SKProductsResponse* response) {
    if (!response) return;
    // Replaces the whole list, so an empty answer also clears products received earlier.
    donateProducts_ = response->products;
    // Any product counts as success, even if other ids were refused. With no products, refused ids
    // reset the flag, while an answer with both lists empty leaves it as it was.
    if (!response->products.empty()) allRequestsReceived_ = true;
    else if (!response->invalidProductIdentifiers.empty()) allRequestsReceived_ = false;
    NotificationCenter::defaultCenter().postNotificationName(kInAppPurchaseManagerProductsFetchedNotification,
                                                             Value(static_cast<Object*>(this)));
}

// The pointer is borrowed from donateProducts_; the next response may release the product, so do
// not store it.
SKProduct* InAppPurchaseManager::productWithIdentifier(const std::string& identifier) const {
    for (const Ptr<SKProduct>& p : donateProducts_)
        if (p->productIdentifier() == identifier) return p.get();
    return nullptr;
}

// ---- payments -------------------------------------------------------------------------

void InAppPurchaseManager::purchase(const std::string& productIdentifier) {
    // Noted before the checks, so the list also holds requests that are turned down below.
    purchasesAsked_.push_back(productIdentifier);
    if (!canMakePurchases()) {
        QKLog("store: purchases are not allowed: %s is not bought", productIdentifier.c_str());
        return;
    }
    // A payment is made from a received product, not from an id, so a purchase asked for before
    // the store has answered is only logged.
    SKProduct* product = productWithIdentifier(productIdentifier);
    if (!product) {
        QKLog("store: %s has not been received from the store: it cannot be bought", productIdentifier.c_str());
        return;
    }
    SKPaymentQueue::defaultQueue()->addPayment(SKPayment::paymentWithProduct(product).get());
    // Shown only once a payment has been queued; the early returns above leave the screen usable.
    // finishTransactionWasSuccessful takes it away again.
    addLoadingViewAndDisableTouches();
}

void InAppPurchaseManager::paymentQueueUpdatedTransactions(SKPaymentQueue*,
                                                           const std::vector<Ptr<SKPaymentTransaction>>& transactions) {
    // Observers of the notifications posted below might purge the manager, and the loop still
    // needs it for the remaining transactions.
    Ptr<InAppPurchaseManager> keep(this);
    for (const Ptr<SKPaymentTransaction>& t : transactions) {
        switch (t->transactionState()) {
            case SKPaymentTransactionState::Purchased: completeTransaction(t.get()); break;
            case SKPaymentTransactionState::Failed: failedTransaction(t.get()); break;
            case SKPaymentTransactionState::Restored: restoreTransaction(t.get()); break;
            // Not a final state: nothing is credited or finished, and the overlay stays up.
            case SKPaymentTransactionState::Purchasing: break;
        }
    }
}

// Finishing comes last because it tells the queue that the transaction has been dealt with; by
// then the receipt is saved and the pack credited.
void InAppPurchaseManager::completeTransaction(SKPaymentTransaction* transaction) {
    recordTransaction(transaction);
    provideContent(transaction->payment()->productIdentifier());
    finishTransactionWasSuccessful(transaction, true);
}

void InAppPurchaseManager::restoreTransaction(SKPaymentTransaction* transaction) {
    // The receipt and the product come from the original purchase when there is one, but the
    // transaction finished below is the one the queue delivered.
    SKPaymentTransaction* original = transaction->originalTransaction() ? transaction->originalTransaction() : transaction;
    recordTransaction(original);
    provideContent(original->payment()->productIdentifier());
    finishTransactionWasSuccessful(transaction, true);
}

void InAppPurchaseManager::failedTransaction(SKPaymentTransaction* transaction) {
    finishTransactionWasSuccessful(transaction, false);
}

void InAppPurchaseManager::recordTransaction(SKPaymentTransaction* transaction) {
    const Pack* pack = packForIdentifier(transaction->payment()->productIdentifier());
    if (!pack) return;
    UserDefaults* defaults = UserDefaults::standardUserDefaults();
    // There is one key per pack, so buying the same pack again overwrites its earlier receipt.
    defaults->setObjectForKey(transaction->transactionReceipt(), pack->receiptKey);
    defaults->synchronize();
}

// The balances are read before anything is credited, so observers learn where a count-up should
// start: with 500 coins, buying the 320 pack sends coinsKey 500. Negative money and coin balances
// are sent as 0.
void InAppPurchaseManager::provideContent(const std::string& productIdentifier) {
    HXGlobalStatistic* state = HXGlobalStatistic::sharedStatistic();
    Ptr<Dictionary> info = Dictionary::create();
    info->setObjectForKey(productIdentifier, "productIdKey");
    info->setObjectForKey(Value(static_cast<long long>(std::max(0L, state->money()))), "bucksKey");
    info->setObjectForKey(Value(static_cast<long long>(std::max(0L, state->coinsCount()))), "coinsKey");
    info->setObjectForKey(Value(static_cast<long long>(state->slotsManager()->getSpinsCount())), "spinsKey");
    if (const Pack* pack = packForIdentifier(productIdentifier)) {
        const std::string kind = pack->kind;
        if (kind == "Coins") {
            state->addCoinsAnimated(pack->amount);
        } else if (kind == "Bucks") {
            state->addMoneyAnimated(pack->amount);
            state->saveMoney();
        } else {
            // Any kind other than "Coins" and "Bucks" lands here, so a new kind in the table needs
            // its own branch.
            state->addSpinsAnimated(pack->amount);
        }
        Ptr<Dictionary> bought = Dictionary::create();
        bought->setObjectForKey(std::to_string(pack->amount), "Amount");
        // Two events go out: this one carries the amount of this purchase, the later one the
        // running total.
        Analytics::shared().logEventWithParameters(kind + "Bought", bought.get());
        UserDefaults* defaults = UserDefaults::standardUserDefaults();
        const std::string totalKey = kind + "TotalBought";
        // Raised before it is read back, so the reported total includes this purchase: 640 coins
        // bought earlier plus 320 gives 960.
        defaults->increaseIntForKeyByValue(totalKey, pack->amount);
        defaults->synchronize();
        Ptr<Dictionary> total = Dictionary::create();
        total->setObjectForKey(std::to_string(static_cast<int>(defaults->integerForKey(totalKey))), "Amount");
        Analytics::shared().logEventWithParameters(totalKey, total.get());
        provided_.push_back(productIdentifier);
        QKLog("store: %s credited %d %s", productIdentifier.c_str(), pack->amount, pack->kind);
    } else {
        QKLog("store: a purchase of %s, which the game does not sell, credits nothing", productIdentifier.c_str());
    }
    // Posted for unknown products too, with unchanged balances in info, and the caller still
    // finishes the transaction.
    NotificationCenter::defaultCenter().postNotificationName(kInAppPurchaseManagerProvideContentNotification,
                                                             Value(static_cast<Object*>(this)), info);
}

void InAppPurchaseManager::finishTransactionWasSuccessful(SKPaymentTransaction* transaction, bool successful) {
    // The queue may let go of the transaction once it is finished, yet its error code and pointer
    // are still used below.
    Ptr<SKPaymentTransaction> keep(transaction);
    SKPaymentQueue::defaultQueue()->finishTransaction(transaction);
    Ptr<Dictionary> info = Dictionary::create();
    info->setObjectForKey(Value(static_cast<Object*>(transaction)), "transaction");
    if (successful) {
        NotificationCenter::defaultCenter().postNotificationName(kInAppPurchaseManagerTransactionSucceededNotification,
                                                                 Value(static_cast<Object*>(this)), info);
    } else if (transaction->errorCode() == SKPaymentTransaction::kErrorUnknown) {
        // Only this error code is announced as a failure. Others end quietly, though the
        // transaction is finished and the overlay removed all the same.
        NotificationCenter::defaultCenter().postNotificationName(kInAppPurchaseManagerTransactionFailedNotification,
                                                                 Value(static_cast<Object*>(this)), info);
    }
    // Reached on success and failure alike, after the observers have run.
    removeLoadingViewAndEnableTouches();
}

void InAppPurchaseManager::addLoadingViewAndDisableTouches() {
    // Without a director there is no screen to cover, so the call is skipped and the payment logic
    // still works.
    if (QKDirector::hasDirector()) QKDirector::sharedDirector()->addLoadingViewAndDisableTouches();
}

void InAppPurchaseManager::removeLoadingViewAndEnableTouches() {
    if (QKDirector::hasDirector()) QKDirector::sharedDirector()->removeLoadingViewAndEnableTouches();
}

nlohmann::json InAppPurchaseManager::dumpJson() const {
    nlohmann::json j;
    j["storeLoaded"] = storeLoaded_;
    j["allRequestsReceived"] = allRequestsReceived_;
    j["requestsNumber"] = requestsNumber_;
    // The refresh checks are the only delayed calls this class aims at itself, so a pending one
    // means a cycle is running.
    j["refreshing"] = DelayedPerform::pendingCountForTarget(this) > 0;
    nlohmann::json products = nlohmann::json::array();
    for (const Ptr<SKProduct>& p : donateProducts_)
        products.push_back({{"id", p->productIdentifier()}, {"price", p->price()}, {"localizedPrice", p->localizedPrice()}});
    j["products"] = products;
    j["purchasesAsked"] = purchasesAsked_;
    j["provided"] = provided_;
    j["payments"] = SKPaymentQueue::defaultQueue()->dumpJson();
    UserDefaults* defaults = UserDefaults::standardUserDefaults();
    nlohmann::json receipts = nlohmann::json::object();
    for (const Pack& p : packs()) {
        const std::string r = defaults->stringForKey(p.receiptKey);
        // Packs without a saved receipt are left out, whereas the totals below list all three
        // kinds, even those never bought.
        if (!r.empty()) receipts[p.receiptKey] = r;
    }
    j["receipts"] = receipts;
    nlohmann::json totals = nlohmann::json::object();
    for (const char* kind : {"Coins", "Bucks", "Spins"})
        totals[kind] = defaults->integerForKey(std::string(kind) + "TotalBought");
    j["totalBought"] = totals;
    return j;
}
