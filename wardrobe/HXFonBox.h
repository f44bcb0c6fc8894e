// The default background: the cardboard box the character stands in (dark help text).
#pragma once

#include "wardrobe/HXFon.h"

class HXFonBox : public HXFon {
public:
    static constexpr const char* kFrame = "Box.png";
    HXFonBox();
    std::string className() const override { return "HXFonBox"; }
};
