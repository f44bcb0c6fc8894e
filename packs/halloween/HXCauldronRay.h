// The glowing beam the witch cauldron raises while it throws a skeleton out: a strip of
// 30 rows from the sprite's bottom edge up to 3 m above the top of the world, whose two
// side edges wobble (eased between 15 control points that rise 0.5 m a frame), and whose
// texture scrolls 0.1 a frame and repeats upwards. It draws only at opacity 255; faded,
// the strip runs from full alpha at the bottom to 1/30 at the top row.
#pragma once

#include <array>

#include "engine/QKSprite.h"

class HXCauldronRay : public QKSprite {
public:
    static constexpr int kRows = 30;
    static constexpr int kVertices = 2 * kRows;
    static constexpr int kPoints = 15;

    static Ptr<HXCauldronRay> rayWithFile(const std::string& file);

    bool initWithTextureRect(QKTexture2D* texture, const Rect& rect) override;
    void draw() override;
    void setNeedToFade(bool on) { needToFade_ = on; }
    bool needToFade() const { return needToFade_; }

    // The strip for a height H (points) and texture height (pixels) into the shared
    // buffers and the node's texture coordinates; then the wobble and scroll advance.
    void buildStrip(float height, float textureHeight);
    void advance();

    float dy() const { return dy_; }
    void setDy(float dy) { dy_ = dy; }
    std::array<Point, kPoints>& leftPoints() { return leftPoints_; }
    std::array<Point, kPoints>& rightPoints() { return rightPoints_; }
    const std::array<Point, kVertices>& texCoords() const { return texCoords_; }
    // The scratch buffers every ray draws from (x, y pairs; r, g, b, a quads).
    static const float* vertexBuffer();
    static const float* colourBuffer();
    std::string className() const override { return "HXCauldronRay"; }

private:
    std::array<Point, kVertices> texCoords_{};
    std::array<Point, kPoints> leftPoints_{};
    std::array<Point, kPoints> rightPoints_{};
    float dy_ = 0;
    bool needToFade_ = false;
};
