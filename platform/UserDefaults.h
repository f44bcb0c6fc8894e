// The user-defaults store: registered defaults under the stored values, typed
// reads, and an XML property list written out under the data folder
// ($XDG_DATA_HOME/grumbo/, or the folder given with --data-dir).
#pragma once

#include <mutex>
#include <set>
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

    // A save past this size is no save of this game: it is set aside as a damaged one is.
    static constexpr size_t kMaxFileBytes = size_t{16} << 20;

    // Loads the file, after removing the temporaries of saves that were cut off. A save that does
    // not read whole (cut off, not well-formed, holding values that do not parse, no dictionary, or
    // past kMaxFileBytes) is moved aside ("<file>.corrupt-<n>"), and the store starts from the last
    // good save ("<file>.bak") when that reads whole; only when neither does is what could be read
    // kept (of the save first, then of the backup, which is then moved aside too so that no later
    // save replaces it). One log line says what was found and what the run starts from.
    // A file that exists but cannot be read, or a damaged one that cannot be moved aside, is
    // left alone: the store starts from the registered defaults and never writes the file.
    void load();
    // Writes the stored values out (atomically) when they differ from the file, first keeping
    // the file it replaces, when that was a good save, as "<file>.bak" (a second name of the
    // same file, not a copy), and, when a typed read reset a value of the wrong type, the file it
    // was read from as "<file>.reset-<n>" too (the backup as "<file>.bak.reset-<n>" when the run
    // started from it). Answers false on failure, or when the file is not to be written (see
    // load); a failure is logged once, not again at the save points that fail the same way after it.
    bool synchronize();
    // Whether the last synchronize failed (a run that ends so has lost what it did).
    bool lastSynchronizeFailed() const;
    std::string backupPath() const { return path_ + ".bak"; }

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

    // The typed readers take a stored value of the wrong type (a string with no number in front
    // where a number is read, a number where an array is) for damage: the key is reset to its registered default, once
    // logged, and the file as it was read is kept aside before the next write.
    // Readers with defaults: the default when nothing is stored or registered.
    Value objectForKeyDefaultValue(std::string_view key, const Value& def) const;
    int intForKeyDefaultValue(std::string_view key, int def) const;
    unsigned long unsignedIntegerForKeyDefaultValue(std::string_view key, unsigned long def) const;
    float floatForKeyDefaultValue(std::string_view key, float def) const;
    bool boolForKeyDefaultValue(std::string_view key, bool def) const;
    // Adds to the number stored under the key, staying at the ends of its range; a stored value that
    // is no number is reset first, as the typed readers do.
    void increaseIntForKeyByValue(const std::string& key, int by);
    void increaseIntForKey(const std::string& key) { increaseIntForKeyByValue(key, 1); }

    // Resets a stored value that its reader found wrong (the reason ends "\"key\" <why>: reset to its
    // default", logged once a key), as a typed read resets one of the wrong type: the file as it was
    // read is kept aside before the next write. Nothing when nothing is stored under the key.
    void resetValueForKey(std::string_view key, const std::string& why) const;

    // Stored values over registered ones, as one dictionary (the state dump).
    Ptr<Dictionary> dictionaryRepresentation() const;

private:
    // The dictionary that answers for the key: the stored one when it holds the key.
    const Dictionary& holderOf(std::string_view key) const;
    enum class Kind { Number, Bool, String, Array, Dictionary };
    // The holder of the key for a typed read: a stored value of another kind is reset first.
    const Dictionary& typedHolderOf(std::string_view key, Kind kind) const;
    // The file's state after it was read or written: later writes are skipped while the
    // stored values equal it.
    void noteFileMatchesStore();
    // The values came from `file` (the save, or the backup the run starts from): a value of it
    // that a typed read resets keeps that file aside before the next write.
    void noteValuesReadFrom(const std::string& file);
    // Load's way on from a save that does not read whole (see load); `salvaged` is what could be
    // read of it.
    void recoverFromDamagedSave(const std::string& problem, const Ptr<Dictionary>& salvaged);
    // One write of the file; the reason it failed, or empty.
    std::string writeOut();

    mutable std::recursive_mutex mutex_;  // background threads may set values too
    std::string path_;
    bool writable_ = true;     // false: the file on disk is not ours to replace (see load)
    bool replaceBackup_ = true;  // false: a damaged backup that could not be moved aside stays as it is
    bool fileIsGood_ = false;  // the file on disk is a whole save (read cleanly, or written here)
    bool lastSyncFailed_ = false;
    std::string lastFailure_;  // why the last synchronize failed, logged once
    mutable bool keepReadFileAside_ = false;  // a typed read reset a value readFrom_ holds
    mutable std::set<std::string, std::less<>> resetKeys_;  // logged once each
    std::string readFrom_;  // the file the stored values were last read from or written to, if any
    Value onDisk_;  // a copy of what readFrom_ holds
    Ptr<Dictionary> stored_ = Dictionary::create();
    Ptr<Dictionary> registered_ = Dictionary::create();
};
