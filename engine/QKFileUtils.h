// Resources by device: a name without any device marking ("Loading.png") resolves
// to the variant made for the running device by trying the device's suffix and
// then each earlier suffix of the list; parsed property lists are kept by name.
#pragma once

#include <string>
#include <vector>

#include "platform/Value.h"

// "Loading.png" + "@ret" → "Loading@ret.png"; an empty suffix leaves the name as it is.
std::string stringByAppendingPathSuffix(const std::string& name, const std::string& suffix);
// "Sprites/Walker/Head.png" → "Head.png"; a name without a folder stays as it is.
std::string lastPathComponent(const std::string& path);

// The application's resource folder (the bundle): one flat folder of files.
class QKBundle {
public:
    static const std::string& resourceDirectory();
    static void setResourceDirectory(const std::string& dir);
    // Full path of the resource with that base name and extension, or "" when absent.
    static std::string pathForResource(const std::string& name);
};

class QKFileUtils : public Object {
public:
    static QKFileUtils* sharedFileUtils();

    void setSuffixArray(const std::vector<std::string>& suffixes);
    const std::vector<std::string>& suffixArray() const { return suffixes_; }
    void setCurrentSuffix(const std::string& suffix);
    const std::string& currentSuffix() const { return current_; }

    // The path of one variant, or "" when there is no such file.
    std::string fullPathForFileWithSuffix(const std::string& name, const std::string& suffix) const;
    // The best variant for the running device, or "" when none exists.
    std::string fullPathFromRelativePath(const std::string& name) const;
    static std::string fullPathFromRelativePathShared(const std::string& name) {
        return sharedFileUtils()->fullPathFromRelativePath(name);
    }
    // Strips every suffix of the list from a name ("Loading@ret.png" → "Loading.png").
    std::string nameWithoutSuffixes(const std::string& name) const;

private:
    QKFileUtils();
    std::vector<std::string> suffixes_{""};
    std::string current_;
};

// Parsed property lists by file name, read once and shared read-only. The lists are
// handed out held: a purge or a clear of the cache never frees one a caller keeps.
class QKFileCache : public Object {
public:
    static QKFileCache* sharedFileCache();

    Ptr<Dictionary> dictionaryWithFile(const std::string& name);  // null when missing or not a dictionary
    Ptr<Array> arrayWithFile(const std::string& name);            // null when missing or not an array
    static Ptr<Dictionary> dictionaryWithFileShared(const std::string& name) {
        return sharedFileCache()->dictionaryWithFile(name);
    }
    static Ptr<Array> arrayWithFileShared(const std::string& name) { return sharedFileCache()->arrayWithFile(name); }

    // Drops every entry that nothing but the cache holds (memory warnings).
    void purgeUnusedObjects();
    void removeAllObjects() { files_.clear(); }
    size_t count() const { return files_.size(); }

private:
    Object* load(const std::string& name, Value::Type want);
    Dictionary::Map files_;
};

// The running device: performance class, retina and 4-inch screens, tablet.
class QKDevice : public Object {
public:
    static QKDevice* currentDevice();
    static void resetCurrentDevice();  // re-reads the device profile (tests, --device)

    int performanceClass() const { return performanceClass_; }
    bool hasRetinaDisplay() const { return retina_; }
    Size screenSize() const { return screenSize_; }
    Size screenSizeInPixels() const { return screenSizeInPixels_; }
    bool isIPad() const;
    bool is4Inch() const { return screenSizeInPixels_.width == 1136 || screenSizeInPixels_.height == 1136; }
    std::string platform() const;
    std::string platformString() const;

    // The class of a model identifier ("iPhone4,1" → 3); "" gives 0.
    static int calculatePerformanceClass(const std::string& identifier);

private:
    QKDevice();
    int performanceClass_ = 0;
    bool retina_ = false;
    Size screenSize_, screenSizeInPixels_;
};
