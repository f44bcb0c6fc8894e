// The blue room with the flowered wallpaper.
#pragma once

#include "wardrobe/HXFon.h"

class HXFonWallpaper : public HXFon {
public:
    static constexpr const char* kFrame = "Wallpaper.png";
    HXFonWallpaper();
    std::string className() const override { return "HXFonWallpaper"; }
};
