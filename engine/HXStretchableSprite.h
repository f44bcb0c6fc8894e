// A sprite that draws a list of vertices instead of its quad: the caller names points
// of the frame's picture (texture points) once, then moves the matching positions
// freely, so the picture stretches over any shape (flags, stockings, rover parts).
// The vertex colours are drawn as set; the sprite's colour, opacity and ambient tint
// do not enter.
#pragma once

#include <cstdint>

#include "engine/cppArray.h"
#include "engine/QKSprite.h"

class HXStretchableSprite : public QKSprite {
public:
    // A triangle strip over the texture points.
    static Ptr<HXStretchableSprite> spriteWithSpriteFrameNameTexPoints(const std::string& frameName,
                                                                      const cppArray<Point>& texPoints);
    // The sprite of the frame, with that GL primitive type, one vertex per texture point,
    // anchored at (0, 0).
    static Ptr<HXStretchableSprite> spriteWithSpriteFrameNameTexPointsDrawType(const std::string& frameName,
                                                                              const cppArray<Point>& texPoints,
                                                                              uint16_t drawType);
    HXStretchableSprite() : vertices_(10) {}

    void setDrawType(uint16_t type) { drawType_ = type; }
    uint16_t drawType() const { return drawType_; }
    // n vertices at the origin, white, texture coordinate (0, 0); replaces any earlier ones.
    void initVertices(unsigned n);
    // Point i (pixels inside the frame's rectangle from its lower-left corner, y up) becomes
    // the texture coordinate of vertex i. Each setter reads exactly verticesCount entries:
    // a shorter array is refused (logged).
    void setTexturePoints(const cppArray<Point>& points);
    // Vertex i at point i, in the sprite's own space.
    void setVertices(const cppArray<Point>& points);
    void setColors(const cppArray<qkColor4B>& colors);

    void draw() override;

    unsigned verticesCount() const { return verticesCount_; }
    const cppArray<qkV3F_C4B_T2F>& vertices() const { return vertices_; }

private:
    bool fits(uint32_t count, const char* what) const;

    cppArray<qkV3F_C4B_T2F> vertices_;
    unsigned verticesCount_ = 0;
    uint16_t drawType_ = GL_TRIANGLE_STRIP;
};
