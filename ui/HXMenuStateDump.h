// The "menu" section of the state dump: the notepad (state, position, page stack, the
// page's cells with id or key, lock, price and screen rectangle), the recycle bin, the
// favourite slots and the alerts on screen with their buttons' rectangles.
#pragma once

#include <nlohmann/json.hpp>

class HXMenuLayer;

namespace HXMenuStateDump {
// Registers the section once; it reads the running game scene's menu layer.
void publish();
nlohmann::json menuJson(HXMenuLayer* layer);
}  // namespace HXMenuStateDump
