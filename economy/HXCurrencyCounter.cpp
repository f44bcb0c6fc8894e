/*
 * Keeps a map of HXCurrency objects, filled by init, and routes each request to the one its key
 * names. A count request puts a delayed call on the shared action manager, with the currency as
 * its target, and sends the show notification without waiting for that delay. Requests with an
 * unknown key do nothing.
 */
#include "economy/HXCurrencyCounter.h"

#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKActionManager.h"

// A const pointer at namespace scope is private to its source file unless an extern declaration
// comes first, so these definitions need the header included above them.
const char* const kShowMoneyLabelNotification = "kShowMoneyLabelNotification";
const char* const kStartMoneyAnimationNotification = "kStartMoneyAnimationNotification";
const char* const kFinishMoneyAnimationNotification = "kFinishMoneyAnimationNotification";
const char* const kShowGoldLabelNotification = "kShowGoldLabelNotification";
const char* const kStartGoldAnimationNotification = "kStartGoldAnimationNotification";
const char* const kFinishGoldAnimationNotification = "kFinishGoldAnimationNotification";
const char* const kShowSpinsLabelNotification = "kShowSpinsLabelNotification";
const char* const kStartSpinsAnimationNotification = "kStartSpinsAnimationNotification";
const char* const kFinishSpinsAnimationNotification = "kFinishSpinsAnimationNotification";
const char* const kShowPowerUpLabelNotification = "kShowPowerUpLabelNotification";
const char* const kStartPowerUpAnimationNotification = "kStartPowerUpAnimationNotification";
const char* const kFinishPowerUpAnimationNotification = "kFinishPowerUpAnimationNotification";

namespace {
// Indexed by type - 1, so the order is the power-up numbering: type 1 gives "CurrencyPowerUpFire"
// and type 6 "CurrencyPowerUpImmortality". Both the map in init and currencyKeyForPowerUpType read
// it, which keeps their spellings the same.
constexpr const char* kPowerUpKeys[] = {"CurrencyPowerUpFire",   "CurrencyPowerUpMoney",   "CurrencyPowerUpXP",
                                        "CurrencyPowerBigHead",  "CurrencyPowerUpVexmora", "CurrencyPowerUpImmortality"};
}  // namespace

const char* currencyKeyForPowerUpType(int type) { return type >= 1 && type <= 6 ? kPowerUpKeys[type - 1] : nullptr; }

Ptr<HXCurrencyCounter> HXCurrencyCounter::counter() {
    Ptr<HXCurrencyCounter> c = make<HXCurrencyCounter>();
    c->init();
    return c;
}

bool HXCurrencyCounter::init() {
    currencies_[kBucks] = HXCurrency::currencyWithNames(kShowMoneyLabelNotification, kStartMoneyAnimationNotification,
                                                        kFinishMoneyAnimationNotification, Value());
    currencies_[kCoins] = HXCurrency::currencyWithNames(kShowGoldLabelNotification, kStartGoldAnimationNotification,
                                                        kFinishGoldAnimationNotification, Value());
    currencies_[kSpins] = HXCurrency::currencyWithNames(kShowSpinsLabelNotification, kStartSpinsAnimationNotification,
                                                        kFinishSpinsAnimationNotification, Value());
    // The type doubles as the notification object: type 2 is stored under "CurrencyPowerUpMoney"
    // and posts the number 2. A listener to the shared names has to compare that number to tell
    // whose count it is.
    for (int type = 1; type <= 6; ++type)
        currencies_[kPowerUpKeys[type - 1]] =
            HXCurrency::currencyWithNames(kShowPowerUpLabelNotification, kStartPowerUpAnimationNotification,
                                          kFinishPowerUpAnimationNotification, Value(static_cast<long long>(type)));
    return true;
}

HXCurrency* HXCurrencyCounter::currencyForKey(const std::string& key) const {
    // find leaves the map unchanged for an unknown key, where operator[] would add an empty entry.
    // The map keeps ownership of the returned currency.
    auto it = currencies_.find(key);
    return it == currencies_.end() ? nullptr : it->second.get();
}

void HXCurrencyCounter::startCurrencyAnimationFromToDelay(const std::string& key, uint32_t from, uint32_t to,
                                                          float delay) {
    startCurrencyAnimationFromToDelayDuration(key, from, to, delay, kCountDuration);
}

void HXCurrencyCounter::startCurrencyAnimationFromToDelayDuration(const std::string& key, uint32_t from, uint32_t to,
                                                                  float delay, float duration) {
    HXCurrency* currency = currencyForKey(key);
    if (!currency) return;
    Ptr<QKCallFuncI> call = QKCallFuncI::actionWithTarget(currency);
    call->invoke(&HXCurrency::startAnimationFromToWithDuration, from, to, duration);
    // This waiting sequence does not carry the count tag, so isCounting stays false until the
    // delay is over and the count itself begins.
    Ptr<QKFiniteTimeAction> delayed = QKSequence::actionOneTwo(QKDelayTime::actionWithDuration(delay).get(), call.get());
    QKActionManager::sharedManager()->addActionTargetPaused(delayed.get(), currency, false);
    // Sent now rather than after the delay, which gives a label the length of the delay to come
    // into view before its number moves.
    currency->sendShowNotification();
}

void HXCurrencyCounter::stopCurrencyAnimation(const std::string& key) {
    if (HXCurrency* currency = currencyForKey(key)) currency->stopAnimation();
}

uint32_t HXCurrencyCounter::getCurrencyCount(const std::string& key) const {
    HXCurrency* currency = currencyForKey(key);
    return currency ? currency->count() : 0;
}
