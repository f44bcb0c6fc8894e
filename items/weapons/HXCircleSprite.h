// A disc cut from the middle of its texture and drawn at twice its size: the scope's
// magnified view. One 34-vertex triangle strip, the colour array off.
#pragma once

#include "engine/QKSprite.h"

class HXCircleSprite : public QKSprite {
public:
    static constexpr int kVertices = 34;
    void draw() override;
    float radius() const { return radius_; }
    void setRadius(float r) { radius_ = r; }
    // The strip's vertices (relative to the sprite) and texture coordinates for a radius,
    // a texture content size and its width in pixels.
    static void stripForRadius(float r, Size content, float pixelsWide, float* vertices, float* texCoords);

private:
    float radius_ = 0;
};
