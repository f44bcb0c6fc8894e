/*
 * Merges by starting a new dictionary from the parent's map and applying the child's entries to
 * it, recursing for nested dictionaries.
 */
#include "core/NSDictionaryInheritance.h"

#include <string_view>

Ptr<Dictionary> subClassWithParent(const Dictionary* child, const Dictionary* parent) {
    Ptr<Dictionary> result = parent ? make<Dictionary>(parent->map()) : make<Dictionary>();
    if (!child) return result;
    const std::string_view remove = kInheritanceRemoveMarker;
    const std::string_view override_ = kInheritanceOverrideMarker;
    for (const auto& [key, value] : child->map()) {
        // The key is cut at the marker: "speed<remove>" drops "speed".
        if (const size_t at = key.find(remove); at != std::string::npos) {
            result->removeObjectForKey(std::string_view(key).substr(0, at));
            continue;
        }
        if (const Dictionary* dict = value.dictionary()) {
            if (const size_t at = key.find(override_); at != std::string::npos) {
                result->setObjectForKey(value, key.substr(0, at));
            } else {
                // If this is null, the recursion starts from an empty dictionary, which still
                // resolves markers nested in the child.
                const Dictionary* inherited = result->dictionaryForKey(key);
                result->setObjectForKey(Value(subClassWithParent(dict, inherited)), key);
            }
            continue;
        }
        result->setObjectForKey(value, key);
    }
    return result;
}
