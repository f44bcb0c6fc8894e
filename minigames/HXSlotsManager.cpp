#include "minigames/HXSlotsManager.h"

#include <algorithm>

#include "minigames/HXSpinsCounterButton.h"
#include "platform/UserDefaults.h"
#include "ui/HXMenuLayer.h"

unsigned HXSlotsManager::getSpinsCount() const {
    const int64_t n = UserDefaults::standardUserDefaults()->integerForKey(kSpinsKey);
    return static_cast<unsigned>(std::clamp<int64_t>(n, 0, UINT32_MAX));
}

void HXSlotsManager::changeSpinsCountByNumber(int change) {
    const int64_t n = std::max<int64_t>(0, static_cast<int64_t>(getSpinsCount()) + change);
    UserDefaults* ud = UserDefaults::standardUserDefaults();
    ud->setIntegerForKey(n, kSpinsKey);
    ud->synchronize();
    if (HXMenuLayer* menu = HXMenuLayer::currentMenuLayer())
        if (HXSpinsCounterButton* counter = menu->spinsCounter()) counter->updateSpinButton();
}
