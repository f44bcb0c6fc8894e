/*
 * Reads and writes a property list whose root is a dictionary; a missing file gives a silent null,
 * while a file without a dictionary root is logged first.
 */
#include "platform/DataFile.h"

#include <filesystem>

#include "platform/Log.h"
#include "platform/PropertyList.h"

Ptr<Dictionary> readDataFileDictionary(const std::string& path, const char* owner, const char* fallback) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return nullptr;
    Value root = plist::readFile(path);
    if (!root.dictionary()) {
        QKLog("%s: %s is unreadable; %s", owner, path.c_str(), fallback);
        return nullptr;
    }
    return Ptr<Dictionary>(root.dictionary());
}

bool writeDataFileDictionary(const Dictionary* d, const std::string& path) {
    std::error_code ec;
    // Passing ec keeps a failure here from throwing; the answer comes from writeFile alone.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    return plist::writeFile(Value(const_cast<Dictionary*>(d)), path);
}
