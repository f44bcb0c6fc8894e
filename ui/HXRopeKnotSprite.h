// A rope knot that tightens: a sprite drawn as an indexed triangle mesh laid over its own
// picture, so that a y scale deforms the picture instead of stretching it. Fix points
// never move, y-scale points follow the scale away from the reference point, and every
// other vertex moves the opposite way (1 / k), so the knot's loops pull in as its ends
// stretch out. The node's own transform does not scale a meshed knot: the mesh carries it.
//
//   auto knot = HXRopeKnotSprite::spriteWithSpriteFrameName("Knot.png");
//   knot->createSpriteWithRPointWithReferencePointsWithSerieIndecesWithFixPointWithYScalePoints(
//       {0.5f, 0.5f}, points, indices, fixed, stretched);
//   knot->runAction(QKScaleTo::actionWithDurationScaleXScaleY(0.5f, 1, 1.6f));
#pragma once

#include <cstdint>
#include <vector>

#include "engine/cppArray.h"
#include "engine/QKGLBuffer.h"
#include "engine/QKSprite.h"

class HXRopeKnotSprite : public QKSprite {
public:
    static Ptr<HXRopeKnotSprite> spriteWithSpriteFrameName(const std::string& name);
    static Ptr<HXRopeKnotSprite> spriteWithFile(const std::string& file);
    HXRopeKnotSprite();
    ~HXRopeKnotSprite() override;

    // Builds the mesh: points (x, y) in the unit square of the picture, three indexes per
    // triangle, the fixed and the y-scaled vertices, and r, the centre of scaling in the
    // unit square. Refused (logged, no mesh) when an index is out of range, the index count
    // is not a multiple of three or there are more points than 16-bit indexes reach.
    bool createSpriteWithRPointWithReferencePointsWithSerieIndecesWithFixPointWithYScalePoints(
        Point r, const cppArray<Point>& points, const cppArray<unsigned>& indices, const cppArray<unsigned>& fixPoints,
        const cppArray<unsigned>& yScalePoints);
    void setReferencePointByRelativePoint(Point r);
    // A mesh of columns × rows cells over the whole picture: the points row by row from the
    // bottom, left to right ((columns + 1) × (rows + 1) of them), two triangles a cell.
    static void gridMeshWithColumnsRows(unsigned columns, unsigned rows, cppArray<Point>& points,
                                        cppArray<unsigned>& indices);

    void setScale(float k) override;
    void setScaleX(float k) override;
    void setScaleY(float k) override;
    void draw() override;
    // With a mesh, the node's scale is left out of its transform (the mesh holds it).
    AffineTransform nodeToParentTransform() override;

    void updateRopeFrameVertices();
    void updateRopeFrameTexCoords();
    void updateRopeFrameColors();
    void updateVertexPositionAtIndex(unsigned i);
    void updateVertexTexCoordAtIndex(unsigned i);
    void updateVertexColorAtIndex(unsigned i);
    void setVertexCopy();
    void releaseRopeData();

    unsigned vertexCount() const { return vertexCount_; }
    unsigned indexCount() const { return indexCount_; }
    Point referencePoint() const { return referencePoint_; }
    // The drawn vertex i (sprite coordinates); (0, 0) outside the mesh.
    Point vertexPositionAtIndex(unsigned i) const;
    Point restPositionAtIndex(unsigned i) const;
    const qkV3F_C4B_T2F* ropeFrame() const { return ropeFrame_.data(); }
    const uint16_t* ropeIndices() const { return ropeIndices_.data(); }

    std::string className() const override { return "HXRopeKnotSprite"; }

private:
    // Moves every movable vertex by the factor that its kind takes of the y scale k.
    void applyScaleToVertices(float yScale, bool uniform);
    bool isFixPoint(unsigned i) const;
    bool isYScalePoint(unsigned i) const;

    std::vector<qkV3F_C4B_T2F> ropeFrameBase_;
    std::vector<qkV3F_C4B_T2F> ropeFrame_;
    std::vector<qkVertex3F> ropeFrameVertexCopy_;
    std::vector<uint16_t> ropeIndices_;
    unsigned vertexCount_ = 0;
    unsigned indexCount_ = 0;
    Point referencePoint_;
    cppArray<unsigned> fixPoints_;
    cppArray<unsigned> yScalePoints_;
    QKGLBuffer ibo_{GL_ELEMENT_ARRAY_BUFFER};
};
