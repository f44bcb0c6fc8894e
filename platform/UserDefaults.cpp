#include "platform/UserDefaults.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>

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

// Moves a damaged file out of the way under the first free "<file>.corrupt-<n>".
void moveAside(const std::string& path) {
    for (int n = 1; n < 10000; ++n) {
        std::string aside = path + ".corrupt-" + std::to_string(n);
        if (exists(aside)) continue;
        if (::rename(path.c_str(), aside.c_str()) == 0) {
            QKLog("user defaults %s were unreadable: moved aside to %s; starting from the registered defaults",
                  path.c_str(), aside.c_str());
        } else {
            QKLog("user defaults %s are unreadable and could not be moved aside (%s)", path.c_str(),
                  std::strerror(errno));
        }
        return;
    }
    QKLog("user defaults %s are unreadable; no free name to move them aside", path.c_str());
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
    if (!exists(path_)) return;  // the first run
    Value v = plist::readFile(path_);
    if (Dictionary* d = v.dictionary()) {
        stored_ = d;
        return;
    }
    if (!v.isNull()) QKLog("user defaults %s hold no dictionary", path_.c_str());
    // The player's data is never deleted: the broken file stays beside the new one.
    moveAside(path_);
}

bool UserDefaults::synchronize() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    std::error_code ec;
    std::string dir = path_.substr(0, path_.rfind('/') == std::string::npos ? 0 : path_.rfind('/'));
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    if (ec) {
        QKLog("cannot make the data folder %s: %s", dir.c_str(), ec.message().c_str());
        return false;
    }
    return plist::writeFile(Value(stored_), path_);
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

int64_t UserDefaults::integerForKey(std::string_view key) const { return objectForKey(key).asInt(); }
bool UserDefaults::boolForKey(std::string_view key) const { return objectForKey(key).asBool(); }
double UserDefaults::doubleForKey(std::string_view key) const { return objectForKey(key).asDouble(); }
std::string UserDefaults::stringForKey(std::string_view key) const { return objectForKey(key).asString(); }

Ptr<Array> UserDefaults::arrayForKey(std::string_view key) const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return Ptr<Array>(holderOf(key).arrayForKey(key));
}

Ptr<Dictionary> UserDefaults::dictionaryForKey(std::string_view key) const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return Ptr<Dictionary>(holderOf(key).dictionaryForKey(key));
}

Value UserDefaults::objectForKeyDefaultValue(std::string_view key, const Value& def) const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return holderOf(key).objectForKeyDefaultValue(key, def);
}

int UserDefaults::intForKeyDefaultValue(std::string_view key, int def) const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return holderOf(key).intValueForKeyDefaultValue(key, def);
}

unsigned long UserDefaults::unsignedIntegerForKeyDefaultValue(std::string_view key, unsigned long def) const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return holderOf(key).unsignedIntegerValueForKeyDefaultValue(key, def);
}

float UserDefaults::floatForKeyDefaultValue(std::string_view key, float def) const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return holderOf(key).floatValueForKeyDefaultValue(key, def);
}

bool UserDefaults::boolForKeyDefaultValue(std::string_view key, bool def) const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return holderOf(key).boolValueForKeyDefaultValue(key, def);
}

void UserDefaults::increaseIntForKeyByValue(const std::string& key, int by) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    int64_t now = objectForKey(key).asInt();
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
