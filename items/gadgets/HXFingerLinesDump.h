// The "lines" section of the state dump: the selected line item's controller (its own
// counts), its fingers (touch id, line alive) and every line object in the registry.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Object.h"

class HXFingerLineHolds;

namespace HXFingerLinesDump {
using Extra = std::function<void(nlohmann::json&)>;
// The controller becomes the section's current one (until forgotten or replaced).
void publish(Object* controller, const std::string& item, const HXFingerLineHolds* holds, Extra extra);
void forget(Object* controller);
}  // namespace HXFingerLinesDump
