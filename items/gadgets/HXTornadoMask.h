// One swirl layer of the tornado: drawn after the funnel, over its current outline made a
// little wider and swaying, with its own texture scrolling sideways and the mask texture
// on the second texture unit. Without a mask it draws as a plain masked sprite.
#pragma once

#include <array>

#include "items/framework/HXMaskedSprite.h"
#include "items/gadgets/HXTornado.h"

class HXTornadoMask : public HXMaskedSprite {
public:
    static Ptr<HXTornadoMask> spriteWithFile(const std::string& file);
    bool initWithTextureRect(QKTexture2D* texture, const Rect& rect) override;
    std::string className() const override { return "HXTornadoMask"; }

    struct Layer {
        std::array<Point, HXTornado::kVertices> vertices;
        std::array<Point, HXTornado::kVertices> texCoords;
        std::array<Point, HXTornado::kVertices> maskCoords;  // before the texture matrix
    };
    // The layer over the funnel's strip, for the scroll dx, the offset deltaY, the world height
    // in points, this texture's and the mask's heights and the mask's width in pixels.
    static void buildLayer(Layer& out, const HXTornado::Strip& funnel, float dx, float deltaY, float worldHeight,
                           float texturePixelsHigh, float maskPixelsWide, float maskPixelsHigh);

    void draw() override;
    float dx() const { return dx_; }
    float deltaY() const { return deltaY_; }
    void setDeltaY(float d) { deltaY_ = d; }
    // How many drawings went through the mask (a tester's view that the swirl shows).
    unsigned maskedDraws() const { return maskedDraws_; }

private:
    float dx_ = 0;
    float deltaY_ = 0;
    unsigned maskedDraws_ = 0;
};
