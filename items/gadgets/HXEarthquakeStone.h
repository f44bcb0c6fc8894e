// A stone of the earthquake: its circles take one of six radii (1.2 to 1.7 m, the mass
// left as the definition made it), its picture the matching scale and one of six pale
// tints, and a dynamic stone is thrown down and set spinning.
#pragma once

#include <array>

#include "items/framework/HXSimpleObject.h"

class HXEarthquakeStone : public HXSimpleObject {
public:
    static const std::array<qkColor3B, 6>& colorArray();
    bool initWithDictionaryPosition(const Dictionary* dict, const b2Vec2& position) override;
    std::string className() const override { return "HXEarthquakeStone"; }
    // For the random number d: the circles' radius and the picture's scale.
    static float radiusFor(unsigned d) { return 1.2f + static_cast<float>(d % 6) * 0.1f; }
    static float scaleFor(unsigned d) { return 0.66f + static_cast<float>(d % 6) * 0.066f; }
};
