/*
 * Turns a mission's dictionary into an object, feeds it game messages until it completes, and
 * prepares its description for display. missionWithDictionary() picks the class by name and runs
 * initWithDictionary(), which fills the message names, conditions and a private copy of the
 * definition that later calls read. postMessageWithInfo() filters by name, updates the conditions
 * and, once they hold, passes a copy of the info to messageWasPostedWithInfo(). For display the
 * text is first broken to the label's width and then given colour tags word by word.
 */
#include "economy/progression/HXMission.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "engine/QKFileUtils.h"
#include "engine/QKLabelBMFont.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

// Makes the class known by name to the registry through which missionWithDictionary() checks and
// creates missions.
GRUMBO_REGISTER_ROOT_CLASS(HXMission);

namespace {
constexpr const char* kRed = "<color={255,125,125}>";
constexpr const char* kGreen = "<color={155,255,100}>";
constexpr const char* kClose = "</color>";

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isPunct(char c) { return std::ispunct(static_cast<unsigned char>(c)) != 0; }
bool hasDigit(const std::string& s) { return std::any_of(s.begin(), s.end(), isDigit); }

// A word's green number: the text before its first digit, then the rest in green up to a
// line feed, and what follows the line feed uncoloured.
std::string greenNumber(const std::string& word) {
    const size_t d = std::find_if(word.begin(), word.end(), isDigit) - word.begin();
    if (d >= word.size()) return word;
    // The word "+5\nwasps" becomes "+", a green "5" and then "\nwasps". Without a line feed
    // everything from the first digit on is green, so "20%" keeps its sign in the colour.
    std::string rest = word.substr(d);
    const size_t lf = rest.find('\n');
    if (lf == std::string::npos) return word.substr(0, d) + kGreen + rest + kClose;
    return word.substr(0, d) + kGreen + rest.substr(0, lf) + kClose + rest.substr(lf);
}
}  // namespace

// Null info, or a "Value" that is neither number nor string, gives 1, so a plain message weighs
// one unit.
float HXMissionValueOfInfo(Dictionary* info) {
    const Value v = info ? info->objectForKey("Value") : Value();
    return v.isNumber() || v.isString() ? v.asFloat() : 1.0f;
}

std::string HXMissionFormat(const std::string& format, double number) {
    // Only "%%" and one float conversion ("%.0f" and kin) are taken; any other "%" stays as
    // written, so a text of the data never reads arguments it was not given.
    std::string out;
    bool used = false;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out += format[i];
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // j runs over flags, width and precision to the conversion letter. For "%.0f" it stops 3
        // past the percent sign, and the four characters become the format given to snprintf.
        size_t j = i + 1;
        while (j < format.size() && (isDigit(format[j]) || format[j] == '.' || format[j] == '-' || format[j] == '+'))
            ++j;
        // Just the first conversion is filled in, as there is one number: "%.0f of %.0f" with 5
        // gives "5 of %.0f". The length limit leaves longer conversions as text, and snprintf cuts
        // a result that would overrun buf.
        if (!used && j < format.size() && (format[j] == 'f' || format[j] == 'g') && j - i <= 8) {
            char buf[64];
            std::snprintf(buf, sizeof buf, format.substr(i, j - i + 1).c_str(), number);
            out += buf;
            used = true;
            i = j;
            continue;
        }
        out += '%';
    }
    return out;
}

Ptr<HXMission> HXMission::missionWithDictionary(Dictionary* dictionary) {
    if (!dictionary) return nullptr;
    const std::string cls = dictionary->stringValueForKeyDefaultValue("MissionClass", "HXMission");
    Ptr<HXMission> mission;
    // The kind is checked before anything is created, so a registered class that is no mission is
    // refused like an unknown name. A dictionary without "MissionClass" gets the base class.
    if (ClassRegistry::shared().isKindOf(cls, "HXMission")) mission = createObjectOfClass<HXMission>(cls);
    if (!mission) {
        QKLogLine("missions: \"" + cls + "\" is no mission class (mission \"" +
                  dictionary->stringValueForKeyDefaultValue(kMissionKeyKey, "") + "\")");
        return nullptr;
    }
    if (!mission->initWithDictionary(dictionary)) return nullptr;
    return mission;
}

bool HXMission::initWithDictionary(Dictionary* dictionary) {
    if (!dictionary) return false;
    const Value names = dictionary->objectForKey("MessageName");
    messageNames_.clear();
    // "MessageName" may be one string or a list; list entries that are no strings are skipped. At
    // least one name must remain, or init fails. An empty string counts as a name and matches
    // every message in postMessageWithInfo().
    if (names.isString()) messageNames_.push_back(names.str());
    if (Array* list = names.array())
        for (const Value& v : *list)
            if (v.isString()) messageNames_.push_back(v.str());
    if (messageNames_.empty()) {
        QKLogLine("missions: mission \"" + dictionary->stringValueForKeyDefaultValue(kMissionKeyKey, "") +
                  "\" has no \"MessageName\"");
        return false;
    }
    experienceType_ = dictionary->objectForKey("ExperienceType").asString();
    // A deep copy, so later changes to the caller's dictionary do not reach missionKey() or
    // plistRepresentation().
    initialDictionary_ = Ptr<Dictionary>(Value(dictionary).deepCopy().dictionary());
    userDescription_ = stringByRemovingFromEndCharactersFromSet(
        stringByRemovingFromBeginCharactersFromSet(dictionary->stringValueForKeyDefaultValue("UserDescription", ""), " \t"),
        " \t");
    conditions_.clear();
    if (Array* list = dictionary->arrayForKey("Conditions"))
        for (const Value& v : *list) conditions_.push_back(HXMissionCondition::missionConditionWithDictionary(v.dictionary()));
    return true;
}

bool HXMission::isTargetValue(const Value& v) {
    if (v.isNumber()) return true;
    if (!v.isString()) return false;
    const std::string& t = v.str();
    char* end = nullptr;
    std::strtod(t.c_str(), &end);
    // The whole string has to be used up: "12" passes, while "12 wasps" stops at the space and
    // fails. The empty string needs its own test, because strtod ends at its terminator too.
    return !t.empty() && end && *end == '\0';
}

// Reads a plain number, or picks at random from a dictionary that maps awards to targets. With
// {"100": 5, "300": 20} a pick of "300" returns 20 and sets experienceType_ to "300", so target
// and reward stay a pair. This replaces the type read by initWithDictionary(), so it has to run
// after it, and a second call may pick another pair.
float HXMission::readTargetCount(Dictionary* dictionary) {
    const Value target = dictionary->objectForKey("TargetCount");
    if (Dictionary* byAward = target.dictionary()) {
        std::vector<Value> awards;
        for (const std::string& k : byAward->allKeys())
            if (isTargetValue(byAward->objectForKey(k))) awards.push_back(Value(k));
        const Value award = Array::create(std::move(awards))->randomObject();
        if (award.isString()) {
            experienceType_ = award.str();
            return byAward->objectForKey(award.str()).asFloat();
        }
    } else if (isTargetValue(target)) {
        return target.asFloat();
    }
    QKLogLine("missions: mission \"" + missionKey() + "\" has no target count it can read; it counts to 0");
    return 0;
}

// Checks a definition without building the mission, and logs the first reason for a refusal under
// the given key. The class and message rules match those of missionWithDictionary() and
// initWithDictionary().
bool HXMission::isMissionDictionaryValid(Dictionary* dictionary, const std::string& key) {
    if (!dictionary) {
        QKLogLine("missions: mission \"" + key + "\" is no dictionary");
        return false;
    }
    const std::string cls = dictionary->stringValueForKeyDefaultValue("MissionClass", "HXMission");
    if (!ClassRegistry::shared().isKindOf(cls, "HXMission")) {
        QKLogLine("missions: mission \"" + key + "\" names the unknown class \"" + cls + "\"");
        return false;
    }
    const Value names = dictionary->objectForKey("MessageName");
    bool named = names.isString();
    if (Array* list = names.array())
        for (const Value& v : *list) named = named || v.isString();
    if (!named) {
        QKLogLine("missions: mission \"" + key + "\" has no \"MessageName\"");
        return false;
    }
    // Just these two classes and those derived from them must have a target. In a dictionary by
    // award one readable entry is enough, since readTargetCount() draws from the readable ones.
    if (ClassRegistry::shared().isKindOf(cls, "HXMissionValue") || ClassRegistry::shared().isKindOf(cls, "HXMissionCompareValue")) {
        const Value target = dictionary->objectForKey("TargetCount");
        bool readable = isTargetValue(target);
        if (Dictionary* byAward = target.dictionary())
            for (const auto& [award, value] : *byAward) readable = readable || isTargetValue(value);
        if (!readable) {
            QKLogLine("missions: mission \"" + key + "\" has no \"TargetCount\" that reads as a number");
            return false;
        }
    }
    return true;
}

void HXMission::postMessageWithInfo(const std::string& name, Dictionary* info) {
    // An empty string among the names lets any message through.
    if (std::find(messageNames_.begin(), messageNames_.end(), name) == messageNames_.end() &&
        std::find(messageNames_.begin(), messageNames_.end(), std::string()) == messageNames_.end())
        return;
    // Each condition gets the message before the test, so the message that fulfils the last
    // condition also counts for the mission itself.
    for (const Ptr<HXMissionCondition>& c : conditions_) c->postMessageWithInfo(name, info);
    if (!isConditionsSatisfied()) return;
    // The name is added to a copy, which leaves the sender's dictionary as it was; null info
    // becomes a new dictionary. An entry already called "Message" is replaced in the copy.
    Ptr<Dictionary> copy = info ? Ptr<Dictionary>(Value(info).deepCopy().dictionary()) : Dictionary::create();
    copy->setObjectForKey(Value(name), "Message");
    messageWasPostedWithInfo(copy.get());
}

// The base behaviour needs no count: the first message that gets past the names and conditions
// completes the mission.
void HXMission::messageWasPostedWithInfo(Dictionary*) { completed_ = true; }

bool HXMission::isConditionsSatisfied() const {
    // A mission without conditions is satisfied from the start.
    for (const Ptr<HXMissionCondition>& c : conditions_)
        if (!c->isSatisfied()) return false;
    return true;
}

// The type is compared as text, so any string other than these three, the empty one included, is
// worth 0.
float HXMission::experienceValue() const {
    if (experienceType_ == "100") return 100;
    if (experienceType_ == "200") return 200;
    if (experienceType_ == "300") return 300;
    return 0;
}

// A name can appear twice when a condition listens to the same message as the mission. Empty names
// of conditions are left out, but one of the mission itself stays.
std::vector<std::string> HXMission::affectingMessageNames() const {
    std::vector<std::string> names = messageNames_;
    for (const Ptr<HXMissionCondition>& c : conditions_)
        if (!c->messageName().empty()) names.push_back(c->messageName());
    return names;
}

std::string HXMission::missionKey() const {
    return initialDictionary_ ? initialDictionary_->stringValueForKeyDefaultValue(kMissionKeyKey, "") : "";
}

// Returns the definition the mission was made from, without its completed_ state. The copy is the
// caller's to change.
Ptr<Dictionary> HXMission::plistRepresentation() const {
    return initialDictionary_ ? Ptr<Dictionary>(Value(initialDictionary_.get()).deepCopy().dictionary()) : Dictionary::create();
}

std::string HXMission::userDescriptionForLabelAndWidth(const QKLabelBMFont* label, float width) const {
    const std::string text = userDescription();
    const qkRange fits = label ? label->rangeInStringFittedInWidth(text, width) : qkRange{};
    // The break comes before the colouring, because the tags would shift the character positions
    // that the label measured.
    return prepareMissionDescription(breakDescriptionAt(text, fits.length));
}

std::string HXMission::breakDescriptionAt(const std::string& text, size_t fitting) {
    // fitting is the number of characters that fit. Nothing is changed if the whole text fits or a
    // line break already follows at that place.
    if (fitting >= text.size() || text[fitting] == '\n' || text[fitting] == '\r') return text;
    const size_t space = fitting == 0 ? std::string::npos : text.rfind(' ', fitting - 1);
    if (space == std::string::npos) return text;
    std::string broken = text;
    // In "Kill 20 wasps now" with 10 fitting, the last space before position 10 is at 7, giving
    // "Kill 20\nwasps now". Older line feeds turn into spaces, so the new one is the only one
    // left. Without a space to break at, the text was already returned unchanged.
    std::replace(broken.begin(), broken.end(), '\n', ' ');
    broken[space] = '\n';
    return broken;
}

std::string HXMission::prepareMissionDescription(const std::string& text) {
    if (text.find('#') == std::string::npos && !hasDigit(text)) return text;
    std::string out;
    size_t start = 0;
    // Words are split at spaces only, so a line feed stays inside its word and the branches below
    // must deal with it. Each word gets a space after it, so a processed text ends in one, unlike
    // a text returned early.
    while (start <= text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        start = end + 1;
        if (word.find("##") != std::string::npos) {
            // A doubled sign is an escape: "##5" comes out as "#5", without colour or item lookup.
            out += word.substr(1);
        } else if (size_t hash = word.find('#'); hash != std::string::npos) {
            std::string rest = word.substr(hash + 1);
            std::string tail;
            const size_t lf = rest.find_first_of("\n\r");
            if (lf != std::string::npos) {
                // The cut lies one character before the line break, so "#saw.\nnow" gives the id
                // "saw" and the tail ".\nnow", which stays outside the red.
                const size_t cut = lf == 0 ? 0 : lf - 1;
                tail = rest.substr(cut);
                rest = rest.substr(0, cut);
            }
            std::string name = getItemNameFromItemID(rest);
            if (name.empty()) name = rest;  // an item without a name shows its id
            out += word.substr(0, hash) + kRed + name + kClose;
            out += hasDigit(tail) ? greenNumber(tail) : tail;
        } else if ((!word.empty() && std::all_of(word.begin(), word.end(), isDigit)) ||
                   ((std::any_of(word.begin(), word.end(), isPunct) || word.find('\n') != std::string::npos) &&
                    hasDigit(word))) {
            // "20", "+5" and "20%" arrive here. A word such as "lv20", with letters and digits but
            // neither punctuation nor a line feed, stays plain.
            out += greenNumber(word);
        } else {
            out += word;
        }
        out += ' ';
    }
    return out;
}

// Looks the id up without its trailing punctuation, so "saw." finds the entry "saw" and its name
// comes back with a full stop. A missing file, entry or name gives "", on which
// prepareMissionDescription() shows the id.
std::string HXMission::getItemNameFromItemID(const std::string& itemID) {
    Ptr<Dictionary> names = QKFileCache::dictionaryWithFileShared("itemsRepresentation.plist");
    std::string id = itemID;
    bool dot = false;
    if (std::any_of(id.begin(), id.end(), isPunct)) {
        while (!id.empty() && isPunct(id.back())) id.pop_back();
        dot = true;
    }
    Dictionary* entry = names ? names->dictionaryForKey(id) : nullptr;
    const std::string name = entry ? entry->stringValueForKeyDefaultValue("itemName", "") : "";
    if (name.empty()) return "";
    return dot ? name + "." : name;
}

bool HXMission::isStringContainsOnlyCharactersFromSet(const std::string& s, const std::string& set) {
    // True for an empty string, whatever the set.
    return std::all_of(s.begin(), s.end(), [&](char c) { return set.find(c) != std::string::npos; });
}

nlohmann::json HXMission::dumpJson() const {
    // The description here is neither broken to a width nor coloured.
    return {{"key", missionKey()}, {"class", className()}, {"completed", completed_},
            {"experienceType", experienceType_}, {"description", userDescription()}};
}
