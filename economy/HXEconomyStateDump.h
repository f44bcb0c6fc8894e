// The "economy" section of the state dump: balances, the amounts the labels show, the
// count-ups, the store (products, payments open and kept, receipts, totals bought) and
// the store screens alive.
#pragma once

#include <nlohmann/json.hpp>

namespace HXEconomyStateDump {
nlohmann::json economyJson();
// Adds the section once.
void publish();
}  // namespace HXEconomyStateDump
