// The bow's wooden part: its frame drawn as a band bent by `curve` (a strip of sixteen
// cross-sections, 32 points) instead of the sprite's quad, the texture replacing the
// colour. Each draw works out the string's ends and middle (pulled by kOffSet).
#pragma once

#include <array>

#include "engine/QKSprite.h"

class HXBowSprite : public QKSprite {
public:
    static constexpr int kSections = 16;
    struct StripVertex {
        float x, y, u, v;
    };

    // The sprite of the frame; false (logged) without it.
    bool initWithFrameName(const std::string& frameName);
    void draw() override;
    std::string className() const override { return "HXBowSprite"; }
    // Works out the strip and the string's points from the frame and the bend (the draw
    // does it first).
    void updateStrip();

    void setKOffSet(float k) { kOffSet_ = k; }
    void setCurve(float c) { curve_ = c; }
    float kOffSet() const { return kOffSet_; }
    float curve() const { return curve_; }
    Point beginPoint() const { return beginPoint_; }
    Point endPoint() const { return endPoint_; }
    Point midPoint() const { return midPoint_; }
    const std::array<StripVertex, 2 * kSections>& strip() const { return strip_; }

private:
    float kOffSet_ = 0;
    float curve_ = 6.0f;
    Point beginPoint_, endPoint_, midPoint_;
    std::array<StripVertex, 2 * kSections> strip_{};
};
