/*
 * Plays the store inside the process, with prices, titles and failures taken from the game
 * settings. A products request answers its delegate later from the main queue. A payment becomes a
 * transaction and raises an alert; the dismissal settles the transaction and hands it to the
 * observers, and it stays listed until finishTransaction. Purchased and restored transactions are
 * also kept in a file, which the queue reads when its first observer is added. The queue is one
 * shared object, made on demand and dropped by purgeDefaultQueue.
 */
#include "platform/StoreKit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "platform/Calendar.h"
#include "platform/DataFile.h"
#include "platform/GameSettings.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "platform/Reachability.h"
#include "platform/UserDefaults.h"

namespace {
// The locale must match a product's price locale exactly. The symbol is UTF-8 text and may take
// several bytes, while the decimal mark is a single char.
struct CurrencyStyle {
    const char* locale;
    const char* symbol;
    bool symbolAfter;
    char decimal;
    int decimals;
};
// How the locales the store knows write a price.
constexpr CurrencyStyle kStyles[] = {
    {"en_US", "$", false, '.', 2}, {"en_GB", "\xC2\xA3", false, '.', 2}, {"de_DE", "\xE2\x82\xAC", true, ',', 2},
    {"fr_FR", "\xE2\x82\xAC", true, ',', 2}, {"ja_JP", "\xC2\xA5", false, '.', 0}, {"ru_RU", "\xE2\x82\xBD", true, ',', 2},
};

Ptr<SKPaymentQueue> gQueue;
// Counts over all requests, and goes back to 0 with purgeDefaultQueue.
unsigned gRequestsStarted = 0;

// Only these four spellings count: "Yes" or "TRUE" is a no, as is a missing setting.
bool settingIsYes(const char* key) {
    const std::string v = GameSettings::shared().stringForKey(key);
    return v == "YES" || v == "yes" || v == "true" || v == "1";
}

// A price setting: a plain non-negative decimal number; false for anything else.
bool parsePrice(const std::string& text, double& price) {
    // The character test shuts out signs, exponents, spaces and words such as "inf", which strtod
    // would accept.
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) return false;
    char* end = nullptr;
    price = std::strtod(text.c_str(), &end);
    // The whole text must be used up: "1.2.3" stops at the second point and is refused, as is a
    // lone ".". A row of digits too long for a double becomes infinite and is refused too.
    return end && *end == '\0' && std::isfinite(price);
}

const char* stateName(SKPaymentTransactionState s) {
    switch (s) {
        case SKPaymentTransactionState::Purchasing: return "purchasing";
        case SKPaymentTransactionState::Purchased: return "purchased";
        case SKPaymentTransactionState::Failed: return "failed";
        case SKPaymentTransactionState::Restored: return "restored";
    }
    return "purchasing";
}
}  // namespace

// ---- products -------------------------------------------------------------------------

Ptr<SKProduct> SKProduct::productWithIdentifierPriceLocale(const std::string& identifier, double price,
                                                           const std::string& locale) {
    Ptr<SKProduct> p = make<SKProduct>();
    p->productIdentifier_ = identifier;
    p->price_ = price;
    p->priceLocale_ = locale;
    return p;
}

std::string SKProduct::localizedTitle() const {
    const std::string title = GameSettings::shared().stringForKey("StoreTitle." + productIdentifier_);
    return title.empty() ? productIdentifier_ : title;
}

// With a price of 0.99, en_US gives "$0.99" and de_DE gives "0,99" followed by a space and the
// euro sign. A locale outside the table gets the amount with two decimals and a currency code.
std::string SKProduct::localizedPrice() const {
    const CurrencyStyle* style = nullptr;
    for (const CurrencyStyle& s : kStyles)
        if (priceLocale_ == s.locale) style = &s;
    char number[64];
    if (!style) {
        std::string code = "USD";
        const size_t at = priceLocale_.find("@currency=");
        // "@currency=" is 10 characters long, so "pt_BR@currency=BRL" finds it at 5 and takes
        // "BRL" from 15 on. With nothing after the sign the code stays USD.
        if (at != std::string::npos && priceLocale_.size() > at + 10) code = priceLocale_.substr(at + 10);
        QKLogOnce("store: no currency style for the locale \"" + priceLocale_ + "\": prices show the amount and " + code);
        std::snprintf(number, sizeof number, "%.2f", price_);
        return std::string(number) + " " + code;
    }
    std::snprintf(number, sizeof number, "%.*f", style->decimals, price_);
    std::string text = number;
    // snprintf puts a point for the decimals in the C locale; it is swapped for the style's mark
    // before the symbol is added, so that the symbol is never touched.
    for (char& c : text)
        if (c == '.') c = style->decimal;
    return style->symbolAfter ? text + " " + style->symbol : style->symbol + text;
}

Ptr<SKProductsRequest> SKProductsRequest::requestWithProductIdentifiers(std::vector<std::string> identifiers) {
    Ptr<SKProductsRequest> r = make<SKProductsRequest>();
    r->identifiers_ = std::move(identifiers);
    return r;
}

void SKProductsRequest::setDelegate(SKProductsRequestDelegate* d) {
    delegate_ = d;
    delegateObject_ = dynamic_cast<Object*>(d);
}

unsigned SKProductsRequest::startedCount() { return gRequestsStarted; }

void SKProductsRequest::start() {
    ++gRequestsStarted;
    // The queued call holds a reference, so the request lives until respond has run even if the
    // caller drops it at once.
    Ptr<SKProductsRequest> self(this);
    MainQueue::async([self] { self->respond(); });
}

// The store's side, a frame after the request: the network as it is then.
void SKProductsRequest::respond() {
    // A request cancelled between start and this call ends without a word to the delegate.
    if (cancelled_) return;
    // Without network, or with the store held down, the delegate is not called at all, not even
    // with an error; a caller that waits needs its own time limit.
    if (!Reachability::isReachable()) {
        QKLog("store: products request without network: no answer");
        return;
    }
    if (settingIsYes("StoreUnavailable")) {
        QKLog("store: the store is held down (StoreUnavailable): no answer");
        return;
    }
    SKProductsRequestDelegate* d = delegate_;
    if (!d || (dynamic_cast<Object*>(d) && !delegateObject_)) return;
    const GameSettings& settings = GameSettings::shared();
    std::string locale = settings.stringForKey("StorePriceLocale");
    if (locale.empty()) locale = "en_US";
    Ptr<SKProductsResponse> response = make<SKProductsResponse>();
    for (const std::string& id : identifiers_) {
        const std::string text = settings.stringForKey("StorePrice." + id);
        double price = 0;
        if (parsePrice(text, price)) {
            response->products.push_back(SKProduct::productWithIdentifierPriceLocale(id, price, locale));
        } else {
            // An identifier with no price setting is invalid without a log line; only a price that
            // does not parse is worth one.
            if (!text.empty()) QKLog("store: StorePrice.%s is \"%s\", not a price: not on sale", id.c_str(), text.c_str());
            response->invalidProductIdentifiers.push_back(id);
        }
    }
    QKLog("store: %zu products, %zu invalid identifiers", response->products.size(),
          response->invalidProductIdentifiers.size());
    // Holds the request through the callback, in which the delegate may let go of it.
    Ptr<SKProductsRequest> keep(this);
    d->productsRequestDidReceiveResponse(this, response.get());
}

// ---- payments -------------------------------------------------------------------------

Ptr<SKPayment> SKPayment::paymentWithProduct(SKProduct* product) {
    if (!product) return nullptr;
    Ptr<SKPayment> p = paymentWithProductIdentifier(product->productIdentifier());
    p->title_ = product->localizedTitle();
    p->price_ = product->localizedPrice();
    return p;
}

// Leaves title and price empty; addPayment then asks with the bare identifier and names no price.
Ptr<SKPayment> SKPayment::paymentWithProductIdentifier(const std::string& identifier) {
    Ptr<SKPayment> p = make<SKPayment>();
    p->productIdentifier_ = identifier;
    return p;
}

nlohmann::json SKPaymentTransaction::dumpJson() const {
    nlohmann::json j;
    j["id"] = identifier_;
    j["product"] = payment_ ? payment_->productIdentifier() : "";
    j["state"] = stateName(state_);
    if (state_ == SKPaymentTransactionState::Failed) j["errorCode"] = errorCode_;
    return j;
}

SKPaymentQueue* SKPaymentQueue::defaultQueue() {
    if (!gQueue) gQueue = make<SKPaymentQueue>();
    return gQueue.get();
}

void SKPaymentQueue::purgeDefaultQueue() {
    // The purchase alerts name the queue as their delegate, so the alert center is reset while the
    // queue still exists.
    if (gQueue) SystemAlertCenter::shared().reset();
    gQueue = nullptr;
    gRequestsStarted = 0;
}

// Only the exact word "refused" forbids payments; a missing setting allows them.
bool SKPaymentQueue::canMakePayments() { return GameSettings::shared().stringForKey("StorePayments") != "refused"; }

std::string SKPaymentQueue::transactionsPath() {
    return (std::filesystem::path(UserDefaults::dataDirectory()) / kTransactionsFile).string();
}

void SKPaymentQueue::addTransactionObserver(SKPaymentTransactionObserver* observer) {
    // An observer added twice is kept once, so it hears of each delivery once.
    for (const ObserverRef& r : observers_)
        if (r.observer == observer) return;
    Object* o = dynamic_cast<Object*>(observer);
    // Keeps a weak reference beside the plain pointer, and whether there was an Object at all:
    // deliver needs both to tell an observer that has died from one that never was an Object.
    observers_.push_back({observer, WeakPtr<Object>(o), o != nullptr});
    if (unfinishedLoaded_) return;
    // Set before loading, so the file is read once per queue and later observers do not get its
    // transactions a second time.
    unfinishedLoaded_ = true;
    loadUnfinished();
    if (transactions_.empty()) return;
    std::vector<Ptr<SKPaymentTransaction>> left = transactions_;
    QKLog("store: %zu transactions left unfinished by the last run are handed over again", left.size());
    Ptr<SKPaymentQueue> self(this);
    // Delivered from the main queue, not from inside this call, so the observer can finish setting
    // itself up. The copied list keeps the transactions alive until then.
    MainQueue::async([self, left] { self->deliver(left); });
}

void SKPaymentQueue::removeTransactionObserver(SKPaymentTransactionObserver* observer) {
    std::erase_if(observers_, [observer](const ObserverRef& r) { return r.observer == observer; });
}

// Adds what an earlier run left to transactions_. The file holds no state, so each entry comes
// back as Purchased, including one that was written as Restored.
void SKPaymentQueue::loadUnfinished() {
    const std::string path = transactionsPath();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    Ptr<Dictionary> file = readDataFileDictionary(path, "store", "it is kept aside and counts as empty");
    Array* list = file ? file->objectForKey("transactions").array() : nullptr;
    if (!list) {
        if (file) QKLog("store: %s holds no list of transactions; it is kept aside and counts as empty", path.c_str());
        // Moving the file away keeps the next writeUnfinished from overwriting its contents. An
        // error of the rename lands in ec and is not acted on.
        std::filesystem::rename(path, path + ".corrupt", ec);
        return;
    }
    for (const Value& v : list->items()) {
        Dictionary* d = v.dictionary();
        const std::string product = d ? d->stringValueForKeyDefaultValue("product", "") : "";
        // Also covers an entry that is not a dictionary, so d is not null below this test.
        if (product.empty()) {
            QKLog("store: an unfinished transaction without a product is dropped");
            continue;
        }
        Ptr<SKPaymentTransaction> t = make<SKPaymentTransaction>();
        t->payment_ = SKPayment::paymentWithProductIdentifier(product);
        t->identifier_ = d->stringValueForKeyDefaultValue("id", "");
        t->receipt_ = d->stringValueForKeyDefaultValue("receipt", "");
        t->state_ = SKPaymentTransactionState::Purchased;
        transactions_.push_back(t);
    }
}

// Rewrites the whole list each time. With nothing left to keep it writes an empty list, which
// loadUnfinished accepts as a good file.
void SKPaymentQueue::writeUnfinished() const {
    Ptr<Array> list = Array::create();
    for (const Ptr<SKPaymentTransaction>& t : transactions_) {
        // Payments still being asked about and failed ones are left out, so they are not handed
        // over again in the next run.
        if (t->state_ != SKPaymentTransactionState::Purchased && t->state_ != SKPaymentTransactionState::Restored)
            continue;
        Ptr<Dictionary> d = Dictionary::create();
        d->setObjectForKey(t->payment_->productIdentifier(), "product");
        d->setObjectForKey(t->identifier_, "id");
        d->setObjectForKey(t->receipt_, "receipt");
        list->add(Value(d.get()));
    }
    Ptr<Dictionary> file = Dictionary::create();
    file->setObjectForKey(Value(list.get()), "transactions");
    if (!writeDataFileDictionary(file.get(), transactionsPath()))
        QKLog("store: the unfinished transactions could not be written to %s", transactionsPath().c_str());
}

// Returns as soon as the alert is asked for; the outcome comes through
// alertViewDidDismissWithButtonIndex.
void SKPaymentQueue::addPayment(SKPayment* payment) {
    if (!payment) return;
    Ptr<SKPaymentTransaction> t = make<SKPaymentTransaction>();
    t->payment_ = payment;
    char id[64];
    // The count tells apart payments made at the same time: if the clock says 700000000, the third
    // payment gets "700000000.3" and the tag 3.
    std::snprintf(id, sizeof id, "%lld.%u", static_cast<long long>(Calendar::now()), ++madeCount_);
    t->identifier_ = id;
    transactions_.push_back(t);
    const int tag = static_cast<int>(madeCount_);
    // The tag links the alert to its transaction, so several payments can await their answers at
    // once.
    asking_.emplace_back(tag, t);
    const std::string price = payment->price_.empty() ? std::string() : " for " + payment->price_;
    const std::string title = payment->title_.empty() ? payment->productIdentifier() : payment->title_;
    Ptr<SystemAlert> alert =
        SystemAlert::alertWithTitle(kAlertTitle, "Do you want to buy one " + title + price + "?", this, "Cancel", {"Buy"});
    alert->setTag(tag);
    alert->show();
}

void SKPaymentQueue::alertViewDidDismissWithButtonIndex(SystemAlert* alert, int buttonIndex) {
    auto it = std::find_if(asking_.begin(), asking_.end(), [alert](const auto& a) { return a.first == alert->tag(); });
    // An alert whose tag is not awaited, such as one already answered, changes nothing.
    if (it == asking_.end()) return;
    Ptr<SKPaymentTransaction> t = it->second;
    // Taken off before the observers run: one of them may add a payment, which changes this list.
    asking_.erase(it);
    const std::string error = GameSettings::shared().stringForKey("StorePaymentError");
    // Index 1 is "Buy"; any other index counts as a cancelled payment, even when StorePaymentError
    // is set.
    if (buttonIndex != 1) {
        t->state_ = SKPaymentTransactionState::Failed;
        t->errorCode_ = SKPaymentTransaction::kErrorPaymentCancelled;
    } else if (!error.empty()) {
        char* end = nullptr;
        const long code = std::strtol(error.c_str(), &end, 10);
        t->state_ = SKPaymentTransactionState::Failed;
        // The setting must be a whole number: "7" gives the code 7, while "7x" gives
        // kErrorUnknown.
        t->errorCode_ = end && *end == '\0' ? static_cast<int>(code) : SKPaymentTransaction::kErrorUnknown;
        QKLog("store: payment of %s fails with the code %d (StorePaymentError)", t->payment_->productIdentifier().c_str(),
              t->errorCode_);
    } else {
        t->state_ = SKPaymentTransactionState::Purchased;
        nlohmann::json receipt = {{"product", t->payment_->productIdentifier()}, {"transaction", t->identifier_}};
        t->receipt_ = receipt.dump();
        // Kept until the game finishes it, so that a purchase cut off is not lost.
        writeUnfinished();
    }
    deliver({t});
}

void SKPaymentQueue::deliver(const std::vector<Ptr<SKPaymentTransaction>>& transactions) {
    // An observer may purge the default queue during the call; this reference keeps the queue
    // alive until the loop ends.
    Ptr<SKPaymentQueue> keep(this);
    // A copy, since an observer may add or remove observers as it runs. One removed during the
    // delivery is still called in this round.
    std::vector<ObserverRef> observers = observers_;
    for (const ObserverRef& r : observers) {
        // The observer was an Object and is gone, so its plain pointer must not be used.
        if (r.isObject && !r.object) continue;
        r.observer->paymentQueueUpdatedTransactions(this, transactions);
    }
}

// Matches by address, so it must be given the very object that was delivered. Failed transactions
// need finishing too, or they stay listed.
void SKPaymentQueue::finishTransaction(SKPaymentTransaction* transaction) {
    const size_t before = transactions_.size();
    // Read before the erase, which may drop the last reference and destroy the transaction.
    const bool kept = transaction && (transaction->state_ == SKPaymentTransactionState::Purchased ||
                                      transaction->state_ == SKPaymentTransactionState::Restored);
    std::erase_if(transactions_, [transaction](const Ptr<SKPaymentTransaction>& t) { return t.get() == transaction; });
    // The file changes only when a transaction that it holds was really taken off the list.
    if (kept && transactions_.size() != before) writeUnfinished();
}

nlohmann::json SKPaymentQueue::dumpJson() const {
    nlohmann::json open = nlohmann::json::array();
    for (const Ptr<SKPaymentTransaction>& t : transactions_) open.push_back(t->dumpJson());
    nlohmann::json j;
    j["transactions"] = open;
    // Names only the payment that has waited longest, or null when no alert is open.
    j["awaitingAnswer"] = asking_.empty() ? nlohmann::json(nullptr) : nlohmann::json(asking_.front().second->payment()->productIdentifier());
    j["requestsStarted"] = gRequestsStarted;
    j["canMakePayments"] = canMakePayments();
    return j;
}
