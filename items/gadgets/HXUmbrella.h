// The rain's umbrella under a finger: an invisible 6 m × 7 m box that collides with no body
// (category bits 0) but stops the drops, which find fixtures by point.
#pragma once

#include "core/HXGameObject.h"

class HXUmbrella : public HXGameObject {
public:
    static constexpr int kKind = 14;
    static constexpr float kHalfWidth = 3, kHalfHeight = 3.5f;
    bool init() override;
    std::string className() const override { return "HXUmbrella"; }
    // Puts the box at a point in metres, upright.
    void moveTo(const b2Vec2& metres);
};
