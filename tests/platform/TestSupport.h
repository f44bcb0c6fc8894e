// Test helpers: temporary folders, whole-file reads and writes, readable values in
// failure messages.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <ostream>
#include <string>

#include "platform/PropertyList.h"
#include "tests/support/TempDir.h"

// Values print as their property list in failure messages.
inline void PrintTo(const Value& v, std::ostream* os) {
    if (v.isNull()) {
        *os << "<null>";
        return;
    }
    if (v.type() == Value::Type::Object) {
        *os << v.object()->description();
        return;
    }
    std::string text = plist::write(v);
    auto start = text.find("<plist version=\"1.0\">\n");
    *os << (start == std::string::npos ? text : text.substr(start + 22));
}

inline void writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

inline std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
