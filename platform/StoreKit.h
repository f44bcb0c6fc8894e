// The in-app purchase service, standing in for the phone's store. There is no payment
// service here: the store answers from the game's settings.
//
// - Products: a products request is answered on the main queue, the next frame, when the
//   network is reachable then and the setting "StoreUnavailable" is not "YES"; each asked id whose
//   setting "StorePrice.<id>" is a price (a plain non-negative number) is a product, priced in
//   the locale "StorePriceLocale" ("en_US" when absent) and named by "StoreTitle.<id>" (the id
//   where that is absent); the others are invalid identifiers.
//   Without network, or while the store is held down, a request gets no answer.
// - Payments: canMakePayments is false when "StorePayments" is "refused". A payment opens a
//   system alert (Cancel 0, Buy 1). Cancel fails the transaction with the code 2 (cancelled);
//   Buy fails it with the code of "StorePaymentError" when that holds one, else the purchase
//   is made: the transaction is kept in "StoreTransactions.plist" in the data folder until the
//   observer finishes it, and is handed to the observers.
// - A transaction bought and not finished (the game quit first) is handed over again, once,
//   after the next launch's observer registers; finishing it drops it from the file. A file
//   that cannot be read is moved aside ("StoreTransactions.plist.corrupt") and counts as empty.
// Main thread only.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/SystemAlert.h"
#include "platform/Value.h"

class SKProduct : public Object {
public:
    static Ptr<SKProduct> productWithIdentifierPriceLocale(const std::string& identifier, double price,
                                                           const std::string& locale);
    const std::string& productIdentifier() const { return productIdentifier_; }
    double price() const { return price_; }
    const std::string& priceLocale() const { return priceLocale_; }
    // The price as currency in the product's own locale ("$0.99", "0,99 €"); a locale the
    // store does not know writes the amount and its currency code ("0.99 USD"; the code
    // after "@currency=" in the locale, else "USD"), logged once.
    std::string localizedPrice() const;
    // The name the store shows for the product ("320 Gold"): the setting "StoreTitle.<id>",
    // else the identifier.
    std::string localizedTitle() const;
    std::string className() const override { return "SKProduct"; }

private:
    std::string productIdentifier_;
    double price_ = 0;
    std::string priceLocale_;
};

class SKProductsRequest;

class SKProductsResponse : public Object {
public:
    std::vector<Ptr<SKProduct>> products;
    std::vector<std::string> invalidProductIdentifiers;
    std::string className() const override { return "SKProductsResponse"; }
};

class SKProductsRequestDelegate {
public:
    virtual ~SKProductsRequestDelegate() = default;
    virtual void productsRequestDidReceiveResponse(SKProductsRequest* request, SKProductsResponse* response) = 0;
};

class SKProductsRequest : public Object {
public:
    static Ptr<SKProductsRequest> requestWithProductIdentifiers(std::vector<std::string> identifiers);
    // The delegate is held weakly when it is a counted object.
    void setDelegate(SKProductsRequestDelegate* d);
    void start();
    void cancel() { cancelled_ = true; }
    const std::vector<std::string>& productIdentifiers() const { return identifiers_; }
    // Requests started in this run (the state dump, tests).
    static unsigned startedCount();
    std::string className() const override { return "SKProductsRequest"; }

private:
    void respond();
    std::vector<std::string> identifiers_;
    SKProductsRequestDelegate* delegate_ = nullptr;
    WeakPtr<Object> delegateObject_;
    bool cancelled_ = false;
};

class SKPayment : public Object {
public:
    static Ptr<SKPayment> paymentWithProduct(SKProduct* product);
    static Ptr<SKPayment> paymentWithProductIdentifier(const std::string& identifier);
    const std::string& productIdentifier() const { return productIdentifier_; }
    std::string className() const override { return "SKPayment"; }

private:
    std::string productIdentifier_;
    std::string title_, price_;
    friend class SKPaymentQueue;
};

enum class SKPaymentTransactionState { Purchasing = 0, Purchased = 1, Failed = 2, Restored = 3 };

class SKPaymentTransaction : public Object {
public:
    static constexpr int kErrorUnknown = 0;
    static constexpr int kErrorPaymentCancelled = 2;

    SKPaymentTransactionState transactionState() const { return state_; }
    SKPayment* payment() const { return payment_.get(); }
    // The transaction a restore restores; null otherwise.
    SKPaymentTransaction* originalTransaction() const { return original_.get(); }
    const std::string& transactionIdentifier() const { return identifier_; }
    const std::string& transactionReceipt() const { return receipt_; }
    int errorCode() const { return errorCode_; }
    nlohmann::json dumpJson() const;
    std::string className() const override { return "SKPaymentTransaction"; }

private:
    friend class SKPaymentQueue;
    SKPaymentTransactionState state_ = SKPaymentTransactionState::Purchasing;
    Ptr<SKPayment> payment_;
    Ptr<SKPaymentTransaction> original_;
    std::string identifier_, receipt_;
    int errorCode_ = 0;
};

class SKPaymentQueue;

class SKPaymentTransactionObserver {
public:
    virtual ~SKPaymentTransactionObserver() = default;
    virtual void paymentQueueUpdatedTransactions(SKPaymentQueue* queue,
                                                 const std::vector<Ptr<SKPaymentTransaction>>& transactions) = 0;
};

class SKPaymentQueue : public Object, public SystemAlertDelegate {
public:
    static constexpr const char* kTransactionsFile = "StoreTransactions.plist";
    static constexpr const char* kAlertTitle = "Confirm Your In-App Purchase";

    static SKPaymentQueue* defaultQueue();
    static bool canMakePayments();
    // The observer is not owned (a counted one is held weakly). The first observer of the
    // run gets the transactions left unfinished by an earlier run, on the main queue.
    void addTransactionObserver(SKPaymentTransactionObserver* observer);
    void removeTransactionObserver(SKPaymentTransactionObserver* observer);
    void addPayment(SKPayment* payment);
    void finishTransaction(SKPaymentTransaction* transaction);

    // Transactions not finished yet, oldest first.
    const std::vector<Ptr<SKPaymentTransaction>>& transactions() const { return transactions_; }
    // The payment waiting for the player's answer, or null.
    SKPaymentTransaction* transactionAwaitingAnswer() const { return asking_.empty() ? nullptr : asking_.front().second.get(); }
    nlohmann::json dumpJson() const;
    // A fresh queue (tests).
    static void purgeDefaultQueue();
    std::string className() const override { return "SKPaymentQueue"; }

    // The answer of a payment's alert (Cancel 0, Buy 1).
    void alertViewDidDismissWithButtonIndex(SystemAlert* alert, int buttonIndex) override;

private:
    static std::string transactionsPath();
    void deliver(const std::vector<Ptr<SKPaymentTransaction>>& transactions);
    void loadUnfinished();
    void writeUnfinished() const;

    struct ObserverRef {
        SKPaymentTransactionObserver* observer;
        WeakPtr<Object> object;
        bool isObject;
    };
    std::vector<ObserverRef> observers_;
    std::vector<Ptr<SKPaymentTransaction>> transactions_;
    std::vector<std::pair<int, Ptr<SKPaymentTransaction>>> asking_;  // alert tag, transaction
    bool unfinishedLoaded_ = false;
    unsigned madeCount_ = 0;
};
