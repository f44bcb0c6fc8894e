// Sprite-sheet reader under libFuzzer: a property list read as a sheet of any of its
// formats. Bad sheets add fewer frames (with a log line), never crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/QKSpriteFrame.h"
#include "engine/QKSpriteFrameCache.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const LogSink quiet = setLogSink([](const std::string&) {});
    Value v = plist::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz sheet");
    Dictionary* d = v.dictionary();
    if (!d) return 0;
    QKSpriteFrameCache* cache = QKSpriteFrameCache::sharedSpriteFrameCache();
    cache->addSpriteFramesWithDictionaryCallBack(
        d,
        [](const Rect& rect, bool rotated, Point offset, Size original) {
            return QKSpriteFrame::frameWithTextureNameRectRotatedOffsetOriginalSize("fuzz.png", rect, rotated, offset,
                                                                                   original);
        },
        "fuzz sheet");
    cache->removeSpriteFrames();
    return 0;
}
