// The store of currency packs. There is no purchase service to reach here: loadStore
// registers the manager and finds the packs' product data at once from
// "InAppProducts.plist", so allRequestsReceived is true right after it.
#pragma once

#include "platform/Value.h"

class InAppPurchaseManager : public Object {
public:
    static InAppPurchaseManager* sharedManager();
    static void purgeSharedManager();

    void loadStore();
    bool allRequestsReceived() const { return allRequestsReceived_; }
    bool isStoreLoaded() const { return storeLoaded_; }

    std::string className() const override { return "InAppPurchaseManager"; }

private:
    bool storeLoaded_ = false;
    bool allRequestsReceived_ = false;
};
