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
// of the daily bonus), open powerup-shop|bank-menu, quit. Blank lines and lines starting with '#' are
// skipped. A line that could not act is refused with its number: a malformed one, a number that is
// not a finite decimal ("0x10" is not), a word its verb does not take (a key, a network, a screen).
#pragma once

#include <functional>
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
    std::string text;  // key name, output path, the command of the doll, the button index as written
    int buttonIndex = 0;  // alert-answer
    int line = 0;
};

struct ScriptParseResult {
    std::vector<ScriptEvent> events;  // in time order (stable for equal times)
    std::string error;                // "line N: ..." when malformed
    bool ok() const { return error.empty(); }
};

// Reads the words of a `character` or `look` line before the run: "" when the command can act,
// else why not (a mood past 5, a damage that is not finite).
using ScriptCommandCheck = std::function<std::string(ScriptEvent::Verb verb, const std::string& command)>;

ScriptParseResult parseScript(const std::string& text, const ScriptCommandCheck& checkCommand = {});
// The verb as a script writes it ("raise-flag").
const char* scriptVerbName(ScriptEvent::Verb verb);
ScriptParseResult parseScriptFile(const std::string& path, const ScriptCommandCheck& checkCommand = {});
