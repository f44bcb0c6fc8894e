#include "economy/InAppPurchaseManager.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/GameSettings.h"
#include "platform/Log.h"

namespace {
Ptr<InAppPurchaseManager> gManager;

struct CurrencyStyle {
    const char* locale;
    const char* symbol;
    bool symbolAfter;
    char decimal;
    int decimals;
};
// How the locales the settings may name write a price.
constexpr CurrencyStyle kStyles[] = {
    {"en_US", "$", false, '.', 2}, {"en_GB", "\xC2\xA3", false, '.', 2}, {"de_DE", "\xE2\x82\xAC", true, ',', 2},
    {"fr_FR", "\xE2\x82\xAC", true, ',', 2}, {"ja_JP", "\xC2\xA5", false, '.', 0}, {"ru_RU", "\xE2\x82\xBD", true, ',', 2},
};
}  // namespace

Ptr<SKProduct> SKProduct::productWithIdentifierPriceLocale(const std::string& identifier, double price,
                                                           const std::string& locale) {
    Ptr<SKProduct> p = make<SKProduct>();
    p->productIdentifier_ = identifier;
    p->price_ = price;
    p->priceLocale_ = locale;
    return p;
}

std::string SKProduct::localizedPrice() const {
    const CurrencyStyle* style = &kStyles[0];
    for (const CurrencyStyle& s : kStyles)
        if (priceLocale_ == s.locale) style = &s;
    char number[64];
    std::snprintf(number, sizeof number, "%.*f", style->decimals, price_);
    std::string text = number;
    for (char& c : text)
        if (c == '.') c = style->decimal;
    return style->symbolAfter ? text + " " + style->symbol : style->symbol + text;
}

const std::vector<std::string>& InAppPurchaseManager::productIdentifiers() {
    static const std::vector<std::string> ids = {
        "QLMWX100BG",  "QLMWX320BG",  "QLMWX550BG",  "QLMWX1140BG",  "QLMWX2330BG",
        "QLMWX1000BB", "QLMWX3200BB", "QLMWX5500BB", "QLMWX11400BB", "QLMWX23300BB",
    };
    return ids;
}

InAppPurchaseManager* InAppPurchaseManager::sharedManager() {
    if (!gManager) gManager = make<InAppPurchaseManager>();
    return gManager.get();
}

void InAppPurchaseManager::purgeSharedManager() { gManager = nullptr; }

void InAppPurchaseManager::loadStore() {
    if (storeLoaded_) return;
    storeLoaded_ = true;
    const GameSettings& settings = GameSettings::shared();
    std::string locale = settings.stringForKey(kPriceLocaleSetting);
    if (locale.empty()) locale = "en_US";
    products_.clear();
    std::string missing;
    for (const std::string& id : productIdentifiers()) {
        const std::string text = settings.stringForKey(std::string(kPriceSettingPrefix) + id);
        char* end = nullptr;
        const double price = text.empty() ? -1 : std::strtod(text.c_str(), &end);
        if (text.empty() || !end || *end != '\0' || !std::isfinite(price) || price < 0) {
            missing += (missing.empty() ? "" : ", ") + id;
            continue;
        }
        products_.push_back(SKProduct::productWithIdentifierPriceLocale(id, price, locale));
    }
    if (!missing.empty()) QKLog("store: no price set for %s: not on sale", missing.c_str());
    // No purchase service answers here: the product list is complete at once.
    allRequestsReceived_ = true;
    QKLog("store: %zu products ready", products_.size());
}

SKProduct* InAppPurchaseManager::productWithIdentifier(const std::string& identifier) const {
    for (const Ptr<SKProduct>& p : products_)
        if (p->productIdentifier() == identifier) return p.get();
    return nullptr;
}

void InAppPurchaseManager::purchase(const std::string& productIdentifier) {
    if (!canMakePurchases()) return;
    purchasesAsked_.push_back(productIdentifier);
    if (SKProduct* p = productWithIdentifier(productIdentifier))
        QKLog("store: purchase of %s (%s) asked; no payment service here, nothing is credited",
              productIdentifier.c_str(), p->localizedPrice().c_str());
    else
        QKLog("store: purchase of %s asked, which the store does not sell", productIdentifier.c_str());
}
