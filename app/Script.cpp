/*
 * Turns script text into timed events, or into one error for the first bad line. parseScript takes
 * a line through fixed steps: the time, the verb, looked up in kVerbs, the arguments in the shape
 * that row names, and last a check of what the words mean. Events come back sorted by time, with
 * their line numbers, for the caller to carry out. A failure empties the list, so no half-read
 * script gets out.
 */
#include "app/Script.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/Calendar.h"
#include "platform/FileIO.h"
#include "platform/TextInput.h"
#include "platform/Value.h"

namespace {
// Bounds on what a script may be: no test script comes near them.
constexpr size_t kMaxScriptBytes = 16u << 20;
constexpr size_t kMaxLineLength = 4096;
constexpr size_t kExcerptLength = 60;
constexpr double kMaxEventTime = 86400;  // one day of game time
constexpr double kMaxTouchId = 2147483647;

// The start of a line as an error message quotes it, cut at a character boundary.
std::string excerpt(const std::string& line) {
    if (line.size() <= kExcerptLength) return line;
    // The line is longer than 60 bytes here, so line[60], the first byte cut off, exists. If it is
    // a UTF-8 continuation byte, n moves back to the lead byte: a two-byte character at 59 and 60
    // gives n = 59 and is dropped whole.
    size_t n = kExcerptLength;
    while (n > 0 && (static_cast<unsigned char>(line[n]) & 0xC0) == 0x80) --n;
    return line.substr(0, n) + "...";
}

struct VerbInfo {
    const char* name;
    ScriptEvent::Verb verb;
    enum Args { None, TouchArgs, ThreeNumbers, OneWord, Index, Words, Rest } args;
};

// Searched by name in parseScript and by verb in scriptVerbName. A verb without a row is refused
// in scripts as unknown, and its name is "".
const VerbInfo kVerbs[] = {
    {"touch-down", ScriptEvent::Verb::TouchDown, VerbInfo::TouchArgs},
    {"touch-move", ScriptEvent::Verb::TouchMove, VerbInfo::TouchArgs},
    {"touch-up", ScriptEvent::Verb::TouchUp, VerbInfo::TouchArgs},
    {"tilt", ScriptEvent::Verb::Tilt, VerbInfo::ThreeNumbers},
    {"shake", ScriptEvent::Verb::Shake, VerbInfo::None},
    {"key", ScriptEvent::Verb::Key, VerbInfo::OneWord},
    {"background", ScriptEvent::Verb::Background, VerbInfo::None},
    {"foreground", ScriptEvent::Verb::Foreground, VerbInfo::None},
    {"memory-warning", ScriptEvent::Verb::MemoryWarning, VerbInfo::None},
    {"screenshot", ScriptEvent::Verb::Screenshot, VerbInfo::OneWord},
    {"dump-state", ScriptEvent::Verb::DumpState, VerbInfo::OneWord},
    {"quit", ScriptEvent::Verb::Quit, VerbInfo::None},
    {"select-item", ScriptEvent::Verb::SelectItem, VerbInfo::OneWord},
    {"alert-answer", ScriptEvent::Verb::AlertAnswer, VerbInfo::Index},
    {"raise-flag", ScriptEvent::Verb::RaiseFlag, VerbInfo::OneWord},
    {"drop-flag", ScriptEvent::Verb::DropFlag, VerbInfo::OneWord},
    {"character", ScriptEvent::Verb::Character, VerbInfo::Words},
    {"text", ScriptEvent::Verb::Text, VerbInfo::Rest},
    {"network", ScriptEvent::Verb::Network, VerbInfo::OneWord},
    {"look", ScriptEvent::Verb::Look, VerbInfo::Words},
    {"date", ScriptEvent::Verb::Date, VerbInfo::Words},
    {"open", ScriptEvent::Verb::Open, VerbInfo::OneWord},
};

// A decimal number, as the whole word; "nan" and "inf" only where allowed (a tilt may carry what a
// broken sensor sends). Nothing else is a number: "0x10" is not sixteen.
bool readNumber(std::istringstream& in, double& out, bool finiteOnly = true) {
    std::string word;
    if (!(in >> word)) return false;
    if (readWholeDecimalNumber(word, out)) return true;
    if (finiteOnly) return false;
    // strtod accepts more than is wanted here: it reads "0x10" as 16. The last test therefore
    // keeps only results that are not finite, and the end pointer refuses trailing letters, as in
    // "nano".
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return end && *end == '\0' && !std::isfinite(out);
}

// The keys a script may press: those the game reads of the window's keys.
const char* const kKeyNames[] = {"left", "right", "up", "down", "space", "backspace"};
const char* const kNetworkNames[] = {"wifi", "cellular", "none"};
const char* const kOpenNames[] = {"powerup-shop", "bank-menu"};

// "" when the word is one of the names; else the error that lists them.
template <size_t N>
std::string oneOf(const std::string& word, const char* const (&names)[N], const char* what) {
    if (std::find(std::begin(names), std::end(names), word) != std::end(names)) return "";
    std::string list;
    // Three names give "wifi, cellular or none"; with two, the last separator comes at once:
    // "powerup-shop or bank-menu".
    for (size_t i = 0; i < N; ++i) list += (i == 0 ? "" : i + 1 == N ? " or " : ", ") + std::string(names[i]);
    return std::string(what) + " \"" + word + "\" is not " + list;
}
}  // namespace

const char* scriptVerbName(ScriptEvent::Verb verb) {
    for (const VerbInfo& v : kVerbs)
        if (v.verb == verb) return v.name;
    return "";
}

ScriptParseResult parseScript(const std::string& text, const ScriptCommandCheck& checkCommand) {
    ScriptParseResult result;
    std::istringstream lines(text);
    std::string raw;
    int lineNo = 0;
    // Captures by reference, so the message quotes the line and number being read when it is
    // called.
    auto fail = [&](const std::string& why) {
        result.error = "line " + std::to_string(lineNo) + ": " + why + ": \"" + excerpt(raw) + "\"";
        result.events.clear();
        return result;
    };
    while (std::getline(lines, raw)) {
        ++lineNo;
        // getline splits at the line feed only, so CRLF endings leave a carriage return, which
        // would otherwise end up in typed text.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        if (raw.size() > kMaxLineLength)
            return fail("longer than " + std::to_string(kMaxLineLength) + " characters");
        std::istringstream in(raw);
        std::string first;
        // A line of spaces has no first word and is skipped like an empty one; a '#' after leading
        // spaces also starts a comment.
        if (!(in >> first) || first[0] == '#') continue;
        ScriptEvent ev;
        ev.line = lineNo;
        std::istringstream timeIn(first);
        if (!readNumber(timeIn, ev.time) || ev.time < 0) return fail("expected a time in seconds");
        if (ev.time > kMaxEventTime) return fail("a time past one day (86400 s)");
        std::string verb;
        if (!(in >> verb)) return fail("missing verb");
        auto info = std::find_if(std::begin(kVerbs), std::end(kVerbs), [&](const VerbInfo& v) { return verb == v.name; });
        if (info == std::end(kVerbs)) return fail("unknown verb \"" + verb + "\"");
        ev.verb = info->verb;
        switch (info->args) {
            case VerbInfo::TouchArgs: {
                double id;
                // Evaluation stops at the first failure, so id is compared only once it has been
                // read. It must be whole: 1.5 differs from its floor of 1 and is refused.
                if (!readNumber(in, id) || id < 0 || id != std::floor(id) || !readNumber(in, ev.x) || !readNumber(in, ev.y))
                    return fail("expected <id> <x> <y>");
                // Must come before the cast: converting a double outside the range of long is
                // undefined, and this bound fits even a 32-bit long.
                if (id > kMaxTouchId) return fail("a touch id past 2147483647");
                ev.touchId = static_cast<long>(id);
                break;
            }
            case VerbInfo::ThreeNumbers:
                if (!readNumber(in, ev.x, false) || !readNumber(in, ev.y, false) || !readNumber(in, ev.z, false))
                    return fail("expected <x> <y> <z>");
                break;
            case VerbInfo::OneWord:
                if (!(in >> ev.text)) return fail("expected an argument");
                break;
            case VerbInfo::Index: {
                double index;
                if (!readNumber(in, index) || index < 0 || index != std::floor(index) || index > 100)
                    return fail("expected a button index");
                ev.buttonIndex = static_cast<int>(index);
                ev.text = std::to_string(ev.buttonIndex);
                break;
            }
            case VerbInfo::Words: {
                // Runs of spaces shrink to one, so "a   b" becomes "a b" and later checks see a
                // single form.
                std::string word;
                while (in >> word) ev.text += (ev.text.empty() ? "" : " ") + word;
                if (ev.text.empty()) return fail("expected a command");
                break;
            }
            case VerbInfo::Rest: {
                // Everything after the verb and one space, spaces and all.
                const std::streamoff at = in.tellg();
                // tellg gives −1 when the verb ends the line, as the stream has then hit its end.
                // In "2 text  hi" the verb ends at 6, so the text starts at 7 and keeps the second
                // space: " hi".
                if (at < 0 || static_cast<size_t>(at) >= raw.size()) return fail("expected text");
                ev.text = raw.substr(static_cast<size_t>(at) + 1);
                // The text came from raw, not from the stream. Unless the stream is moved to its
                // end, the check for extra words below would refuse the text itself.
                in.seekg(0, std::ios::end);
                in.clear();
                if (ev.text.empty()) return fail("expected text");
                break;
            }
            case VerbInfo::None:
                break;
        }
        std::string extra;
        if (in >> extra) return fail("unexpected \"" + extra + "\"");
        // What the words alone decide: a line that could not act is refused before the run.
        std::string why;
        switch (ev.verb) {
            case ScriptEvent::Verb::Date: {
                // The date and the time were joined with one space above, whatever the spacing in
                // the script; the parsed value travels in x.
                const std::optional<double> date = Calendar::dateFromYearMonthDayString(ev.text);
                if (!date) why = "expected a local date <yyyy-mm-dd hh:mm>";
                else ev.x = *date;
                break;
            }
            case ScriptEvent::Verb::Key: why = oneOf(ev.text, kKeyNames, "the key"); break;
            case ScriptEvent::Verb::Network: why = oneOf(ev.text, kNetworkNames, "the network"); break;
            case ScriptEvent::Verb::Open: why = oneOf(ev.text, kOpenNames, "the screen"); break;
            case ScriptEvent::Verb::Text:
                if (!TextInput::isValidUTF8(ev.text)) why = "the text is not UTF-8";
                break;
            case ScriptEvent::Verb::Character:
            case ScriptEvent::Verb::Look:
                // The check is optional: without one these commands pass unexamined, since calling
                // an empty std::function would throw.
                if (checkCommand) why = checkCommand(ev.verb, ev.text);
                break;
            default: break;
        }
        if (!why.empty()) return fail(why);
        result.events.push_back(ev);
    }
    // Lines may stand in any order. Stability keeps equal times in script order, so a touch-down
    // written before a touch-up at 1.0 still comes first.
    std::stable_sort(result.events.begin(), result.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
    return result;
}

ScriptParseResult parseScriptFile(const std::string& path, const ScriptCommandCheck& checkCommand) {
    std::string text, why;
    if (readWholeFile(path, kMaxScriptBytes, text, &why) != FileReadStatus::Ok) {
        ScriptParseResult r;
        r.error = "cannot read script " + path + ": " + why;
        return r;
    }
    return parseScript(text, checkCommand);
}
