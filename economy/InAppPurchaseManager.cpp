#include "economy/InAppPurchaseManager.h"

#include "platform/Log.h"

namespace {
Ptr<InAppPurchaseManager> gManager;
}

InAppPurchaseManager* InAppPurchaseManager::sharedManager() {
    if (!gManager) gManager = make<InAppPurchaseManager>();
    return gManager.get();
}

void InAppPurchaseManager::purgeSharedManager() { gManager = nullptr; }

void InAppPurchaseManager::loadStore() {
    if (storeLoaded_) return;
    storeLoaded_ = true;
    // No purchase service answers here: the product requests end at once, empty.
    allRequestsReceived_ = true;
    QKLog("store: product requests answered");
}
