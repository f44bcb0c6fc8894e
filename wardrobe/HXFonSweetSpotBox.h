// The candy-striped box with its target on the wall.
#pragma once

#include "wardrobe/HXFon.h"

class HXFonSweetSpotBox : public HXFon {
public:
    static constexpr const char* kFrame = "SweetSpot.png";
    HXFonSweetSpotBox();
    std::string className() const override { return "HXFonSweetSpotBox"; }
};
