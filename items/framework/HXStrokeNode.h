// A textured ribbon along a path: two vertices per path point, offset to both sides by
// half the texture's height (times the texture scale and the point's width factor),
// mitred at the joins, with the texture running along the path (u grows by one every
// texture width). Textures meant to repeat along a path need power-of-two sizes and
// GL_REPEAT in "TextureParameters.plist". A path is given in the node's own space, in
// points; it can also be the control points of one Bezier curve that the node samples.
//
// The number of path points is fixed at creation (at least 2). A stroke draws itself,
// or as a child of a stroke batch (HXStrokeBatchNode), which then draws its vertices.
#pragma once

#include <box2d/box2d.h>

#include <string>

#include "engine/cppArray.h"
#include "engine/HXStrokeBatchNode.h"
#include "engine/QKTexturedNode.h"
#include "engine/QKVertex.h"

class HXStrokeNode : public QKTexturedNode, public HXStrokeBatchChild {
public:
    // Null (logged) with fewer than 2 points.
    static Ptr<HXStrokeNode> strokeNodeWithTextureNameAndSegmentsCount(const std::string& name, unsigned n);
    static Ptr<HXStrokeNode> strokeNodeWithTextureAndSegmentsCount(QKTexture2D* texture, unsigned n);
    HXStrokeNode();
    ~HXStrokeNode() override;

    bool initWithTextureNameAndSegmentsCount(const std::string& name, unsigned n);
    bool initWithTextureAndSegmentsCount(QKTexture2D* texture, unsigned n);

    // The strip from the first n points of the path (fewer are refused, logged).
    void updateVertices(const cppArray<b2Vec2>& path);
    // The strip along the Bezier curve of these control points (at most 13), sampled at n points.
    void updateVerticesBezier(const cppArray<b2Vec2>& controlPoints);

    // Width factors along the path, resampled to the n points (nearest at or before).
    void setPathScale(const cppArray<float>& scales);
    void setPathScaleWithFloatValue(float scale);
    static cppArray<float> cppArrayOfFloatWithCountValue(unsigned count, float value);
    const cppArray<float>& pathScale() const { return pathScales_; }
    const cppArray<b2Vec2>& pathPoints() const { return points_; }
    // Colour i to both vertices of point i (at most n colours); the strip then uses vertex colours.
    void setPathColor(const cppArray<qkColor4B>& colors);

    // The texture offset along the path, kept within one texture width (sign of x).
    void setOffset(float x);
    float offset() const { return offset_; }
    void setLooped(bool looped);
    bool looped() const { return looped_; }
    void setTexScale(float scale);
    float texScale() const { return texScale_; }
    unsigned segmentsCount() const { return segmentsCount_; }
    float halfWidth() const { return halfWidth_; }

    // The point at the fraction t of the path's length, and the path's direction there
    // as an engine rotation in degrees (0 at t = 0). The origin before the first rebuild.
    Point positionAtParameter(float t) const;
    float angleAtParameter(float t) const;

    // Back to one colour for the whole strip.
    void setColor(qkColor3B color) override;
    void setOpacity(uint8_t opacity) override;
    void updateVertexDataWithColor(qkColor4B color) override;
    bool usesSingleColor() const { return usesSingleColor_; }
    void setVisible(bool v) override;

    const cppArray<qkV3F_C4B_T2F>& vertices() const { return vertices_; }
    const cppArray<b2Vec2>& pathNormals() const { return pathNormals_; }
    const cppArray<float>& pathLength() const { return pathLength_; }
    bool vertexesDirty() const { return vertexesDirty_; }

    HXStrokeVertices _getVertices() const override;
    void draw() override;

    std::string className() const override { return "HXStrokeNode"; }

protected:
    // A later change of widths, offset, loop or scale: rebuilt at the next draw (at once in a batch).
    void markVerticesDirty();
    // The index of the first point at least t × length along the path.
    uint32_t indexAtParameter(float t, float& along) const;

    cppArray<qkV3F_C4B_T2F> vertices_;
    unsigned segmentsCount_ = 0;
    float halfWidth_ = 0;
    float texWidth_ = 0;
    float texScale_ = 1;
    bool looped_ = false;
    float offset_ = 0;
    cppArray<b2Vec2> points_;
    cppArray<b2Vec2> normSegmentsVectors_;
    cppArray<b2Vec2> pathNormals_;
    cppArray<float> pathLength_;
    cppArray<float> pathScales_;
    bool vertexesDirty_ = false;
    bool usesSingleColor_ = true;
};
