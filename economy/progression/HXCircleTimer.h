// A sprite drawn as a disc with a sector cut away: the cut starts at 12 o'clock and runs
// clockwise over the cut angle (0: the whole disc, 360: nothing). The drawn part is a fan of
// at most 9 triangles over the sprite's outline, closed by a thin wedge along the cut edge
// whose far side fades out.
#pragma once

#include <array>
#include <cstdint>

#include "engine/QKSprite.h"

class HXCircleTimer : public QKSprite {
public:
    static constexpr unsigned kMaxVertices = 12;
    static constexpr unsigned kMaxIndices = 27;

    void setTextureRectRotatedUntrimmedSize(const Rect& rect, bool rotated, Size untrimmedSize) override;
    void setCutAngle(float degrees);
    float currentCutAngle() const { return currentCutAngle_; }
    void initDefaultVertices();
    void setVertexAtIndex(Point p, unsigned index);
    void draw() override;
    // The texture coordinates of a point of the sprite (its own coordinates).
    qkTex2F texCoordsForPoint(Point p) const;

    unsigned activeVerticesCount() const { return activeVerticesCount_; }
    Point vertexAtIndex(unsigned i) const { return vertices_[i]; }
    // The triangles in use (count − 3 of them), three indices each.
    unsigned trianglesCount() const { return activeVerticesCount_ >= 3 ? activeVerticesCount_ - 3 : 0; }
    const std::array<uint16_t, kMaxIndices>& indices() const { return indices_; }

private:
    std::array<Point, kMaxVertices> vertices_{};
    std::array<Point, kMaxVertices> defaultVertices_{};
    std::array<uint16_t, kMaxIndices> indices_{};
    unsigned activeVerticesCount_ = 0;
    float currentCutAngle_ = 0;
};
