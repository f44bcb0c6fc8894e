/*
 * Holds the fixed table of device profiles and the one chosen for this run. The choice starts as a
 * copy of the default entry, setCurrent overwrites it in place, and current hands out a reference
 * to it.
 */
#include "platform/Device.h"

#include <mutex>

namespace {
DeviceProfile profile(const char* name, float w, float h, float scale, const char* suffix, bool retina, bool tablet,
                      bool fourInch, int perf, const char* model) {
    // One size serves as both the surface and the pixel size, so a surface unit is a pixel here,
    // whatever the content scale.
    return DeviceProfile{name, Size(w, h), Size(w, h), scale, suffix, retina, tablet, fourInch, perf, model};
}

struct Current {
    std::mutex m;
    DeviceProfile profile = DeviceProfile::defaultProfile();
};
Current& current() {
    static Current c;
    return c;
}
}  // namespace

const std::vector<DeviceProfile>& DeviceProfile::all() {
    static const std::vector<DeviceProfile> profiles = {
        profile("phone", 480, 320, 1, "", false, false, false, 2, "iPhone3,1"),
        profile("phone-retina", 960, 640, 2, "@ret", true, false, false, 3, "iPhone4,1"),
        profile("phone-4inch", 1136, 640, 2, "@4Inch", true, false, true, 3, "iPhone5,1"),
        profile("tablet", 1024, 768, 2, "@HD", false, true, false, 3, "iPad2,1"),
    };
    return profiles;
}

const DeviceProfile* DeviceProfile::named(const std::string& name) {
    for (const DeviceProfile& p : all())
        if (p.name == name) return &p;
    return nullptr;
}

// The dereference relies on the table holding an entry of this name, so renaming that entry means
// changing this line too.
const DeviceProfile& DeviceProfile::defaultProfile() { return *named("phone-4inch"); }

const DeviceProfile& DeviceProfile::current() {
    // Set once at start-up before anything reads it; the reference stays valid.
    Current& c = ::current();
    std::lock_guard<std::mutex> lock(c.m);
    return c.profile;
}

void DeviceProfile::setCurrent(const DeviceProfile& p) {
    Current& c = ::current();
    std::lock_guard<std::mutex> lock(c.m);
    c.profile = p;
}
