#include "platform/StateDump.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/FileIO.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

namespace {
std::vector<std::pair<std::string, StateDump::Writer>>& sections() {
    static std::vector<std::pair<std::string, StateDump::Writer>> s;
    return s;
}
}  // namespace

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
    nlohmann::json j = nlohmann::json::object();
    for (auto& [key, writer] : sections()) j[key] = writer ? writer() : nlohmann::json();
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

nlohmann::json jsonFromValue(const Value& v) {
    switch (v.type()) {
        case Value::Type::Null: return nullptr;
        case Value::Type::Bool: return v.asBool();
        case Value::Type::Integer:
            if (v.isUnsignedPastSigned()) return v.asUnsigned();
            return v.asInt();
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
