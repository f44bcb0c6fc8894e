// The night of fireworks over the town for the Fourth of July.
#pragma once

#include "wardrobe/HXFon.h"

class HXFonIndDay2 : public HXFon {
public:
    static constexpr const char* kFrame = "BG_IndependenceDay2.png";
    HXFonIndDay2();
    std::string className() const override { return "HXFonIndDay2"; }
};
