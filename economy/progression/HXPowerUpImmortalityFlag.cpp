/*
 * Passes a guard's raise and lower on to the power-up manager, once per real change; with no
 * shared statistic the message is dropped, though the guard's own state still changes.
 */
#include "economy/progression/HXPowerUpImmortalityFlag.h"

#include "core/HXGlobalStatistic.h"

namespace {
void tell(bool disable) {
    if (HXGlobalStatistic* statistic = HXGlobalStatistic::sharedStatistic())
        statistic->powerUpManager().setImmortalityDisable(disable);
}
}  // namespace

HXPowerUpImmortalityFlag::~HXPowerUpImmortalityFlag() { lower(); }

void HXPowerUpImmortalityFlag::raise() {
    if (raised_) return;
    raised_ = true;
    tell(true);
}

void HXPowerUpImmortalityFlag::lower() {
    if (!raised_) return;
    raised_ = false;
    tell(false);
}
