// Animation-file reader under libFuzzer: any property list must load as an animation
// (what it can, or the empty default, with log lines), never crash, leak, read past a
// data block or allocate without bound. What loads is played (poses and root motion at
// a few phases) and must write out and read back as the same file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/QKAnimationData.h"
#include "engine/QKAnimationFile.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const LogSink quiet = setLogSink([](const std::string&) {});
    ScopedAutoreleasePool pool;
    Value v = plist::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz animation");
    auto file = QKAnimationFile::fileWithPlistRepresentation(v.dictionary());

    auto animation = make<QKAnimationData>();
    animation->initWithAEAnimationData(file.get());
    for (const auto& [name, transform] : animation->nodesAnimatedTransforms())
        for (float t : {-0.5f, 0.0f, 0.37f, 1.0f, 2.0f}) animation->transformForSpriteKey(name, t);
    if (QKAnimatedTransform* linear = animation->linearTransform()) linear->linearTransformAtTime(0.5f);

    Ptr<Dictionary> once = file->plistRepresentation();
    Ptr<Dictionary> twice = QKAnimationFile::fileWithPlistRepresentation(once.get())->plistRepresentation();
    if (!(Value(once) == Value(twice))) __builtin_trap();
    return 0;
}
