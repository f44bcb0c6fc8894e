// The shared cache of loaded skeletal animations, by the name the caller gives
// (without the ".qkanim" extension). A name without a readable file is cached as the
// empty animation (logged once). purgeUnusedFiles, called on memory warnings, drops
// the files that only the cache holds; nodes playing them keep the parts they hold.
#pragma once

#include <map>
#include <string>

#include "engine/QKAnimationFile.h"

class QKAnimationFileCache : public Object {
public:
    static QKAnimationFileCache* sharedCache();

    QKAnimationFile* fileWithName(const std::string& name);
    static QKAnimationFile* fileWithNameShared(const std::string& name) { return sharedCache()->fileWithName(name); }
    void purgeUnusedFiles();
    size_t count() const { return files_.size(); }
    void removeAllFiles() { files_.clear(); }

private:
    std::map<std::string, Ptr<QKAnimationFile>, std::less<>> files_;
};
