// The "menuPages" section of the state dump: the voice and sound switches, the
// cross-promotion banner (shown, taking touches, active rectangle), the full-screen page
// on top (More page with its highlighted button and button rectangles, achievements page
// with its cards), the statistics rows and the cross-promotion pictures while shown.
#pragma once

#include <nlohmann/json.hpp>

class HXMenuLayer;

namespace HXMenuPagesDump {
nlohmann::json pagesJson(HXMenuLayer* layer);
}  // namespace HXMenuPagesDump
