// The readable source form of a skeletal animation (JSON) and its translation into the
// engine's animation model, which writes the "qkanim" property list the game loads.
// The form is described in data/README.md ("Skeletal animations").
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/QKAnimationFile.h"

namespace animsource {
// The animation of a source document, or null with the reason in error.
Ptr<QKAnimationFile> build(const nlohmann::json& source, std::string& error);
}  // namespace animsource
