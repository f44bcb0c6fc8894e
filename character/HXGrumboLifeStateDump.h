// The state dump's "characterLife" section: what the main character feels, does and
// says (mood and face, the running action and its queue, the voice, fire and smoke).
#pragma once

#include <nlohmann/json.hpp>

class NewGrumbo;

// Registers the section once (it reads the main character when the dump is made).
void HXGrumboLifeRegisterStateDump();
nlohmann::json HXGrumboLifeStateDumpForGrumbo(NewGrumbo* grumbo);
