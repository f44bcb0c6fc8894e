// A script of timed input for headless runs: one event a line,
//   <seconds> <verb> <args>
// with the verbs touch-down|touch-move|touch-up <id> <x> <y> (surface units, origin
// bottom-left), tilt <x> <y> <z>, shake, key <name>, background, foreground,
// memory-warning, screenshot <png>, dump-state <json>, alert-answer <button index>
// (answers the system alert shown), select-item <item id> (as choosing it in the
// notepad), raise-flag|drop-flag <key> (a flag of the character held by the script's
// hand), character <command> (the character's own test hand: damage <amount> <category>,
// action <name> [offset], effect <name>, mood <n>, cry, say <category>), look <command> (the
// character's looks: overlay <effect> [s], overlay-off <effect> [s], set|pop <name> [0|1], reset), text
// <utf8> (typed into the text field that has the keyboard: the rest of the line after one space, as it
// stands), network wifi|cellular|none (the network status from then on; headless runs start without
// one), date <yyyy-mm-dd hh:mm> (the wall clock's local date and time from then on: calendar days
// of the daily bonus), quit. Blank lines and lines starting with '#' are skipped.
#pragma once

#include <string>
#include <vector>

struct ScriptEvent {
    enum class Verb { TouchDown, TouchMove, TouchUp, Tilt, Shake, Key, Background, Foreground, MemoryWarning,
                      Screenshot, DumpState, Quit, SelectItem, AlertAnswer, RaiseFlag, DropFlag,
                      Character, Look, Text, Network, Date, Open };
    double time = 0;
    Verb verb = Verb::Quit;
    long touchId = 0;
    double x = 0, y = 0, z = 0;  // date: seconds since 1970
    std::string text;  // key name or output path
    int buttonIndex = 0;  // alert-answer
    int line = 0;
};

struct ScriptParseResult {
    std::vector<ScriptEvent> events;  // in time order (stable for equal times)
    std::string error;                // "line N: ..." when malformed
    bool ok() const { return error.empty(); }
};

ScriptParseResult parseScript(const std::string& text);
// The verb as a script writes it ("raise-flag").
const char* scriptVerbName(ScriptEvent::Verb verb);
ScriptParseResult parseScriptFile(const std::string& path);
