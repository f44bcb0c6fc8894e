// The picture of a strip of tape: the sprite's own quad (the tape, as long as its texture
// rectangle is wide) between two end caps drawn from the edge rectangle of the same image,
// the right one mirrored: 12 interleaved vertices, 18 indices.
#pragma once

#include <array>
#include <cstdint>

#include "engine/QKSprite.h"
#include "engine/QKVertex.h"

class HXAdhesiveSprite : public QKSprite {
public:
    static constexpr unsigned kVertices = 12, kIndices = 18;
    static Ptr<HXAdhesiveSprite> spriteWithFileRect(const std::string& file, const Rect& rect);

    HXAdhesiveSprite();
    void setTextureRectRotatedUntrimmedSize(const Rect& rect, bool rotated, Size untrimmedSize) override;
    void setEdgeTexRect(const Rect& rect);
    const Rect& edgeTexRect() const { return edgeTexRect_; }
    void updateVertices();
    void draw() override;

    const std::array<qkV3F_C4B_T2F, kVertices>& meshVertices() const { return vertices_; }
    const std::array<uint16_t, kIndices>& meshIndices() const { return indices_; }
    std::string className() const override { return "HXAdhesiveSprite"; }

private:
    std::array<qkV3F_C4B_T2F, kVertices> vertices_{};
    std::array<uint16_t, kIndices> indices_{};
    Rect edgeTexRect_;
};
