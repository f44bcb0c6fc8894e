// The picture of the jelly: one triangle fan of 20 vertices (the centre, the 18 outline points
// that follow the border bodies, the first outline point again), textured from "Jelly.png"
// through the outline table, drawn in opaque white with the colour array off.
#pragma once

#include <array>

#include "engine/QKSprite.h"

class HXJellySprite : public QKSprite {
public:
    static constexpr unsigned kVertices = 20, kOutline = 18;
    // The outline in pixels of the large picture, from its bottom-left corner, in outline order.
    static const std::array<Point, kOutline>& outline();
    static Ptr<HXJellySprite> spriteWithSpriteFrameName(const std::string& name);

    void setVertIndex(float x, float y, unsigned index);
    // Moves the mesh by half the frame, as the node's anchor moves the picture back.
    void applyAnchorPoint();
    void draw() override;
    // The texture coordinates the next draw uses (u, v per vertex).
    std::array<Point, kVertices> textureCoordinates() const;

    const std::array<Point, kVertices>& vertices() const { return vertices_; }
    std::string className() const override { return "HXJellySprite"; }

private:
    std::array<Point, kVertices> vertices_{};
};
