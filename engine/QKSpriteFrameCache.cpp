/*
 * Fills a map of named frames from sprite-sheet dictionaries and hands the frames out by name. The
 * add methods for files, dictionaries and lists all end in addSpriteFramesWithDictionaryCallBack,
 * which reads each entry by the sheet's format and lets a builder make the frame, so the callers
 * differ only in how a frame gets its texture. One frame may sit in frames_ under several names,
 * and a later entry replaces an earlier one of the same name. The shared instance is made on first
 * use and dropped by a hook registered with the director.
 */
#include "engine/QKSpriteFrameCache.h"

#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "engine/QKDirector.h"
#include "engine/QKFileUtils.h"
#include "engine/QKTextureCache.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

namespace {
Ptr<QKSpriteFrameCache> gSharedFrameCache;

// The initializer is run for its side effect, registering the purge hook without a call from
// elsewhere; the value is only a place to hang it on.
const bool gFrameCacheHooksRegistered = [] {
    QKDirector::addEndPurgeHook([] { QKSpriteFrameCache::purgeSharedSpriteFrameCache(); });
    return true;
}();

// The picture drawn for a frame whose place on its sheet cannot be read: a torn picture in its
// frame, so that the item still shows where it is.
constexpr const char* kStandInPicture = "MissingPicture.png";

// The reader of one frame dictionary: notes for the log the keys that are missing and those that
// hold no braced rectangle, point or size (or no number), and whether the frame's place on the sheet
// (its rectangle) is known.
class FrameReader {
public:
    // What a key says of the frame: where it lies on the sheet, or how it is drawn from there.
    enum Role { Place, Drawing };
    // Keeps the bare pointer, so the dictionary must not be null and must outlive the reader.
    explicit FrameReader(const Dictionary* d) : d_(d) {}
    // A missing key is noted but does not stop the reading: the null value is still returned, and
    // callers test for it before noting a second fault.
    const Value& need(const char* key, Role role = Drawing) {
        const Value& v = d_->objectForKey(key);
        if (v.isNull()) fault(missing_, key, role);
        return v;
    }
    // An absent key lands only in missing_ and one of another type only in unreadable_, so the log
    // names a bad key once.
    float number(const char* key, Role role = Drawing) {
        const Value& v = need(key, role);
        if (!v.isNull() && !v.isNumber()) fault(unreadable_, key, role);
        return v.asFloat();
    }
    Rect rect(const char* key, Role role = Drawing) { return braced<Rect>(key, role, readRect); }
    Point point(const char* key) { return braced<Point>(key, Drawing, readPoint); }
    Size size(const char* key, Role role = Drawing) { return braced<Size>(key, role, readSize); }
    bool flag(const char* key) { return need(key).asBool(); }
    const std::string& missing() const { return missing_; }
    const std::string& unreadable() const { return unreadable_; }
    bool placed() const { return placed_; }

private:
    // Starts from a zero value, which is what an absent key or one that is not a string yields.
    template <class T>
    T braced(const char* key, Role role, bool (*read)(std::string_view, T&)) {
        T out{};
        const Value& v = need(key, role);
        if (!v.isNull() && !(v.isString() && read(v.str(), out))) fault(unreadable_, key, role);
        return out;
    }
    // Builds a list such as "x, width". Only a Place fault clears placed_; a bad offset or source
    // size is logged and the frame is still built.
    void fault(std::string& list, const char* key, Role role) {
        list += list.empty() ? key : std::string(", ") + key;
        if (role == Place) placed_ = false;
    }

    const Dictionary* d_;
    std::string missing_, unreadable_;
    bool placed_ = true;
};
}  // namespace

QKSpriteFrameCache* QKSpriteFrameCache::sharedSpriteFrameCache() {
    // A call after a purge makes a new, empty cache, so ask again here rather than store the
    // pointer.
    if (!gSharedFrameCache) gSharedFrameCache = make<QKSpriteFrameCache>();
    return gSharedFrameCache.get();
}

void QKSpriteFrameCache::purgeSharedSpriteFrameCache() { gSharedFrameCache = nullptr; }

void QKSpriteFrameCache::addSpriteFramesWithDictionaryCallBack(const Dictionary* dict, const FrameBuilder& build,
                                                               const std::string& nameForLog) {
    if (!dict || !build) return;
    const Dictionary* metadata = dict->dictionaryForKey("metadata");
    const Dictionary* frames = dict->dictionaryForKey("frames");
    // A sheet without metadata, or without a format key in it, is read as format 0.
    const int format = metadata ? metadata->intValueForKeyDefaultValue("format", 0) : 0;
    if (!frames) {
        QKLog("%s has no \"frames\" dictionary", nameForLog.c_str());
        return;
    }
    if (format < 0 || format > 3) {
        QKLog("%s: unsupported sprite sheet format %d", nameForLog.c_str(), format);
        return;
    }
    for (const auto& [key, value] : *frames) {
        const Dictionary* fd = value.dictionary();
        if (!fd) {
            QKLog("%s: frame \"%s\" is not a dictionary", nameForLog.c_str(), key.c_str());
            continue;
        }
        // One reader per frame, so that the faults of one entry do not count against the next.
        FrameReader r(fd);
        Rect rect;
        bool rotated = false;
        Point offset;
        Size size;
        const Array* aliases = nullptr;
        switch (format) {
            case 0:
                rect.origin.x = r.number("x", FrameReader::Place);
                rect.origin.y = r.number("y", FrameReader::Place);
                rect.size.width = r.number("width", FrameReader::Place);
                rect.size.height = r.number("height", FrameReader::Place);
                offset.x = r.number("offsetX");
                offset.y = r.number("offsetY");
                // The original size is cut to whole numbers and loses its sign: -64.7 becomes 64.
                size.width = std::fabs(std::trunc(r.number("originalWidth")));
                size.height = std::fabs(std::trunc(r.number("originalHeight")));
                break;
            case 1:
            case 2:
                rect = r.rect("frame", FrameReader::Place);
                offset = r.point("offset");
                size = r.size("sourceSize");
                // Rotation is asked for in format 2 only; need() would otherwise log a missing key
                // for format 1 sheets without it.
                if (format == 2) rotated = r.flag("rotated");
                break;
            default:
                // Only the origin is taken from textureRect. The size comes from spriteSize, so a
                // fault in either key leaves the frame without a place.
                rect.origin = r.rect("textureRect", FrameReader::Place).origin;
                rect.size = r.size("spriteSize", FrameReader::Place);
                rotated = r.flag("textureRotated");
                offset = r.point("spriteOffset");
                size = r.size("spriteSourceSize");
                // Read past the reader on purpose: aliases are optional, and their absence must
                // not be logged as a fault.
                aliases = fd->arrayForKey("aliases");
                break;
        }
        std::string faults = r.missing().empty() ? "" : "lacks " + r.missing();
        if (!r.unreadable().empty())
            faults += (faults.empty() ? "" : " and ") + std::string("holds no braced rectangle, point, size or number in ") +
                      r.unreadable();
        Ptr<QKSpriteFrame> frame;
        if (!r.placed()) {
            // The item is still drawn, from the stand-in, where it would be.
            QKLog("%s: frame \"%s\" %s: drawn with the stand-in picture %s", nameForLog.c_str(), key.c_str(),
                  faults.c_str(), kStandInPicture);
            frame = spriteFrameByName(kStandInPicture);
        } else if (!faults.empty()) {
            QKLog("%s: frame \"%s\" %s", nameForLog.c_str(), key.c_str(), faults.c_str());
        }
        if (!frame) frame = build(rect, rotated, offset, size);
        // A builder may decline a frame by returning null; no name is stored for it then.
        if (!frame) continue;
        // A key "ui/button.png" is stored as "button.png", so equal file names from different
        // folders share one entry and the last one read wins.
        addSpriteFrameName(frame.get(), lastPathComponent(key));
        if (aliases) {
            // Aliases are stored as written, with no path cut off.
            for (const Value& alias : *aliases)
                if (alias.isString() && !alias.str().empty()) addSpriteFrameName(frame.get(), alias.str());
        }
    }
}

void QKSpriteFrameCache::addSpriteFramesWithDictionaryTexture(const Dictionary* dict, QKTexture2D* texture) {
    // The bare texture pointer is enough here, because the builder is called only before this call
    // returns.
    addSpriteFramesWithDictionaryCallBack(dict, [texture](const Rect& r, bool rot, Point off, Size size) {
        return QKSpriteFrame::frameWithTextureRectRotatedOffsetOriginalSize(texture, r, rot, off, size);
    });
}

namespace {
// The sheet's dictionary, and in `file` the name of the file read (the device's own, for the log).
Value readSheet(const std::string& plist, std::string& file) {
    const std::string path = QKFileUtils::sharedFileUtils()->fullPathFromRelativePath(plist);
    if (path.empty()) {
        qkLogMissingResource(plist);
        return {};
    }
    file = lastPathComponent(path);
    Value v = plist::readFile(path);  // logs a broken file
    // The value is returned even when it is not a dictionary; callers test dictionary() and stop
    // there.
    if (!v.isNull() && !v.dictionary()) QKLog("sprite sheet %s is not a dictionary", plist.c_str());
    return v;
}
}  // namespace

void QKSpriteFrameCache::addSpriteFramesWithFileTexture(const std::string& plist, QKTexture2D* texture) {
    std::string file;
    // Must stay in scope until the frames are added, since the dictionary pointer passed below
    // comes from it.
    Value v = readSheet(plist, file);
    if (!v.dictionary()) return;
    addSpriteFramesWithDictionaryCallBack(
        v.dictionary(),
        [texture](const Rect& r, bool rot, Point off, Size size) {
            return QKSpriteFrame::frameWithTextureRectRotatedOffsetOriginalSize(texture, r, rot, off, size);
        },
        file);
}

void QKSpriteFrameCache::addSpriteFramesWithFileTextureName(const std::string& plist, const std::string& key) {
    std::string file;
    Value v = readSheet(plist, file);
    if (!v.dictionary()) return;
    addSpriteFramesWithDictionaryCallBack(
        v.dictionary(),
        [key](const Rect& r, bool rot, Point off, Size size) {
            return QKSpriteFrame::frameWithTextureNameRectRotatedOffsetOriginalSize(key, r, rot, off, size);
        },
        file);
}

int QKSpriteFrameCache::addSpriteFramesFromList(const std::string& listFile) {
    Ptr<Array> names = QKFileCache::arrayWithFileShared(listFile);
    if (!names) {
        QKLog("no list of sprite sheets in %s", listFile.c_str());
        return 0;
    }
    int sheets = 0;
    // A bad entry is logged and skipped, so the rest of the list is still read.
    for (const Value& name : *names) {
        if (!name.isString() || name.str().empty()) {
            QKLog("%s: entry is not a sheet name", listFile.c_str());
            continue;
        }
        addSpriteFramesWithFileTextureName(name.str() + ".plist", name.str() + ".png");
        ++sheets;
    }
    return sheets;
}

void QKSpriteFrameCache::addSpriteFrameName(QKSpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    frames_[name] = frame;
}

std::string QKSpriteFrameCache::nameOfFrame(const QKSpriteFrame* frame) const {
    if (!frame) return "";
    std::string best;
    // An equal frame matches as well as the same object, so a frame built outside the cache can be
    // named too. For one stored as "b" and "a" the answer is "a".
    for (const auto& [name, f] : frames_)
        if (f.get() == frame || f->isEqual(frame))
            if (best.empty() || name < best) best = name;  // one answer whatever the map's order
    return best;
}

QKSpriteFrame* QKSpriteFrameCache::cachedSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

QKSpriteFrame* QKSpriteFrameCache::spriteFrameByName(const std::string& name) {
    if (QKSpriteFrame* f = cachedSpriteFrameByName(name)) return f;
    if (name.empty()) {
        QKLog("spriteFrameByName: no frame name");
        return nullptr;
    }
    // The image's own loader has said whether it is missing or unreadable.
    QKTexture2D* texture = QKTextureCache::sharedTextureCache()->addImage(name);
    if (!texture) return nullptr;
    // The frame covers the whole image: a 64 by 32 picture gives the rectangle (0, 0, 64, 32), no
    // offset and an original size of 64 by 32.
    const Size size = texture->contentSize();
    auto frame = QKSpriteFrame::frameWithTextureNameRectRotatedOffsetOriginalSize(name, Rect(Point(), size), false,
                                                                                  Point(), size);
    // Stored under the full name asked for, path included, so that the next call finds it in the
    // map. The caller gets a bare pointer, and the map entry is what keeps the frame alive.
    frames_[name] = frame;
    return frame.get();
}

void QKSpriteFrameCache::removeUnusedSpriteFrames() {
    // A frame stored under aliases is held once per name by the cache itself.
    std::unordered_map<const QKSpriteFrame*, int> entries;
    for (const auto& [n, f] : frames_) ++entries[f.get()];
    // Takes out of the tally each frame that has a holder besides the cache. With three names and
    // a retain count of 3 a frame is unused; a count of 4 means someone else holds it. This must
    // be settled before frames_ is touched, because erasing lowers the counts.
    std::erase_if(entries, [](const auto& e) { return e.first->retainCount() != e.second; });
    // Only addresses are compared here: the frame behind a key of entries may be gone once its
    // last name is erased.
    std::erase_if(frames_, [&](const auto& item) { return entries.count(item.second.get()) != 0; });
}

// Drops this one name; a frame with aliases can still be found under the others.
void QKSpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    if (!name.empty()) frames_.erase(name);
}

std::string QKSpriteFrameCache::description() const {
    char buf[128];
    std::snprintf(buf, sizeof buf, "<%s = %08lX | num of sprite frames =  %li>", className().c_str(),
                  static_cast<unsigned long>(reinterpret_cast<uintptr_t>(this)), static_cast<long>(frames_.size()));
    return buf;
}
