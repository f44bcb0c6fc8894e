// The JSON state dump of headless runs. Each capability adds its own section
// (objects, bodies, the character, ...) by registering a writer under a key; the
// dump calls every writer in the order they were registered.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Geometry.h"
#include "platform/Value.h"

class StateDump {
public:
    using Writer = std::function<nlohmann::json()>;
    // Registers (or replaces) the writer of a top-level key.
    static void addSection(const std::string& key, Writer writer);
    static void removeSection(const std::string& key);
    // The whole dump: every section's writer called now.
    static nlohmann::json collect();
    static bool writeFile(const std::string& path, const nlohmann::json& j);
};

// One live object's part of a section that many objects share (every trap on the
// stage writes its state under its own name in "traps"). The part is written while the
// entry lives; a section whose entries have all gone is written as an empty object.
class StateDumpEntry {
public:
    StateDumpEntry() = default;
    StateDumpEntry(const std::string& section, const std::string& name, StateDump::Writer writer);
    ~StateDumpEntry();
    StateDumpEntry(StateDumpEntry&& other) noexcept;
    StateDumpEntry& operator=(StateDumpEntry&& other) noexcept;
    StateDumpEntry(const StateDumpEntry&) = delete;
    StateDumpEntry& operator=(const StateDumpEntry&) = delete;

private:
    void release();
    unsigned long id_ = 0;
};

// A property-list value as JSON (data as base64 strings, dates as seconds since 2001).
nlohmann::json jsonFromValue(const Value& v);
// A point or vector (anything with an x and a y) as a JSON pair [x, y]; a rectangle as
// [x, y, width, height].
template <class V>
nlohmann::json jsonFromPoint(const V& v) {
    return nlohmann::json::array({v.x, v.y});
}
inline nlohmann::json jsonFromRect(const Rect& r) {
    return nlohmann::json::array({r.origin.x, r.origin.y, r.size.width, r.size.height});
}
