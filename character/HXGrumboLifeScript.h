// The headless script's hand on the main character ("character <command>"):
//   damage <amount> <category>   a hit (category "-" for none); the amount finite, at most a
//                                million either way (a heal is negative)
//   action <jump|jumpToSide [x]|salto|circle|lay|dance|run|walk <offset m>|cough|convulsions|
//           runAround|vomit|sleep|stop>   offsets within 100 m
//   effect <fire|smoke|fume|taser|toaster|laser|stop>
//   mood <0..5>   cry   say <category>
//   cold <change> [part]   a change within ten either way
//   thaw [seconds]   break <part>   blood <Blood|Green|Hippy|Black|Mechanic>
// Each answers why it cannot act, "" when it can. The check reads the words alone, before the
// run: an unknown command or name, a number out of its range. The command acts on the doll on the
// stage, or answers why it could not (no doll, a part he has not, a line he cannot say now).
#pragma once

#include <iosfwd>
#include <string>

std::string HXGrumboLifeScriptCheck(const std::string& command);
std::string HXGrumboLifeScriptCommand(const std::string& command);

// Shared by the look commands: the next word as a finite decimal number within [lo, hi] ("" when it
// is one, else why not), whether a word is left, and the longest fade a command takes (a day, as
// long as a script runs).
std::string HXReadScriptNumber(std::istringstream& in, double lo, double hi, const char* what, double& out);
bool HXScriptHasMoreWords(std::istringstream& in);
constexpr double HXMaxScriptFadeSeconds = 86400;
