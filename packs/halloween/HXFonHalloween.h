// The Halloween background: a full-screen picture with six layers of grass standing along
// its bottom edge, layer 5 in front. The grass sways five times as eagerly as the
// Independence Day decorations when the device lies still and never leans with its tilt.
// Bullet holes do not stay on it.
#pragma once

#include "packs/independence/HXFonIndDay.h"

class HXFonHalloween : public HXFonIndDay {
public:
    static constexpr const char* kFrame = "HXFonHalloween.png";
    HXFonHalloween();
    static const std::vector<sFonIndDayPart>& halloweenParts();
    // Where every grass layer stands: the middle of the window's width, 30 points up on a
    // tablet, on the bottom edge elsewhere.
    static Point grassPosition();

    Point partsAnchorPoint() const override { return Point(0.5f, 0); }
    float idleImpulse() const override { return 0.5f; }
    bool applyGravity() const override { return false; }
    std::string className() const override { return "HXFonHalloween"; }
};
