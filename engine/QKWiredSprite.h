// A sprite drawn as a grid of vertices instead of one quad, so that single vertices
// can be moved, lifted in z and coloured to deform or shade the picture (the water
// surface, wobbling items). Each vertex keeps a base record: its position and texture
// position as fractions of the sprite's quad, its z and its colour factor; the drawn
// vertices follow the sprite's quad, texture coordinates and result colour, so frame
// changes, flips and colour carry over. A reflection map can be laid over the mesh
// additively; it is addressed in world space (it stays still while the sprite moves)
// and one shift for the whole process moves it.
//
// The mesh is drawn only while the sprite draws by itself; in a sprite batch it is
// one quad like any sprite.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/QKGLBuffer.h"
#include "engine/QKSprite.h"

class QKWiredSprite : public QKSprite {
public:
    static Ptr<QKWiredSprite> spriteWithFile(const std::string& file);
    static Ptr<QKWiredSprite> spriteWithTexture(QKTexture2D* texture);
    static Ptr<QKWiredSprite> spriteWithSpriteFrameName(const std::string& name);

    QKWiredSprite();
    ~QKWiredSprite() override;

    // The shift of every mesh sprite's reflection map.
    static void setSpecularShift(Point shift);
    static Point specularShift();

    // A mesh of w × h cells: (w + 1) × (h + 1) vertices numbered row by row from the
    // bottom row, left to right, drawn as one triangle strip. Refused (logged) for 0 cells
    // or more vertices than 16-bit indices reach.
    void generateWireFrameWithWidthHeight(unsigned w, unsigned h);
    // The base position of vertex n grows by (d.x ÷ content width, d.y ÷ content height)
    // and its z by dz. Out-of-range vertices are ignored (logged).
    void moveVertexAtIndexByByZOrder(unsigned n, Point d, float dz);
    void moveVertexAtIndexBy(unsigned n, Point d) { moveVertexAtIndexByByZOrder(n, d, 0); }
    void setToVertexAtIndexZOrder(unsigned n, float z);
    void setColorForVertexAtIndex(qkColor4B color, unsigned n);
    // (content width × base x, content height × base y); (0, 0) for an unknown vertex.
    Point positionOfVertexAtIndex(unsigned n) const;
    // Every vertex's rest offset from the middle of the quad (points) with the depth
    // 13 × the content scale: ((tr.x − bl.x)(u − ½), (tr.y − bl.y)(v − ½), 13 s).
    std::vector<qkVertex3F> updateStartVertex() const;
    // Vertex n drawn at its base place in the quad moved by the shift, at depth z. The
    // base record stays; a later rebuild of the drawn vertices undoes the move.
    void updateVertexPositionAtIndexWithShiftAndZOrder(unsigned n, Point shift, int z);

    QKTexture2D* specularMap() const { return specularMap_.get(); }
    void setSpecularMap(QKTexture2D* map) { specularMap_ = map; }

    // ---- sprite operations that move the drawn vertices -------------------------------------
    void useSelfRender() override;
    void setTextureRectRotatedUntrimmedSize(const Rect& rect, bool rotated, Size untrimmedSize) override;
    void updateTextureCoords(const Rect& rect) override;
    void updateVertexDataWithColor(qkColor4B color) override;

    void updateWireFrameVertices();
    void updateWireFrameTexCoords();
    void updateWireFrameColors();
    void updateVertexPositionAtIndex(unsigned n);
    void updateVertexTexCoordAtIndex(unsigned n);
    void updateVertexColorAtIndex(unsigned n);
    void releaseWireData();

    void draw() override;

    unsigned vertexCount() const { return vertexCount_; }
    unsigned indexCount() const { return indexCount_; }
    const std::vector<uint16_t>& wireIndices() const { return wireIndices_; }
    const std::vector<qkV3F_C4B_T2F>& wireFrame() const { return wireFrame_; }
    const std::vector<qkV3F_C4B_T2F>& wireFrameBase() const { return wireFrameBase_; }

private:
    bool validVertex(unsigned n, const char* what) const;

    std::vector<qkV3F_C4B_T2F> wireFrameBase_;
    std::vector<qkV3F_C4B_T2F> wireFrame_;
    std::vector<uint16_t> wireIndices_;
    unsigned vertexCount_ = 0;
    unsigned indexCount_ = 0;
    Ptr<QKTexture2D> specularMap_;
    QKGLBuffer ibo_{GL_ELEMENT_ARRAY_BUFFER};
};
