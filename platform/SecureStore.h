// The secure store: small secrets of the player (a client's access data) kept in one file
// that only the player can read, "SecureStore.plist" in the data folder, made with mode
// 0600 and replaced atomically. A file that others may read or write, that is not a regular
// file of the player, or that does not parse, counts as empty (one log line naming the
// file, never its contents). Values are never logged, shown in the dump or kept elsewhere.
#pragma once

#include <optional>
#include <string>

class SecureStore {
public:
    static constexpr const char* kFileName = "SecureStore.plist";

    static SecureStore& shared();

    // "" when there is no data folder.
    std::string filePath() const;
    // Stores the value under the name; false (logged) when the file cannot be written.
    bool setDataForKey(const std::string& value, const std::string& key);
    // The stored value, or nothing (no entry, no file, a junk or too-open file).
    std::optional<std::string> dataForKey(const std::string& key) const;
    bool removeDataForKey(const std::string& key);
};
