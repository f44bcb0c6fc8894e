/*
 * Keeps a list of class names with their base names and factories, and answers creation and
 * kinship questions from it. Bases are stored as names and looked up only when asked, so a class
 * may be registered before its base.
 */
#include "platform/ClassRegistry.h"

#include <algorithm>

#include "platform/Log.h"

ClassRegistry& ClassRegistry::shared() {
    // Built on first use, so registrations running during static initialisation in other source
    // files find it ready.
    static ClassRegistry registry;
    return registry;
}

// The pointer leads into the vector and holds only until the next registration, which may move the
// entries.
const ClassRegistry::Entry* ClassRegistry::find(const std::string& name) const {
    for (const auto& [n, e] : entries_)
        if (n == name) return &e;
    return nullptr;
}

bool ClassRegistry::registerClass(const std::string& name, const std::string& base, Factory factory) {
    if (name.empty() || name == base) {
        QKLog("class registry: bad registration of \"%s\"", name.c_str());
        return false;
    }
    if (find(name)) {
        QKLog("class registry: %s is registered twice; the first registration stays", name.c_str());
        return false;
    }
    entries_.emplace_back(name, Entry{base, std::move(factory)});
    return true;
}

bool ClassRegistry::hasClass(const std::string& name) const { return find(name) != nullptr; }

Ptr<Object> ClassRegistry::create(const std::string& name) const {
    const Entry* e = find(name);
    if (!e) {
        QKLog("unknown class %s", name.c_str());
        return nullptr;
    }
    if (!e->factory) {
        QKLog("class %s cannot be made: it is abstract", name.c_str());
        return nullptr;
    }
    return e->factory();
}

bool ClassRegistry::isKindOf(const std::string& name, const std::string& of) const {
    // An unregistered target is never matched, not even by its own name.
    if (!find(of)) return false;
    // A chain longer than the registry has classes loops: stop there.
    std::string current = name;
    for (size_t steps = 0; steps <= entries_.size() && !current.empty(); ++steps) {
        if (current == of) return true;
        const Entry* e = find(current);
        // A base that was never registered ends the walk.
        if (!e) return false;
        current = e->base;
    }
    return false;
}

std::string ClassRegistry::baseOf(const std::string& name) const {
    const Entry* e = find(name);
    // A root class and an unknown one both give "".
    return e ? e->base : std::string();
}

std::vector<std::string> ClassRegistry::classNames() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const auto& kv : entries_) names.push_back(kv.first);
    // Sorted, so the answer does not depend on the order of registration.
    std::sort(names.begin(), names.end());
    return names;
}
