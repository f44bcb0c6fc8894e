/*
 * Gathers the economy's current state into one JSON object, reading the balances from the player
 * state and the shown amounts from the currency counter, so a dump taken during a count-up can
 * show the two apart. publish registers a callback that builds the object afresh on each call.
 */
#include "economy/HXEconomyStateDump.h"

#include "core/HXGlobalStatistic.h"
#include "economy/HXBankBase.h"
#include "economy/HXCurrencyCounter.h"
#include "economy/InAppPurchaseManager.h"
#include "engine/QKDirector.h"
#include "engine/VQSLoadingView.h"
#include "minigames/HXSlotsManager.h"
#include "platform/StateDump.h"
#include "ui/HXBucksLabel.h"
#include "ui/HXGoldLabel.h"
#include "ui/HXMenuLayer.h"

namespace HXEconomyStateDump {

nlohmann::json economyJson() {
    HXGlobalStatistic* state = HXGlobalStatistic::sharedStatistic();
    nlohmann::json j;
    j["balances"] = {{"bucks", state->money()}, {"gold", state->coinsCount()},
                     {"spins", HXSlotsManager::storedSpinsCount()}};
    nlohmann::json counts = nlohmann::json::object();
    // With no counter, "counters" is still written, as an empty object.
    if (HXCurrencyCounter* counter = state->currencyCounter()) {
        for (const auto& [key, currency] : counter->currencies()) {
            counts[key] = {{"shown", currency->count()}, {"counting", currency->isCounting()}, {"ticks", currency->ticksPlayed()}};
        }
    }
    j["counters"] = counts;
    // "menuLabels" is left out when there is no menu layer; a missing label gives an empty text
    // instead.
    if (HXMenuLayer* menu = HXMenuLayer::currentMenuLayer()) {
        j["menuLabels"] = {{"bucks", menu->bucksLabel() ? menu->bucksLabel()->text() : ""},
                           {"gold", menu->goldLabel() ? menu->goldLabel()->text() : ""}};
    }
    InAppPurchaseManager* store = InAppPurchaseManager::existingManager();
    j["store"] = store ? store->dumpJson() : nlohmann::json();
    nlohmann::json banks = nlohmann::json::array();
    for (HXBankBase* bank : HXBankBase::liveBanks()) banks.push_back(bank->dumpState());
    j["banks"] = banks;
    nlohmann::json overlay = nullptr;
    // The director is asked for only once it is known to exist; without a loading view of this
    // type "loadingView" is null.
    if (QKDirector::hasDirector())
        if (auto* view = dynamic_cast<VQSLoadingView*>(QKDirector::sharedDirector()->loadingView()))
            overlay = {{"shown", true}, {"leadingSpoke", view->leadingSpoke()}};
    j["loadingView"] = overlay;
    return j;
}

void publish() {
    // The flag makes repeated calls harmless: only the first adds the section.
    static bool published = false;
    if (published) return;
    published = true;
    StateDump::addSection("economy", [] { return economyJson(); });
}

}  // namespace HXEconomyStateDump
