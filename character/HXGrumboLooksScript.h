// The headless script's hand on the main character's looks ("look <command>"):
//   overlay <effect> [seconds]       lays the overlay effect ("Burn", "Freeze") on every part
//   overlay-off <effect> [seconds]   takes it off (at once without seconds)
//   set <name> [animated 0|1]        puts the look set on every part (animated by default)
//   pop <name> [animated 0|1]        takes the set off when it is the current one
//   reset                            every part back to "Defaults" at once
// An unknown command, effect or a missing character logs one line and does nothing.
#pragma once

#include <string>

bool HXGrumboLooksScriptCommand(const std::string& command, int line);
