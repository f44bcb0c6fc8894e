#include "platform/UserDefaults.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <vector>

#include "platform/FileIO.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

namespace {
struct Standard {
    std::mutex m;
    std::string dataDir;  // set with setDataDirectory; empty: the usual place
    Ptr<UserDefaults> defaults;
};
Standard& standard() {
    static Standard s;
    return s;
}

std::string homeDirectory() {
    if (const char* h = std::getenv("HOME"); h && *h) return h;
    if (passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool renameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the flag: the name was checked just before.
    return !exists(to) && ::rename(from.c_str(), to.c_str()) == 0;
}

// Keeps a file under the first free "<file>.corrupt-<n>", else under a name of the time and the
// process: moved out of the way; or, with `link`, a readable one whose values were reset as
// "<file>.reset-<n>", a second name (a copy where names cannot be shared) while it stays where it
// is. Answers the name it is kept under, or empty with the reason in `why` (a file that could not
// be moved is then left as it is).
std::string keepAside(const std::string& path, bool link, std::string& why) {
    const std::string mark = link ? ".reset-" : ".corrupt-";
    std::vector<std::string> names;
    for (int n = 1; n < 10000; ++n) names.push_back(path + mark + std::to_string(n));
    names.push_back(path + mark + std::to_string(::time(nullptr)) + "-" + std::to_string(::getpid()));
    for (const std::string& aside : names) {
        if (exists(aside)) continue;
        if (link ? ::link(path.c_str(), aside.c_str()) == 0 : renameNoReplace(path, aside)) return aside;
        if (errno == EEXIST) continue;
        why = std::strerror(errno);
        if (link) {
            // A file system without second names: a copy keeps the bytes as well.
            std::string bytes;
            if (readWholeFile(path, UserDefaults::kMaxFileBytes, bytes) == FileReadStatus::Ok &&
                writeFileAtomically(aside, bytes))
                return aside;
        }
        return {};
    }
    why = "no free name";
    return {};
}

// Gives the file a second name, replacing what was there; a copy where names cannot be shared.
bool keepAs(const std::string& path, const std::string& other) {
    // Already two names of one file (a save that failed after the last one was kept): a rename
    // between them would do nothing and leave the temporary behind.
    struct stat from {}, to {};
    if (::stat(path.c_str(), &from) == 0 && ::stat(other.c_str(), &to) == 0 && from.st_dev == to.st_dev &&
        from.st_ino == to.st_ino)
        return true;
    // Named as the writer's temporaries are, so that one left by a cut-off run is removed at load.
    const std::string temporary = other + ".tmp-" + std::to_string(::getpid()) + "-4000000000";
    ::unlink(temporary.c_str());
    if (::link(path.c_str(), temporary.c_str()) == 0) {
        if (::rename(temporary.c_str(), other.c_str()) == 0) return true;
        const int err = errno;
        ::unlink(temporary.c_str());
        errno = err;
        return false;
    }
    std::string bytes;
    return readWholeFile(path, UserDefaults::kMaxFileBytes, bytes) == FileReadStatus::Ok &&
           writeFileAtomically(other, bytes);
}

// Whether a string reads as a number (white space, a sign, then a digit or a point and a digit), as
// a save written by hand or by an older version may hold one.
bool startsWithNumber(const std::string& s) {
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (i < s.size() && s[i] == '.') ++i;
    return i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]));
}

const char* kindName(const Value& v) {
    switch (v.type()) {
        case Value::Type::Bool: return "a boolean";
        case Value::Type::Integer: return "an integer";
        case Value::Type::Real: return "a real number";
        case Value::Type::String: return "a string";
        case Value::Type::Date: return "a date";
        case Value::Type::Data: return "data";
        case Value::Type::Array: return "an array";
        case Value::Type::Dictionary: return "a dictionary";
        default: return "a value";
    }
}

// A save as it was read. It reads whole only when the reader took all of it and it is a dictionary;
// otherwise `values` holds what could be read of it, if anything.
struct SaveRead {
    plist::ReadStatus status = plist::ReadStatus::Missing;
    std::string problem;
    Ptr<Dictionary> values;
    bool whole() const { return status == plist::ReadStatus::Ok && values; }
    bool notRead() const { return status == plist::ReadStatus::Missing || status == plist::ReadStatus::Unreadable; }
};

SaveRead readSave(const std::string& path) {
    SaveRead save;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<uint64_t>(st.st_size) > UserDefaults::kMaxFileBytes) {
        save.status = plist::ReadStatus::Malformed;
        save.problem = "it holds " + std::to_string(st.st_size) + " bytes, more than a save of this game can (" +
                       std::to_string(UserDefaults::kMaxFileBytes) + ")";
        return save;
    }
    plist::ReadReport report;
    const Value v = plist::readFile(path, true, &report);
    save.status = report.status;
    save.problem = report.problem;
    if (Dictionary* d = v.dictionary()) {
        save.values = d;
    } else if (!v.isNull()) {
        save.status = plist::ReadStatus::Malformed;
        save.problem = std::string("it holds ") + kindName(v) + ", not a dictionary";
    }
    return save;
}

// When the file was last written, in local time, for the log.
std::string modifiedTime(const std::string& path) {
    struct stat st {};
    struct tm local {};
    char text[32] = "an unknown time";
    if (::stat(path.c_str(), &st) == 0 && ::localtime_r(&st.st_mtime, &local))
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

// Removes the temporaries of saves cut off in a process that is gone.
void removeStaleTemporaries(const std::string& path) {
    const auto slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        long pid = 0;
        if (!isTemporaryOf(name, base, pid) && !isTemporaryOf(name, base + ".bak", pid)) continue;
        if (pid == ::getpid() || pid <= 0 || pid > INT_MAX || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)
            continue;  // a save still being written by a live process
        if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
        if (::unlink(it->path().c_str()) == 0) QKLog("removed %s, left by a save that was cut off", it->path().c_str());
    }
}
}  // namespace

UserDefaults* UserDefaults::standardUserDefaults() {
    Standard& s = standard();
    std::lock_guard<std::mutex> lock(s.m);
    if (!s.defaults) {
        std::string dir = s.dataDir;
        if (dir.empty()) {
            const char* xdg = std::getenv("XDG_DATA_HOME");
            dir = (xdg && xdg[0] == '/') ? std::string(xdg) + "/grumbo" : homeDirectory() + "/.local/share/grumbo";
        }
        s.defaults = make<UserDefaults>(dir + "/UserDefaults.plist");
        s.defaults->load();
    }
    return s.defaults.get();
}

void UserDefaults::setDataDirectory(const std::string& dir) {
    {
        Standard& s = standard();
        std::lock_guard<std::mutex> lock(s.m);
        s.dataDir = dir;
        s.defaults = nullptr;
    }
    standardUserDefaults();
}

std::string UserDefaults::dataDirectory() {
    std::string path = standardUserDefaults()->filePath();
    return path.substr(0, path.rfind('/'));
}

void UserDefaults::resetStandardUserDefaults() {
    Standard& s = standard();
    std::lock_guard<std::mutex> lock(s.m);
    s.defaults = nullptr;
}

UserDefaults::UserDefaults(std::string filePath) : path_(std::move(filePath)) {}

void UserDefaults::load() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    stored_ = Dictionary::create();
    writable_ = true;
    replaceBackup_ = true;
    fileIsGood_ = false;
    lastSyncFailed_ = false;
    lastFailure_.clear();
    keepReadFileAside_ = false;
    resetKeys_.clear();
    readFrom_.clear();
    onDisk_ = Value();
    removeStaleTemporaries(path_);
    if (!exists(path_)) return;  // the first run
    const SaveRead save = readSave(path_);
    if (save.notRead()) {
        // Not read is not damaged: the file stays as it is, and so it must not be replaced.
        QKLog("user defaults %s cannot be read (%s): left alone; this run starts from the registered defaults "
              "and does not save", path_.c_str(), save.problem.c_str());
        writable_ = false;
        return;
    }
    if (save.whole()) {
        stored_ = save.values;
        noteFileMatchesStore();
        return;
    }
    recoverFromDamagedSave(save.problem, save.values);
}

void UserDefaults::recoverFromDamagedSave(const std::string& problem, const Ptr<Dictionary>& salvaged) {
    // The player's bytes are never lost: the damaged file stays beside the new one, or, when it
    // cannot be moved, where it is, unwritten.
    std::string why;
    const std::string aside = keepAside(path_, false, why);
    writable_ = !aside.empty();
    const std::string damaged = "user defaults " + path_ + " are damaged (" + problem + "): " +
                                (writable_ ? "moved aside to " + aside
                                           : "left where they are, as they could not be moved aside (" + why +
                                                 "), and this run does not save");
    const std::string backup = backupPath();
    const SaveRead last = exists(backup) ? readSave(backup) : SaveRead{};
    if (last.whole()) {
        stored_ = last.values;
        noteValuesReadFrom(backup);
        QKLogLine(damaged + "; this run starts from the backup copy " + backup + ", the last good save, written " +
                  modifiedTime(backup));
        return;
    }
    // Neither reads whole: what could be read is kept, of the save rather than of its backup.
    std::string backupState = "there is no backup copy";
    if (last.notRead() && exists(backup)) {
        backupState = "the backup copy " + backup + " cannot be read (" + last.problem + ")";
    } else if (!last.notRead()) {
        // A later save would replace it: it is kept aside too, or else left as it is.
        const std::string backupAside = keepAside(backup, false, why);
        replaceBackup_ = !backupAside.empty();
        backupState = "the backup copy is damaged too (" + last.problem + ") and " +
                      (replaceBackup_ ? "moved aside to " + backupAside : "kept where it is (" + why + ")");
    }
    const char* from = "the registered defaults";
    if (salvaged) {
        stored_ = salvaged;
        from = "what could be read of the save";
    } else if (last.values) {
        stored_ = last.values;
        from = "what could be read of the backup copy";
    }
    QKLogLine(damaged + "; " + backupState + "; this run goes on from " + from);
}

bool UserDefaults::synchronize() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const std::string failure = writeOut();
    lastSyncFailed_ = !failure.empty();
    if (failure.empty()) {
        if (!lastFailure_.empty()) QKLog("user defaults %s saved again", path_.c_str());
    } else if (failure != lastFailure_) {
        // Once, not at every save point: each of them tries again.
        QKLog("user defaults %s not saved: %s (the save points after this one try again, and say nothing until "
              "one saves or fails otherwise)", path_.c_str(), failure.c_str());
    }
    lastFailure_ = failure;
    return failure.empty();
}

std::string UserDefaults::writeOut() {
    if (!writable_) return "the file there could not be read or moved aside, and is kept";
    std::error_code ec;
    std::string dir = path_.substr(0, path_.rfind('/') == std::string::npos ? 0 : path_.rfind('/'));
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    if (ec) return "cannot make the data folder " + dir + ": " + ec.message();
    if (fileIsGood_ && onDisk_ == Value(stored_) && exists(path_)) return {};  // the file already holds every stored value
    if (keepReadFileAside_ && exists(readFrom_)) {
        // A value of it was reset: the file as it was read stays beside the new one (the backup
        // too, when the run started from it: a later save would replace it).
        std::string why;
        const std::string aside = keepAside(readFrom_, true, why);
        if (aside.empty()) return "the file with the values that were reset could not be kept aside (" + why + ")";
        QKLog("user defaults %s had values reset: kept as they were read as %s", readFrom_.c_str(), aside.c_str());
        keepReadFileAside_ = false;
    }
    // The save about to be replaced stays beside the new one, for a later failure to fall back on.
    std::string backupFailure;
    if (fileIsGood_ && replaceBackup_ && !keepAs(path_, backupPath()))
        backupFailure = std::string("cannot keep the last good save as ") + backupPath() + ": " + std::strerror(errno);
    std::string why;
    if (!plist::writeFile(Value(stored_), path_, &why)) return why;
    if (!backupFailure.empty()) QKLogOnce(backupFailure);
    noteFileMatchesStore();
    return {};
}

void UserDefaults::noteFileMatchesStore() {
    fileIsGood_ = true;
    noteValuesReadFrom(path_);
}

void UserDefaults::noteValuesReadFrom(const std::string& file) {
    readFrom_ = file;
    onDisk_ = Value(stored_).deepCopy();
}

bool UserDefaults::lastSynchronizeFailed() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return lastSyncFailed_;
}

void UserDefaults::registerDefaults(const Dictionary& defaults) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    for (const auto& [k, v] : defaults) registered_->setObjectForKey(v, k);
}

const Dictionary& UserDefaults::holderOf(std::string_view key) const {
    return stored_->has(key) ? *stored_ : *registered_;
}

Value UserDefaults::objectForKey(std::string_view key) const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return holderOf(key).objectForKey(key);
}

void UserDefaults::setObjectForKey(Value v, const std::string& key) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    stored_->setObjectForKey(std::move(v), key);
}

void UserDefaults::removeObjectForKey(std::string_view key) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    stored_->removeObjectForKey(key);
}

const Dictionary& UserDefaults::typedHolderOf(std::string_view key, Kind kind) const {
    const Value& v = stored_->objectForKey(key);
    if (v.isNull()) return *registered_;
    bool fits = false;
    const char* wanted = "a dictionary";
    switch (kind) {
        case Kind::Number:
            // NaN is a real number only in name: every reader would take it for 0.
            fits = (v.isNumber() && !std::isnan(v.asDouble())) || (v.isString() && startsWithNumber(v.str()));
            wanted = "a number";
            break;
        case Kind::Bool:
            fits = v.isNumber() || v.isString();
            wanted = "a boolean";
            break;
        case Kind::String:
            fits = v.isString() || v.isNumber();
            wanted = "a string";
            break;
        case Kind::Array:
            fits = v.isArray();
            wanted = "an array";
            break;
        case Kind::Dictionary: fits = v.isDictionary(); break;
    }
    if (fits) return *stored_;
    const bool notANumber = v.type() == Value::Type::Real && std::isnan(v.asDouble());
    resetValueForKey(key, std::string("holds ") + (notANumber ? "NaN" : kindName(v)) + " where " + wanted + " belongs");
    return *registered_;
}

void UserDefaults::resetValueForKey(std::string_view key, const std::string& why) const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (!stored_->has(key)) return;
    if (resetKeys_.insert(std::string(key)).second)
        QKLog("user defaults %s: \"%.*s\" %s: reset to its default", path_.c_str(), static_cast<int>(key.size()),
              key.data(), why.c_str());
    // Only a value that came from the file makes the file worth keeping as it was.
    if (!readFrom_.empty() && onDisk_.dictionary() && onDisk_.dictionary()->has(key)) keepReadFileAside_ = true;
    stored_->removeObjectForKey(key);
}

int64_t UserDefaults::integerForKey(std::string_view key) const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return typedHolderOf(key, Kind::Number).objectForKey(key).asInt();
}

bool UserDefaults::boolForKey(std::string_view key) const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return typedHolderOf(key, Kind::Bool).objectForKey(key).asBool();
}

double UserDefaults::doubleForKey(std::string_view key) const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return typedHolderOf(key, Kind::Number).objectForKey(key).asDouble();
}

std::string UserDefaults::stringForKey(std::string_view key) const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return typedHolderOf(key, Kind::String).objectForKey(key).asString();
}

Ptr<Array> UserDefaults::arrayForKey(std::string_view key) const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return Ptr<Array>(typedHolderOf(key, Kind::Array).arrayForKey(key));
}

Ptr<Dictionary> UserDefaults::dictionaryForKey(std::string_view key) const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return Ptr<Dictionary>(typedHolderOf(key, Kind::Dictionary).dictionaryForKey(key));
}

Value UserDefaults::objectForKeyDefaultValue(std::string_view key, const Value& def) const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return holderOf(key).objectForKeyDefaultValue(key, def);
}

int UserDefaults::intForKeyDefaultValue(std::string_view key, int def) const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return typedHolderOf(key, Kind::Number).intValueForKeyDefaultValue(key, def);
}

unsigned long UserDefaults::unsignedIntegerForKeyDefaultValue(std::string_view key, unsigned long def) const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return typedHolderOf(key, Kind::Number).unsignedIntegerValueForKeyDefaultValue(key, def);
}

float UserDefaults::floatForKeyDefaultValue(std::string_view key, float def) const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return typedHolderOf(key, Kind::Number).floatValueForKeyDefaultValue(key, def);
}

bool UserDefaults::boolForKeyDefaultValue(std::string_view key, bool def) const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return typedHolderOf(key, Kind::Bool).boolValueForKeyDefaultValue(key, def);
}

void UserDefaults::increaseIntForKeyByValue(const std::string& key, int by) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    int64_t now = integerForKey(key);  // a stored value that is no number counts from the default
    int64_t sum;
    if (__builtin_add_overflow(now, static_cast<int64_t>(by), &sum)) sum = by > 0 ? INT64_MAX : INT64_MIN;
    stored_->setObjectForKey(Value(static_cast<long long>(sum)), key);
}

Ptr<Dictionary> UserDefaults::dictionaryRepresentation() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    auto all = Dictionary::create(registered_->map());
    for (const auto& [k, v] : *stored_) all->map().insert_or_assign(k, v);
    return all;
}
