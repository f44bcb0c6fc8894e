// The tornado's funnel: its texture drawn as one vertical triangle strip of 30 rows whose
// two edges follow wobbling control points (eased between them by a quarter sine) and
// widen row by row; the texture scrolls upwards and the control points rise, a new one
// entering at the bottom as the lowest climbs above the ground. The strip's vertices and
// colours of the last drawing stay in shared buffers for the swirl layers drawn after it.
#pragma once

#include <array>

#include "engine/QKSprite.h"

class HXTornado : public QKSprite {
public:
    static constexpr int kRows = 30;
    static constexpr int kVertices = 2 * kRows;
    static constexpr int kControlPoints = 15;
    static constexpr const char* kTextureFile = "Tornado_base.png";

    static Ptr<HXTornado> spriteWithFile(const std::string& file);
    bool initWithTextureRect(QKTexture2D* texture, const Rect& rect) override;
    std::string className() const override { return "HXTornado"; }

    using Edge = std::array<Point, kControlPoints>;
    // The strip of one drawing: vertex positions, colours (r, g, b, a, premultiplied grey)
    // and texture coordinates.
    struct Strip {
        std::array<Point, kVertices> vertices;
        std::array<std::array<float, 4>, kVertices> colors;
        std::array<Point, kVertices> texCoords;
    };
    // The strip for the edges, the quad's lower corners, the scroll, the widening, the world
    // height in points, the texture's height in pixels and the opacity.
    static void buildStrip(Strip& out, const Edge& left, const Edge& right, Point bl, Point br, float dy,
                           float dWidth, float worldHeight, float texturePixelsHigh, uint8_t opacity);
    // The opacity factor of row i (1 in the middle rows, fading in below and out on top).
    static float rowOpacity(int i);
    // One tick of the control points: all rise by 0.05 m; an edge whose lowest point is above
    // the ground drops its top point and takes a new one below.
    static void riseEdge(Edge& edge);

    void draw() override;
    // The last strip drawn (the swirl layers read it in the same frame).
    static const Strip& lastStrip();
    static bool hasLastStrip();

    const Edge& leftPoints() const { return leftPoints_; }
    const Edge& rightPoints() const { return rightPoints_; }
    float dy() const { return dy_; }
    float dWidth() const { return dWidth_; }
    void setDWidth(float w) { dWidth_ = w; }

private:
    Edge leftPoints_{}, rightPoints_{};
    float dy_ = 0;
    float dWidth_ = 5;
};
