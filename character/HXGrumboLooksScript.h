// The headless script's hand on the main character's looks ("look <command>"):
//   overlay <Burn|Freeze> [seconds]       lays the overlay effect on every part
//   overlay-off <Burn|Freeze> [seconds]   takes it off (at once without seconds)
//   set <name> [animated 0|1]             puts the look set on every part (animated by default)
//   pop <name> [animated 0|1]             takes the set off when it is the current one
//   reset                                 every part back to "Defaults" at once
// Each answers why it cannot act, "" when it can. The check reads the words alone, before the
// run: an unknown command or overlay, a fade not within 0 to a day, an animated flag other than 0
// or 1. The command acts on the doll on the stage, or answers why it could not (no doll, a look
// set the doll has not).
#pragma once

#include <string>

std::string HXGrumboLooksScriptCheck(const std::string& command);
std::string HXGrumboLooksScriptCommand(const std::string& command);
