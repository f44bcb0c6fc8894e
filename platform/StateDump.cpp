/*
 * Gathers the game's state as JSON from writers registered by key. A plain section has one writer;
 * a shared one is built from the parts of its live StateDumpEntry objects, whose common section
 * writer looks the parts up when the dump is made. The lists have no lock, so registering,
 * releasing and collecting must not overlap between threads.
 */
#include "platform/StateDump.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/Clock.h"
#include "platform/FileIO.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

namespace {
// A static inside the function is made at first use, so even a global object in another file can
// register before main starts.
std::vector<std::pair<std::string, StateDump::Writer>>& sections() {
    static std::vector<std::pair<std::string, StateDump::Writer>> s;
    return s;
}
}  // namespace

namespace {
struct SharedPart {
    unsigned long id;
    std::string section;
    std::string name;
    StateDump::Writer writer;
};

std::vector<SharedPart>& sharedParts() {
    static std::vector<SharedPart> p;
    return p;
}

nlohmann::json sharedSection(const std::string& section) {
    nlohmann::json j = nlohmann::json::object();
    for (const SharedPart& p : sharedParts()) {
        // Two live parts with the same section and name share one key: the one registered later
        // wins.
        if (p.section == section) j[p.name] = p.writer ? p.writer() : nlohmann::json();
    }
    return j;
}
}  // namespace

// Ids start at 1, as 0 marks an entry that holds no part. Each entry registers the section writer
// again, which only replaces an equal one and keeps the section's place in the list. The writer
// owns a copy of the section name and so can outlive the entry.
StateDumpEntry::StateDumpEntry(const std::string& section, const std::string& name, StateDump::Writer writer) {
    static unsigned long next = 0;
    id_ = ++next;
    sharedParts().push_back({id_, section, name, std::move(writer)});
    StateDump::addSection(section, [section] { return sharedSection(section); });
}

StateDumpEntry::~StateDumpEntry() { release(); }

// The part stays listed under its id; clearing the other's id keeps its destructor from removing
// the part.
StateDumpEntry::StateDumpEntry(StateDumpEntry&& other) noexcept : id_(other.id_) { other.id_ = 0; }

StateDumpEntry& StateDumpEntry::operator=(StateDumpEntry&& other) noexcept {
    if (this != &other) {
        // The part held so far must go first, or it would stay in the list with no entry to remove
        // it.
        release();
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

// Removes the part but not the section. Clearing the id makes a second call do nothing.
void StateDumpEntry::release() {
    if (!id_) return;
    auto& parts = sharedParts();
    for (auto it = parts.begin(); it != parts.end(); ++it) {
        if (it->id == id_) {
            parts.erase(it);
            break;
        }
    }
    id_ = 0;
}

void StateDump::addSection(const std::string& key, Writer writer) {
    for (auto& s : sections()) {
        if (s.first == key) {
            s.second = std::move(writer);
            return;
        }
    }
    sections().emplace_back(key, std::move(writer));
}

void StateDump::removeSection(const std::string& key) {
    auto& s = sections();
    for (auto it = s.begin(); it != s.end(); ++it) {
        if (it->first == key) {
            s.erase(it);
            return;
        }
    }
}

nlohmann::json StateDump::collect() {
    // A dump reads the game and never changes it. A section that drew from the seeded random
    // source would change what follows: the source is put back as it was, and the section named.
    const std::mt19937 before = Random::engine();
    // A JSON object sorts its keys, so the output is alphabetical although the writers run in the
    // order of registration.
    nlohmann::json j = nlohmann::json::object();
    // By index, each writer copied before it runs: a writer may add a section (something it reads
    // is made for the first time), which can move the list under a loop's feet.
    for (size_t i = 0; i < sections().size(); ++i) {
        const std::string key = sections()[i].first;
        const auto writer = sections()[i].second;
        j[key] = writer ? writer() : nlohmann::json();
        // Compares the engine's whole state, which any draw advances. The section keeps the values
        // it drew; only the source is rewound, before the next writer runs.
        if (Random::engine() == before) continue;
        QKLogOnce("state dump: the section \"" + key + "\" drew from the random source; it is put back");
        Random::engine() = before;
    }
    return j;
}

bool StateDump::writeFile(const std::string& path, const nlohmann::json& j) {
    // Text that is not UTF-8 (a saved string, a key) is written with U+FFFD in its place.
    std::string text = j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (!writeWholeFile(path, text)) {
        QKLog("cannot write state dump %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

// Nested arrays and dictionaries are converted by recursion, so a container that held itself would
// never end.
nlohmann::json jsonFromValue(const Value& v) {
    switch (v.type()) {
        case Value::Type::Null: return nullptr;
        case Value::Type::Bool: return v.asBool();
        case Value::Type::Integer:
            if (v.isUnsignedPastSigned()) return v.asUnsigned();
            return v.asInt();
        // A NaN or an infinity has no JSON form and is written out as null.
        case Value::Type::Real: return v.asDouble();
        case Value::Type::String: return v.str();
        case Value::Type::Date: return v.dateValue();
        case Value::Type::Data: {
            const auto& b = v.data()->bytes();
            return base64Encode(b.data(), b.size());
        }
        case Value::Type::Array: {
            nlohmann::json a = nlohmann::json::array();
            for (const Value& e : *v.array()) a.push_back(jsonFromValue(e));
            return a;
        }
        case Value::Type::Dictionary: {
            nlohmann::json o = nlohmann::json::object();
            for (const auto& [k, e] : *v.dictionary()) o[k] = jsonFromValue(e);
            return o;
        }
        case Value::Type::Object: return v.object() ? v.object()->description() : std::string();
    }
    return nullptr;
}
