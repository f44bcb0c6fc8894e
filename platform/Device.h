// Device profiles in place of the phone's model identifier: the surface size in
// points, the content scale, the resource suffix and the performance class.
#pragma once

#include <string>
#include <vector>

#include "platform/Geometry.h"

struct DeviceProfile {
    std::string name;        // "phone", "phone-retina", "phone-4inch", "tablet"
    Size surfaceSize;        // surface units (window size the game sees)
    Size pixelSize;          // the drawable in pixels
    float contentScale;      // 1 or 2
    std::string suffix;      // "", "@ret", "@4Inch", "@HD"
    bool retina;             // drawn at twice the point density
    bool tablet;
    bool fourInch;
    int performanceClass;    // 0..3
    std::string modelIdentifier;  // what the phone would answer for "hw.machine"

    static const std::vector<DeviceProfile>& all();
    static const DeviceProfile* named(const std::string& name);  // null when unknown
    static const DeviceProfile& defaultProfile();                 // "phone-4inch"
    // The profile of this run (set at start-up with --device).
    static const DeviceProfile& current();
    static void setCurrent(const DeviceProfile& p);
};
