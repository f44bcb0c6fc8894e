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

// A fresh folder under the system temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "grumbo-test-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data())) path_ = made;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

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
