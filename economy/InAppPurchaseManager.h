// The store of currency packs. No purchase service is reached here: loadStore makes
// the ten packs the game sells (five of gold, five of bucks) from the settings file
// ("GameSettings.plist": "StorePrice.<product id>" the price, "StorePriceLocale" the
// locale it is shown in), so allRequestsReceived is true right after it. A pack without
// a price setting is not on sale. purchase: only logs what would be bought.
#pragma once

#include <string>
#include <vector>

#include "platform/Value.h"

// A product of the store: its id, price and price locale.
class SKProduct : public Object {
public:
    static Ptr<SKProduct> productWithIdentifierPriceLocale(const std::string& identifier, double price,
                                                           const std::string& locale);
    const std::string& productIdentifier() const { return productIdentifier_; }
    double price() const { return price_; }
    const std::string& priceLocale() const { return priceLocale_; }
    // The price as currency in the product's own locale ("$0.99", "0,99 €").
    std::string localizedPrice() const;
    std::string className() const override { return "SKProduct"; }

private:
    std::string productIdentifier_;
    double price_ = 0;
    std::string priceLocale_;
};

class InAppPurchaseManager : public Object {
public:
    static constexpr const char* kPriceSettingPrefix = "StorePrice.";
    static constexpr const char* kPriceLocaleSetting = "StorePriceLocale";
    // The product ids the game sells, gold packs first, each currency smallest first.
    static const std::vector<std::string>& productIdentifiers();

    static InAppPurchaseManager* sharedManager();
    static void purgeSharedManager();

    void loadStore();
    bool allRequestsReceived() const { return allRequestsReceived_; }
    bool isStoreLoaded() const { return storeLoaded_; }
    bool canMakePurchases() const { return true; }
    const std::vector<Ptr<SKProduct>>& donateProducts() const { return products_; }
    // The product of an id; null when the store lacks it.
    SKProduct* productWithIdentifier(const std::string& identifier) const;
    // Logs the purchase; no currency is credited.
    void purchase(const std::string& productIdentifier);
    const std::vector<std::string>& purchasesAsked() const { return purchasesAsked_; }

    std::string className() const override { return "InAppPurchaseManager"; }

private:
    bool storeLoaded_ = false;
    bool allRequestsReceived_ = false;
    std::vector<Ptr<SKProduct>> products_;
    std::vector<std::string> purchasesAsked_;
};
