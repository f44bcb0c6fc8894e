/*
 * Looks animations up by name, reads each one on its first request and holds a reference to it
 * until it is purged or cleared.
 */
#include "engine/QKAnimationFileCache.h"

#include <vector>

#include "engine/QKFileUtils.h"
#include "platform/Log.h"

QKAnimationFileCache* QKAnimationFileCache::sharedCache() {
    static Ptr<QKAnimationFileCache> shared = make<QKAnimationFileCache>();
    return shared.get();
}

QKAnimationFile* QKAnimationFileCache::fileWithName(const std::string& name) {
    if (auto it = files_.find(name); it != files_.end()) return it->second.get();
    const Dictionary* plist = QKFileCache::dictionaryWithFileShared(name + ".qkanim");
    if (!plist) QKLogOnce("animation \"" + name + "\" has no readable file; it plays as the empty animation");
    auto file = QKAnimationFile::fileWithPlistRepresentation(plist);
    files_[name] = file;
    // The pointer is borrowed from the map. A caller that keeps it without a reference loses it in
    // a purge.
    return file.get();
}

void QKAnimationFileCache::purgeUnusedFiles() {
    std::vector<std::string> unused;
    // A count of 1 is the map's own reference; binding by reference adds none. Names are gathered
    // first because erasing here would invalidate the loop's iterator.
    for (const auto& [name, file] : files_)
        if (file->retainCount() == 1) unused.push_back(name);
    for (const auto& name : unused) files_.erase(name);
}
