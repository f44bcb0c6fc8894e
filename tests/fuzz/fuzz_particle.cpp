// Particle-file loader under libFuzzer: a property list read as a particle file, embedded
// picture included, then run for a few steps. Bad files give a null system or a quiet one,
// never a crash, a leak or undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/QKParticleSystem.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const LogSink quiet = setLogSink([](const std::string&) {});
    Value v = plist::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz particle file");
    Dictionary* d = v.dictionary();
    if (!d) return 0;
    // The particle count is the file's to choose; keep each run small.
    for (const char* key : {"maxParticles", "maxParticles4S"})
        if (d->intValueForKeyDefaultValue(key, 0) > 2000) return 0;
    Ptr<QKParticleSystem> s = QKParticleSystem::particleWithDictionary(d);
    if (!s) return 0;
    for (int i = 0; i < 4; ++i) s->update(0.25f);
    return 0;
}
