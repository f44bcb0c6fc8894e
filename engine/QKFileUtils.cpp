/*
 * Finds resource files for the running device, keeps the property lists parsed from them, and
 * describes the device. A cache miss asks the file utils for a path; they walk the suffix list
 * backwards from the current suffix and ask the bundle about each candidate, and the first regular
 * file wins. That walk needs the current suffix to be in the list, which both setters ensure.
 * Screen sizes and performance class are worked out once per device object from the device
 * profile.
 */
#include "engine/QKFileUtils.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

namespace {
// A folder of that name, or a path that stat cannot reach, counts as absent; a symbolic link is
// followed to its target.
bool isRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string& resourceDir() {
    // Runs once, on first use: the environment variable wins over the built-in path, and that over
    // the relative folder. Later changes to the environment have no effect, but the setter writes
    // through the returned reference.
    static std::string dir = [] {
        if (const char* env = std::getenv("GRUMBO_RESOURCES")) return std::string(env);
#ifdef GRUMBO_RESOURCES
        return std::string(GRUMBO_RESOURCES);
#else
        return std::string("resources");
#endif
    }();
    return dir;
}
}  // namespace

std::string lastPathComponent(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string stringByAppendingPathSuffix(const std::string& name, const std::string& suffix) {
    if (suffix.empty()) return name;
    size_t slash = name.rfind('/');
    size_t dot = name.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return name + suffix;
    return name.substr(0, dot) + suffix + name.substr(dot);
}

// ---- bundle ---------------------------------------------------------------

const std::string& QKBundle::resourceDirectory() { return resourceDir(); }

void QKBundle::setResourceDirectory(const std::string& dir) { resourceDir() = dir; }

std::string QKBundle::pathForResource(const std::string& name) {
    if (name.empty()) return {};
    // The bundle is one flat folder: a directory part of the name is not looked into,
    // and no name may step outside the folder.
    if (name.find("..") != std::string::npos) return {};
    std::string path = resourceDir() + "/" + name;
    return isRegularFile(path) ? path : std::string();
}

// ---- file utils -------------------------------------------------------------

QKFileUtils* QKFileUtils::sharedFileUtils() {
    static Ptr<QKFileUtils> shared = Ptr<QKFileUtils>::adopt(new QKFileUtils());
    return shared.get();
}

QKFileUtils::QKFileUtils() = default;

void QKFileUtils::setSuffixArray(const std::vector<std::string>& suffixes) {
    // The list must begin with the empty suffix, so that every lookup ends at the plain name.
    // {"@a", "@b"} is stored as {"", "@a", "@b"}.
    if (!suffixes.empty() && suffixes.front().empty()) {
        suffixes_ = suffixes;
    } else {
        suffixes_ = {""};
        suffixes_.insert(suffixes_.end(), suffixes.begin(), suffixes.end());
    }
    // A current suffix that the new list lacks falls back to the empty one, which the list is sure
    // to hold.
    if (std::find(suffixes_.begin(), suffixes_.end(), current_) == suffixes_.end()) current_.clear();
}

void QKFileUtils::setCurrentSuffix(const std::string& suffix) {
    // A suffix outside the list is ignored and the current one stays.
    if (std::find(suffixes_.begin(), suffixes_.end(), suffix) != suffixes_.end()) current_ = suffix;
}

std::string QKFileUtils::fullPathForFileWithSuffix(const std::string& name, const std::string& suffix) const {
    std::string candidate = name;
    // A name that already carries the suffix is not marked twice. Only the last component is
    // searched, so a folder containing the suffix text does not count.
    if (!suffix.empty() && lastPathComponent(name).find(suffix) == std::string::npos)
        candidate = stringByAppendingPathSuffix(name, suffix);
    return QKBundle::pathForResource(candidate);
}

std::string QKFileUtils::fullPathFromRelativePath(const std::string& name) const {
    if (name.empty()) return {};
    // An absolute path skips both the suffixes and the bundle, and is returned without checking
    // that the file exists.
    if (name[0] == '/') return name;
    auto it = std::find(suffixes_.begin(), suffixes_.end(), current_);
    if (it == suffixes_.end()) return {};
    for (long n = it - suffixes_.begin(); n >= 0; --n) {
        std::string path = fullPathForFileWithSuffix(name, suffixes_[static_cast<size_t>(n)]);
        if (!path.empty()) return path;
    }
    return {};
}

std::string QKFileUtils::nameWithoutSuffixes(const std::string& name) const {
    std::string out = name;
    for (const auto& s : suffixes_) {
        // An empty suffix is found in any string and erasing it removes nothing, so the inner loop
        // would never end.
        if (s.empty()) continue;
        for (size_t at; (at = out.find(s)) != std::string::npos;) out.erase(at, s.size());
    }
    return out;
}

// ---- property-list cache ---------------------------------------------------

QKFileCache* QKFileCache::sharedFileCache() {
    static Ptr<QKFileCache> shared = make<QKFileCache>();
    return shared.get();
}

// Returns a pointer borrowed from the cache entry; the two callers wrap it in a Ptr at once.
// Entries are keyed by the name asked for, not by the resolved path, so after a change of suffix a
// cached name still answers the list read before. Failures are not stored, and the next request
// tries the file again.
Object* QKFileCache::load(const std::string& name, Value::Type want) {
    if (auto it = files_.find(name); it != files_.end()) return it->second.object();
    std::string path = QKFileUtils::sharedFileUtils()->fullPathFromRelativePath(name);
    if (path.empty()) {
        qkLogMissingResource(name);
        return nullptr;
    }
    Value v = plist::readFile(path);
    if (v.type() != want) {
        if (!v.isNull()) QKLog("%s is not a property-list %s", name.c_str(),
                               want == Value::Type::Dictionary ? "dictionary" : "array");
        return nullptr;
    }
    files_[name] = v;
    return v.object();
}

// Dictionaries and arrays share one key space: a name cached as either kind answers
// what was cached, so asking for the other kind gives null.
Ptr<Dictionary> QKFileCache::dictionaryWithFile(const std::string& name) {
    return Ptr<Dictionary>(dynamic_cast<Dictionary*>(load(name, Value::Type::Dictionary)));
}

Ptr<Array> QKFileCache::arrayWithFile(const std::string& name) {
    return Ptr<Array>(dynamic_cast<Array*>(load(name, Value::Type::Array)));
}

void QKFileCache::purgeUnusedObjects() {
    // The keys are copied first, so erasing entries cannot disturb the walk over the map.
    std::vector<std::string> keys;
    for (const auto& [k, v] : files_) keys.push_back(k);
    for (const auto& k : keys) {
        auto it = files_.find(k);
        // A count of 1 is the cache's own reference; a higher one means that someone else still
        // holds the list.
        if (it != files_.end() && it->second.object() && it->second.object()->retainCount() == 1) files_.erase(it);
    }
}

// ---- device ---------------------------------------------------------------

namespace {
Ptr<QKDevice>& deviceSlot() {
    static Ptr<QKDevice> slot;
    return slot;
}
}  // namespace

QKDevice* QKDevice::currentDevice() {
    auto& d = deviceSlot();
    if (!d) d = Ptr<QKDevice>::adopt(new QKDevice());
    return d.get();
}

// Only empties the slot; the next currentDevice() builds a new object from the profile of that
// moment.
void QKDevice::resetCurrentDevice() { deviceSlot() = nullptr; }

QKDevice::QKDevice() {
    const DeviceProfile& p = DeviceProfile::current();
    performanceClass_ = calculatePerformanceClass(p.modelIdentifier);
    retina_ = p.retina;
    // The phone reports its screen in portrait.
    float scale = p.retina ? 2.0f : 1.0f;
    // Width and height are swapped here: a retina surface of 960 × 640 gives 320 × 480 points and
    // 640 × 960 pixels.
    Size pts(p.surfaceSize.height / scale, p.surfaceSize.width / scale);
    if (p.tablet) pts = Size(p.surfaceSize.height, p.surfaceSize.width);
    screenSize_ = pts;
    screenSizeInPixels_ = Size(pts.width * scale, pts.height * scale);
}

// Asks the profile on each call, as platform() does, while the stored sizes and class stay as they
// were at construction.
bool QKDevice::isIPad() const { return DeviceProfile::current().tablet; }

std::string QKDevice::platform() const { return DeviceProfile::current().modelIdentifier; }

std::string QKDevice::platformString() const {
    static const std::pair<const char*, const char*> names[] = {
        {"iPhone1,1", "iPhone 1G"},    {"iPhone1,2", "iPhone 3G"},    {"iPhone2,1", "iPhone 3GS"},
        {"iPhone3,1", "iPhone 4"},     {"iPhone3,3", "iPhone 4 V"},   {"iPhone4,1", "iPhone 4S"},
        {"iPod1,1", "iPod Touch 1G"},  {"iPod2,1", "iPod Touch 2G"},  {"iPod3,1", "iPod Touch 3G"},
        {"iPod4,1", "iPod Touch 4G"},  {"iPad1,1", "iPad"},           {"iPad2,1", "iPad 2 (WiFi)"},
        {"iPad2,2", "iPad 2 (GSM)"},   {"iPad2,3", "iPad 2 (CDMA)"},  {"i386", "Simulator"},
        {"x86_64", "Simulator"}};
    std::string id = platform();
    for (auto& [k, v] : names)
        if (id == k) return v;
    // An identifier not in the table is returned unchanged.
    return id;
}

int QKDevice::calculatePerformanceClass(const std::string& id) {
    if (id.empty()) return 0;
    auto generation = [&](const std::string& family) {
        // Takes the digits between the family name and the comma: "iPhone3,1" gives 3, hence class
        // 2. The family must occur in the identifier, which each caller tests first. Without
        // digits atoi gives 0, the lowest class of that family.
        std::string rest = id.substr(id.find(family) + family.size());
        return std::atoi(rest.substr(0, rest.find(',')).c_str());
    };
    if (id.find("iPhone") != std::string::npos) {
        int g = generation("iPhone");
        return g <= 1 ? 0 : g == 2 ? 1 : g == 3 ? 2 : 3;
    }
    if (id.find("iPod") != std::string::npos) {
        int g = generation("iPod");
        return g <= 3 ? 0 : g == 4 ? 2 : 3;
    }
    if (id.find("iPad") != std::string::npos) {
        int g = generation("iPad");
        return g <= 1 ? 2 : 3;
    }
    // Any other family, "i386" and "x86_64" among them, gets the highest class.
    return 3;
}
