// The "slots" section of the state dump: the slot machine's model (spins, cards won, the
// balancing counters), the HUD icon and, while the machine's scene lives, its reels, lever,
// board, buttons and the running card presentation.
#pragma once

#include <nlohmann/json.hpp>

namespace HXSlotsStateDump {
nlohmann::json slotsJson();
// The grand prix collection while it is shown, else null.
nlohmann::json collectionJson();
// Adds the section once.
void publish();
}  // namespace HXSlotsStateDump
