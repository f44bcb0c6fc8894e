// A sprite drawn as one triangle fan: vertex 0 is the centre, vertices 1..count the
// outline, and vertex count + 1 closes it (node space, points, measured from the
// sprite's bottom-left corner). Texture points are measured in the sprite's texture
// rectangle from its bottom-left, in points of a content-scale-2 picture (so twice
// the point size on a content scale of 1); flips and frames rotated in their sheet
// are followed.
#pragma once

#include <vector>

#include "engine/QKSprite.h"
#include "platform/Geometry.h"

class HXVertexSprite : public QKSprite {
public:
    static Ptr<HXVertexSprite> spriteWithTexture(QKTexture2D* texture);
    // The source's texture, rectangle, rotation, flips, colour and opacity.
    static Ptr<HXVertexSprite> spriteWithSprite(QKSprite* source);
    // Appends the points and makes room for count + 2 vertices.
    void setTextureCoordinates(const std::vector<Point>& points);
    // Out-of-range indices are ignored (logged once).
    void setVertexAtIndex(const Point& p, size_t index);
    std::vector<Point> textureCoords() const { return textureCoords_; }
    const std::vector<Point>& vertices() const { return vertices_; }
    // The texture coordinate of each fan point (centre first, closing point last).
    std::vector<qkTex2F> fanTextureCoordinates() const;
    void draw() override;
    std::string className() const override { return "HXVertexSprite"; }

private:
    qkTex2F texCoordForPoint(const Point& p) const;

    std::vector<Point> textureCoords_;
    std::vector<Point> vertices_;
    bool warned_ = false;
};
