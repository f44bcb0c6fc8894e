/*
 * Answers lookups by key from one property list dictionary, loaded on first use from the path the
 * installed provider finds, or set directly through loadFile or loadDictionary. Keys listed as
 * secret are refused as text, come out only as a Secret, and appear in the dump as "set" or
 * "missing".
 */
#include "platform/GameSettings.h"

#include <mutex>

#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "platform/StateDump.h"

namespace {
constexpr const char* kFileName = "GameSettings.plist";
// Both the refusal in stringForKey and the masking in dumpJson go by this list, so a new secret
// key must be added here.
constexpr const char* kSecretKeys[] = {GameSettings::kAnalyticsKey, GameSettings::kOfferWallSecretKey,
                                       GameSettings::kMicroblogConsumerKey, GameSettings::kMicroblogConsumerSecret};

// Function-local, so the engine may install the provider while the program is still
// being set up (static initialisation).
struct Provider {
    std::mutex mutex;
    GameSettings::PathProvider find;
};
Provider& provider() {
    static Provider p;
    return p;
}

std::string percentEncoded(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, because std::isalnum must not get a negative value and the shift must stay within
    // the 16 digits. A space (0x20) becomes %20; byte 0xC3 becomes %C3.
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}
}  // namespace

GameSettings& GameSettings::shared() {
    static GameSettings settings;
    return settings;
}

void GameSettings::setPathProvider(PathProvider provider) {
    // The leading :: is needed because the parameter hides the function of the same name.
    std::lock_guard<std::mutex> lock(::provider().mutex);
    ::provider().find = std::move(provider);
}

bool GameSettings::isSecretKey(std::string_view key) {
    for (const char* k : kSecretKeys)
        if (key == k) return true;
    return false;
}

void GameSettings::ensureLoaded() const {
    if (loaded_) return;
    // Set first, so a missing file is looked for once; a provider installed later has no effect on
    // lookups.
    loaded_ = true;
    std::string path;
    {
        std::lock_guard<std::mutex> lock(provider().mutex);
        if (provider().find) path = provider().find(kFileName);
    }
    if (path.empty()) {
        QKLogOnce("missing resource: " + std::string(kFileName) + " (settings read as empty)");
        return;
    }
    const_cast<GameSettings*>(this)->loadFile(path);
}

bool GameSettings::loadFile(const std::string& path) {
    // Keeps a later lookup from replacing this file with the provider's.
    loaded_ = true;
    Value root = plist::readFile(path);
    if (!root.dictionary()) {
        QKLog("game settings: %s is not a dictionary; settings read as empty", path.c_str());
        settings_ = Dictionary::create();
        return false;
    }
    settings_ = Ptr<Dictionary>(root.dictionary());
    return true;
}

void GameSettings::loadDictionary(const Dictionary* settings) {
    loaded_ = true;
    // The caller's dictionary is shared, not copied; null gives an empty one.
    settings_ = settings ? Ptr<Dictionary>(const_cast<Dictionary*>(settings)) : Dictionary::create();
}

std::string GameSettings::stringForKey(std::string_view key) const {
    if (isSecretKey(key)) {
        QKLog("game settings: %.*s is secret and is not read as text", static_cast<int>(key.size()), key.data());
        return "";
    }
    ensureLoaded();
    const Value& v = settings_->objectForKey(key);
    return v.isString() || v.isNumber() ? v.asString() : std::string();
}

Secret GameSettings::secretForKey(std::string_view key) const {
    ensureLoaded();
    const Value& v = settings_->objectForKey(key);
    return v.isString() ? Secret(v.str()) : Secret();
}

std::string GameSettings::formattedURL(std::string_view templateKey, const std::string& argument) const {
    std::string t = stringForKey(templateKey);
    if (t.empty()) return "";
    auto at = t.find("%@");
    if (at == std::string::npos) return t;
    // Only the first placeholder is filled, and + 2 skips its two characters: "a?u=%@&v=1" with "x
    // y" gives "a?u=x%20y&v=1".
    return t.substr(0, at) + percentEncoded(argument) + t.substr(at + 2);
}

nlohmann::json GameSettings::dumpJson() const {
    ensureLoaded();
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [key, value] : *settings_) {
        if (isSecretKey(key)) j[key] = value.isString() && !value.str().empty() ? "set" : "missing";
        else j[key] = jsonFromValue(value);
    }
    // Adds the secret keys the dictionary lacks, so the dump names each of them.
    for (const char* k : kSecretKeys)
        if (!j.contains(k)) j[k] = "missing";
    return j;
}
