// The old cardboard box, patched and stained.
#pragma once

#include "wardrobe/HXFon.h"

class HXFonShabbyBox : public HXFon {
public:
    static constexpr const char* kFrame = "BG_ShabbyCardboard.png";
    HXFonShabbyBox();
    std::string className() const override { return "HXFonShabbyBox"; }
};
