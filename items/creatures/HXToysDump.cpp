/*
 * Collects one JSON writer per living toy and runs them all when the state dump asks for its
 * "toys" section. Owners add themselves and must remove themselves before they die, since the list
 * keeps only a plain pointer and the writer.
 */
#include "items/creatures/HXToysDump.h"

#include <algorithm>
#include <vector>

#include "items/creatures/HXMatreshka.h"
#include "platform/StateDump.h"

namespace {
struct ToyEntry {
    const Object* owner;
    std::function<nlohmann::json()> writer;
};
std::vector<ToyEntry>& toyEntries() {
    // Built on first use, so toys may register at any time.
    static std::vector<ToyEntry> list;
    return list;
}
}  // namespace

void HXToysDump::add(const Object* owner, std::function<nlohmann::json()> writer) {
    // The static's initialiser runs once, so many toys still make a single section.
    static const bool registered = [] {
        StateDump::addSection("toys", [] { return section(); });
        return true;
    }();
    (void)registered;
    toyEntries().push_back({owner, std::move(writer)});
}

void HXToysDump::remove(const Object* owner) {
    auto& list = toyEntries();
    list.erase(std::remove_if(list.begin(), list.end(), [owner](const ToyEntry& e) { return e.owner == owner; }),
               list.end());
}

nlohmann::json HXToysDump::section() {
    nlohmann::json out{{"monkeys", nlohmann::json::array()},
                       {"monkeyHeads", nlohmann::json::array()},
                       {"nestingDolls", nlohmann::json::array()},
                       {"frogs", nlohmann::json::array()}};
    for (const ToyEntry& e : toyEntries()) {
        nlohmann::json j = e.writer();
        const std::string cls = j.value("class", "");
        // Everything but the three named classes lands in "frogs", including an entry with no
        // "class" key, which reads as an empty string.
        const char* list = cls == "HXMonkeyBomb"   ? "monkeys"
                           : cls == "HXMonkeyHead" ? "monkeyHeads"
                           : cls == "HXMatreshka"  ? "nestingDolls"
                                                   : "frogs";
        out[list].push_back(std::move(j));
    }
    out["musicPlays"] = HXMatreshka::musicOn();
    out["musicStarts"] = HXMatreshka::musicStarts();
    out["musicStops"] = HXMatreshka::musicStops();
    return out;
}
