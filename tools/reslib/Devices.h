// The device variants every resource is made for: the file suffix, the art
// scale and the screen in pixels (landscape). Tablets draw at one pixel per
// surface unit with a content scale of 2, so their art is the scale-2 art.
#pragma once

#include <array>
#include <string>

struct DeviceVariant {
    const char* suffix;   // "", "@ret", "@4Inch", "@HD"
    int scale;            // 1 or 2
    int screenWidth;      // landscape, pixels
    int screenHeight;
};

inline constexpr std::array<DeviceVariant, 4> kDeviceVariants{{
    {"", 1, 480, 320},
    {"@ret", 2, 960, 640},
    {"@4Inch", 2, 1136, 640},
    {"@HD", 2, 1024, 768},
}};

// "Loading.png" + "@ret" -> "Loading@ret.png"; a name whose last component
// already carries the suffix, or an empty suffix, leaves it unchanged.
std::string nameWithSuffix(const std::string& name, const std::string& suffix);
