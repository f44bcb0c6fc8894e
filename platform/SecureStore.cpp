/*
 * Keeps the player's secrets as string entries of one property list. Nothing is cached: each read,
 * store or removal loads the file again through loadEntries, and a change rewrites the whole file
 * through writeOwnerOnly. The load result decides what follows: reading and removing need a usable
 * file, while storing goes on from an empty dictionary.
 */
#include "platform/SecureStore.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileIO.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"
#include "platform/Value.h"

namespace {
constexpr size_t kMaxStoreBytes = 64 * 1024;

enum class Load { Missing, Usable, Refused };

// The entries of the file, or why there are none. A refused file is logged (its name only).
Load loadEntries(const std::string& path, Ptr<Dictionary>& out) {
    // Set before the first return, so that setDataForKey can add its entry whatever the result.
    out = Dictionary::create();
    if (path.empty()) return Load::Missing;
    struct stat st {};
    // lstat does not follow a symbolic link, so a link fails the regular-file test below even when
    // its target would pass.
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? Load::Missing : Load::Refused;
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        QKLog("secure store: %s is not a file of this player; treated as empty", path.c_str());
        return Load::Refused;
    }
    // 077 covers the group's and the others' permission bits: 0644 leaves 044 and is refused, 0600
    // leaves 0.
    if ((st.st_mode & 077) != 0) {
        QKLog("secure store: %s can be read or written by others; treated as empty", path.c_str());
        return Load::Refused;
    }
    std::string bytes;
    if (readWholeFile(path, kMaxStoreBytes, bytes) != FileReadStatus::Ok) {
        QKLog("secure store: %s cannot be read; treated as empty", path.c_str());
        return Load::Refused;
    }
    // Parsed quietly: the reader's own messages could quote what the file holds.
    const Value root = bytes.rfind("<?xml", 0) == 0 ? plist::parse(bytes, "secure store") : Value();
    Dictionary* d = root.dictionary();
    if (!d) {
        QKLog("secure store: %s is damaged; treated as empty", path.c_str());
        return Load::Refused;
    }
    // Entries that are not strings are left out here, and so vanish from the file at the next
    // write.
    for (const auto& [key, value] : *d)
        if (value.isString()) out->setObjectForKey(value.str(), key);
    return Load::Usable;
}

bool writeOwnerOnly(const std::string& path, const std::string& bytes) {
    // Beside the target, because rename replaces a file in one step only within one file system.
    const std::string temporary = path + ".tmp-" + std::to_string(::getpid());
    ::unlink(temporary.c_str());
    // O_EXCL makes the open fail if the name exists again after the unlink.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    // The umask can take bits away from the mode given to open; this sets exactly 0600.
    bool ok = ::fchmod(fd, 0600) == 0;
    size_t done = 0;
    while (ok && done < bytes.size()) {
        // A write may take only part: of 100 bytes, 60 taken leaves done at 60, and the next round
        // offers the other 40.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    // The bytes must reach the disk before the rename, or a power cut could leave the new name on
    // an incomplete file.
    ok = ok && ::fsync(fd) == 0;
    // close stands first so that it runs even after a failure and the descriptor is not leaked.
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}
}  // namespace

SecureStore& SecureStore::shared() {
    static SecureStore store;
    return store;
}

std::string SecureStore::filePath() const {
    const std::string dir = UserDefaults::dataDirectory();
    if (dir.empty()) return "";
    return (std::filesystem::path(dir) / kFileName).string();
}

std::optional<std::string> SecureStore::dataForKey(const std::string& key) const {
    Ptr<Dictionary> entries;
    if (loadEntries(filePath(), entries) != Load::Usable) return std::nullopt;
    const Value& v = entries->objectForKey(key);
    if (!v.isString()) return std::nullopt;
    return v.str();
}

bool SecureStore::setDataForKey(const std::string& value, const std::string& key) {
    const std::string path = filePath();
    if (path.empty()) {
        QKLog("secure store: no data folder; nothing stored");
        return false;
    }
    Ptr<Dictionary> entries;
    loadEntries(path, entries);  // a refused file is replaced by one that only holds this entry
    entries->setObjectForKey(value, key);
    if (!writeOwnerOnly(path, plist::write(Value(entries.get())))) {
        QKLog("secure store: cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

// Answers true also when the key had no entry: the file is then rewritten with what it held.
bool SecureStore::removeDataForKey(const std::string& key) {
    const std::string path = filePath();
    Ptr<Dictionary> entries;
    if (loadEntries(path, entries) != Load::Usable) return false;
    entries->removeObjectForKey(key);
    if (!writeOwnerOnly(path, plist::write(Value(entries.get())))) {
        QKLog("secure store: cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}
