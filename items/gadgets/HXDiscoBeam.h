// One light beam of the disco ball: a six-vertex strip from the sprite's left edge reaching
// 14 m out and up to 60 m deep, widening as it goes, in the sprite's colour fading to nothing
// at its far end; its depth swings back and forth and its texture scrolls.
#pragma once

#include <array>

#include "engine/QKSprite.h"

class HXDiscoBeam : public QKSprite {
public:
    static constexpr const char* kFile = "DiscoBall_FX.png";
    struct Strip {
        std::array<std::array<float, 3>, 6> vertices;
        std::array<std::array<float, 4>, 6> colors;
        std::array<std::array<float, 2>, 6> texCoords;
    };
    static Ptr<HXDiscoBeam> spriteWithFile(const std::string& file);
    bool initWithTextureRect(QKTexture2D* texture, const Rect& rect) override;
    std::string className() const override { return "HXDiscoBeam"; }
    // The strip for the quad's corners, the y scale, the texture width, the depth and scroll.
    static void buildStrip(Strip& out, Point bl, Point tl, Point tr, Point br, float scaleY, float textureWidth,
                           float startZ, float dx, qkColor3B colour);
    void draw() override;
    // One step of the depth swing and the scroll (after each drawing).
    void advance();

    float dir() const { return dir_; }
    float startZ() const { return startZ_; }
    void setStartZ(float z) { startZ_ = z; }
    float dx() const { return dx_; }
    unsigned draws() const { return draws_; }

private:
    float dir_ = 1, startZ_ = 0, dx_ = 0;
    unsigned draws_ = 0;
};
