// Shape-file reader under libFuzzer: a property list read as a shape file, and every shape
// it gave put on a body. Bad shapes are dropped (with a log line), never crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <box2d/box2d.h>

#include "core/TzoShapeCache.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const LogSink quiet = setLogSink([](const std::string&) {});
    Value v = plist::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz shape file");
    Dictionary* d = v.dictionary();
    if (!d) return 0;
    auto cache = make<TzoShapeCache>();
    if (!cache->addShapesWithDictionary(d, "fuzz shape file")) return 0;
    b2World world(b2Vec2(0, -10));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    b2Body* body = world.CreateBody(&def);
    if (const Dictionary* bodies = d->dictionaryForKey("bodies"))
        for (const auto& [name, value] : *bodies) cache->addFixturesToBodyForShapeName(body, name);
    world.Step(1.0f / 60, 2, 2);
    return 0;
}
