// Grid effects: a node drawn into a texture (through a render texture, the grabber)
// and the texture drawn on a mesh of grid cells that grid actions deform.
//   QKGridBase    – the capture: texture, grabber, step, active flag, reuse count
//   QKGrid3D      – one mesh of (width + 1) × (height + 1) shared vertices
//   QKTiledGrid3D – every cell a quad of its own (tiles that can come apart)
// A node with an active grid is drawn by visit between beforeDraw and afterDraw.
#pragma once

#include <GLES/gl.h>

#include <string>
#include <vector>

#include "engine/QKCamera.h"
#include "engine/QKRenderTexture.h"
#include "engine/QKTexture2D.h"
#include "platform/Object.h"

class QKNode;

struct qkGridSize {
    int x = 0, y = 0;
    bool operator==(const qkGridSize& o) const { return x == o.x && y == o.y; }
    bool operator!=(const qkGridSize& o) const { return !(*this == o); }
};

// The four corners of a tile: bottom-left, bottom-right, top-left, top-right.
struct qkQuad3 {
    qkVertex3F bl, br, tl, tr;
};

class QKGridBase : public Object {
public:
    // Over the texture (held); the grabber draws into it upright, not Y-inverted.
    bool initWithSizeTextureFlippedTexture(qkGridSize size, QKTexture2D* texture, bool flipped);
    // Over a new zero-filled texture of the window's size (RGB565 when the view is
    // RGB565, else RGBA8888); false when the texture or its frame buffer cannot be made.
    bool initWithSize(qkGridSize size);

    bool active() const { return active_; }
    void setActive(bool on) { active_ = on; }
    bool isTextureFlipped() const { return isTextureFlipped_; }
    void setIsTextureFlipped(bool flipped);
    int reuseGrid() const { return reuseGrid_; }
    void setReuseGrid(int n) { reuseGrid_ = n; }
    QKTexture2D* texture() const { return texture_.get(); }
    void setTexture(QKTexture2D* t) { texture_ = t; }
    QKRenderTexture* grabber() const { return grabber_.get(); }
    void setGrabber(QKRenderTexture* g) { grabber_ = g; }
    qkGridSize gridSize() const { return gridSize_; }
    Point step() const { return step_; }
    void setStep(Point s) { step_ = s; }

    // The target is drawn into the grid's texture (2D projection, cleared grabber).
    void beforeDraw();
    // The texture goes on the mesh: 3D projection, the orientation, the target's camera.
    void afterDraw(QKNode* target);
    void applyLandscape();

    virtual void blit() = 0;
    virtual void reuse() = 0;
    virtual void calculateVertexPoints() = 0;

    std::string description() const override;

protected:
    bool active_ = false;
    int reuseGrid_ = 0;
    qkGridSize gridSize_;
    Ptr<QKTexture2D> texture_;
    Point step_;
    Ptr<QKRenderTexture> grabber_;
    bool isTextureFlipped_ = false;
    int projectionBefore_ = 0;
};

// The vertex arrays both concrete grids draw: positions as built (original) and as
// deformed, texture coordinates, and 16-bit triangle indices.
class QKMeshGrid : public QKGridBase {
public:
    void blit() override;
    // Makes the deformed positions the new originals, once per reuse count.
    void reuse() override;

protected:
    std::vector<GLfloat> vertices_, originalVertices_, texCoordinates_;
    std::vector<GLushort> indices_;
};

class QKGrid3D : public QKMeshGrid {
public:
    // Null (logged) when the grid cannot be made.
    static Ptr<QKGrid3D> gridWithSize(qkGridSize size);
    static Ptr<QKGrid3D> gridWithSizeTextureFlippedTexture(qkGridSize size, QKTexture2D* texture, bool flipped);

    // The vertex at grid point (i, j), 0 ≤ i ≤ width, 0 ≤ j ≤ height; zero outside.
    qkVertex3F vertex(qkGridSize pos) const;
    qkVertex3F originalVertex(qkGridSize pos) const;
    void setVertex(qkGridSize pos, const qkVertex3F& v);
    void calculateVertexPoints() override;
    // Draws the mesh with its rim held on the picture's rim (QKGrid.cpp).
    void blit() override;

private:
    int index(qkGridSize pos) const;  // −1 outside the grid
    std::vector<GLfloat> drawnVertices_;  // the deformed positions as blit draws them
};

class QKTiledGrid3D : public QKMeshGrid {
public:
    static Ptr<QKTiledGrid3D> gridWithSize(qkGridSize size);
    static Ptr<QKTiledGrid3D> gridWithSizeTextureFlippedTexture(qkGridSize size, QKTexture2D* texture, bool flipped);

    // The tile of cell (i, j), 0 ≤ i < width, 0 ≤ j < height; zero outside.
    qkQuad3 tile(qkGridSize pos) const;
    qkQuad3 originalTile(qkGridSize pos) const;
    void setTile(qkGridSize pos, const qkQuad3& q);
    void calculateVertexPoints() override;

private:
    int index(qkGridSize pos) const;  // the tile's first corner; −1 outside the grid
};
