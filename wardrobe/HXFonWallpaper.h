// A background to buy on the notepad's decor page: the blue room with the flowered
// wallpaper ("Wallpaper.png", centred on the screen).
#pragma once

#include "engine/QKNode.h"

class HXFonWallpaper : public QKNode {
public:
    HXFonWallpaper();
    std::string className() const override { return "HXFonWallpaper"; }
};
