// The user-defaults store: registered defaults under the stored values, typed
// reads, and an XML property list written out under the data folder
// ($XDG_DATA_HOME/grumbo/, or the folder given with --data-dir).
#pragma once

#include <mutex>
#include <string>
#include <string_view>

#include "platform/Value.h"

class UserDefaults : public Object {
public:
    // The store of the process; its file is "<data dir>/UserDefaults.plist".
    static UserDefaults* standardUserDefaults();
    // Points the store at another folder and reloads it (start-up, tests).
    static void setDataDirectory(const std::string& dir);
    static std::string dataDirectory();
    static void resetStandardUserDefaults();  // forgets the in-memory store (tests)

    explicit UserDefaults(std::string filePath);
    const std::string& filePath() const { return path_; }

    // Loads the file; a corrupt file is moved aside ("<file>.corrupt-<n>"), logged,
    // and the store starts from the registered defaults.
    void load();
    // Writes the stored values out (atomically). Answers false on failure.
    bool synchronize();

    void registerDefaults(const Dictionary& defaults);
    Value objectForKey(std::string_view key) const;  // stored, else registered, else Null
    void setObjectForKey(Value v, const std::string& key);
    void removeObjectForKey(std::string_view key);

    int64_t integerForKey(std::string_view key) const;
    bool boolForKey(std::string_view key) const;
    double doubleForKey(std::string_view key) const;
    float floatForKey(std::string_view key) const { return static_cast<float>(doubleForKey(key)); }
    std::string stringForKey(std::string_view key) const;
    // Held for the caller: a later write, removal or reload leaves the handed-out value as it was.
    Ptr<Array> arrayForKey(std::string_view key) const;
    Ptr<Dictionary> dictionaryForKey(std::string_view key) const;
    void setIntegerForKey(int64_t v, const std::string& key) { setObjectForKey(Value(static_cast<long long>(v)), key); }
    void setBoolForKey(bool v, const std::string& key) { setObjectForKey(Value(v), key); }
    void setDoubleForKey(double v, const std::string& key) { setObjectForKey(Value(v), key); }
    void setFloatForKey(float v, const std::string& key) { setObjectForKey(Value(v), key); }

    // Readers with defaults: the default when nothing is stored or registered.
    Value objectForKeyDefaultValue(std::string_view key, const Value& def) const;
    int intForKeyDefaultValue(std::string_view key, int def) const;
    unsigned long unsignedIntegerForKeyDefaultValue(std::string_view key, unsigned long def) const;
    float floatForKeyDefaultValue(std::string_view key, float def) const;
    bool boolForKeyDefaultValue(std::string_view key, bool def) const;
    void increaseIntForKeyByValue(const std::string& key, int by);
    void increaseIntForKey(const std::string& key) { increaseIntForKeyByValue(key, 1); }

    // Stored values over registered ones, as one dictionary (the state dump).
    Ptr<Dictionary> dictionaryRepresentation() const;

private:
    // The dictionary that answers for the key: the stored one when it holds the key.
    const Dictionary& holderOf(std::string_view key) const;

    mutable std::recursive_mutex mutex_;  // background threads may set values too
    std::string path_;
    Ptr<Dictionary> stored_ = Dictionary::create();
    Ptr<Dictionary> registered_ = Dictionary::create();
};
