/*
 * Captures what a node draws into a texture and draws that texture back on a mesh whose points can
 * be moved. Initialization checks the size, works out the cell step and has the concrete grid
 * build its vertices, texture coordinates and indices. For each frame beforeDraw redirects drawing
 * into the texture, and afterDraw, which must follow it, ends the capture and calls blit. One grid
 * shares vertices between neighbouring cells, the other gives each tile its own four corners. Both
 * keep the current positions beside a set of original ones that the setters leave alone.
 */
#include "engine/QKGrid.h"

#include <algorithm>
#include <cstdio>

#include "engine/QKBlend.h"
#include "engine/QKDirector.h"
#include "engine/QKGL.h"
#include "engine/QKNode.h"
#include "platform/Log.h"

namespace {
// 16-bit indices address at most this many vertices.
constexpr long kMaxGridVertices = 65535;

// Shared by the factories of both grids. A grid whose initialization fails is dropped and null
// returned, so callers never receive one without vertices.
template <class T>
Ptr<T> makeGrid(qkGridSize size, QKTexture2D* texture, bool flipped, bool withTexture) {
    auto g = make<T>();
    const bool ok = withTexture ? g->initWithSizeTextureFlippedTexture(size, texture, flipped) : g->initWithSize(size);
    return ok ? g : nullptr;
}
}  // namespace

// ---- the base -----------------------------------------------------------------------------------

bool QKGridBase::initWithSizeTextureFlippedTexture(qkGridSize size, QKTexture2D* texture, bool flipped) {
    // The bound counts four vertices per grid point, which covers the tiled grid's four per tile;
    // the shared-vertex grid needs fewer. A 126x126 grid gives 127 × 127 × 4 = 64516 and passes,
    // 127x127 gives 65536 and is refused. Sizes below 1 are refused as well, which keeps the step
    // division below away from zero.
    if (size.x < 1 || size.y < 1 || static_cast<long>(size.x + 1) * (size.y + 1) * 4 > kMaxGridVertices) {
        QKLog("%s: a grid of %dx%d cannot be drawn", className().c_str(), size.x, size.y);
        return false;
    }
    if (!texture) {
        QKLog("%s: no texture to capture into", className().c_str());
        return false;
    }
    active_ = false;
    reuseGrid_ = 0;
    gridSize_ = size;
    texture_ = texture;
    isTextureFlipped_ = flipped;
    const Size s = texture->contentSize();
    // Size of one cell: a 480x320 picture on a 15x10 grid gives steps of 32 by 32.
    step_ = Point(s.width / static_cast<float>(size.x), s.height / static_cast<float>(size.y));
    grabber_ = QKRenderTexture::renderTextureWithTexture(texture);
    if (!grabber_) return false;
    grabber_->setInverseYDrawing(false);
    // Must come after the size, texture, flip flag and step are set, since building the mesh reads
    // all four.
    calculateVertexPoints();
    return true;
}

// Makes a texture of the window's size and passes it on to the other initializer, unflipped. The
// grid size itself is checked only there, after the texture has been made.
bool QKGridBase::initWithSize(qkGridSize size) {
    QKDirector* director = QKDirector::sharedDirector();
    const Size win = director->winSize();
    const int w = static_cast<int>(win.width), h = static_cast<int>(win.height);
    if (w <= 0 || h <= 0) {
        QKLog("%s: no window to capture", className().c_str());
        return false;
    }
    EAGLView* view = director->openGLView();
    const bool rgb565 = view && view->pixelFormat() == "RGB565";
    const int format = rgb565 ? kQKTexture2DPixelFormat_RGB565 : kQKTexture2DPixelFormat_RGBA8888;
    // Zeroed pixels to create the texture from: two bytes each for RGB565, otherwise four, so a
    // 480x320 window takes 614400 bytes in RGBA8888.
    const std::vector<uint8_t> zeros(static_cast<size_t>(w) * h * (rgb565 ? 2 : 4), 0);
    auto texture = make<QKTexture2D>();
    if (!texture->initWithDataPixelFormatContentSizeHasPremultipliedAlpha(zeros.data(), format, win, true)) {
        QKLog("%s: no texture for the window", className().c_str());
        return false;
    }
    return initWithSizeTextureFlippedTexture(size, texture, false);
}

void QKGridBase::setIsTextureFlipped(bool flipped) {
    // Rebuilding also puts the vertices and their originals back to the flat grid, so an unchanged
    // flag must not trigger it, or a deformation in progress would be lost.
    if (flipped == isTextureFlipped_) return;
    isTextureFlipped_ = flipped;
    calculateVertexPoints();
}

// Remembers the projection before switching to the 2D one for the capture; afterDraw puts it back,
// so the two calls have to come in pairs. The texture is cleared to transparent black each time,
// so nothing from the previous capture remains where the target paints nothing.
void QKGridBase::beforeDraw() {
    QKDirector* director = QKDirector::sharedDirector();
    projectionBefore_ = director->projection();
    director->setProjection(QKDirector::kQKDirectorProjection2D);
    // The target's ancestors are applied again from here (visit), so the matrix starts clean.
    glLoadIdentity();
    grabber_->clear(qkColor4F{0, 0, 0, 0});
    grabber_->begin();
}

// The capture has to end before its texture is drawn from. With no target, or with a camera that
// is missing or not dirty, the mesh is drawn with the orientation alone.
void QKGridBase::afterDraw(QKNode* target) {
    grabber_->end();
    QKDirector* director = QKDirector::sharedDirector();
    director->setProjection(QKDirector::kQKDirectorProjection3D);
    // The mesh lies in window coordinates: only the orientation and the camera move it. The
    // camera's pan moved the captured picture already (QKNode::applyCamera), so the mesh
    // keeps to the window and only the rest of the camera (its zoom) moves it.
    glLoadIdentity();
    applyLandscape();
    if (target) {
        QKCamera* camera = target->camera();
        if (camera && camera->dirty()) {
            const Point a = target->anchorPointInPixels();
            const Point pan = camera->position();
            // GL applies the last matrix call to a vertex first: the mesh is shifted by pan minus
            // anchor, then goes through the camera, then moves back by the anchor. With the anchor
            // at (240, 160) and a pan of (10, 0) the first shift is (-230, -160).
            glTranslatef(a.x, a.y, 0);
            camera->locate();
            glTranslatef(pan.x - a.x, pan.y - a.y, 0);
        }
    }
    QKTexture2D::bindTexture(texture_->name());
    blit();
    // Whatever follows the target is drawn as before it.
    director->setProjection(projectionBefore_);
}

void QKGridBase::applyLandscape() {
    // Under any other kind of director the cast gives null and the matrix stays as it is.
    if (auto* d = dynamic_cast<QKDirectorIOS*>(QKDirector::sharedDirector())) d->applyOrientation();
}

std::string QKGridBase::description() const {
    char buf[96];
    std::snprintf(buf, sizeof buf, " = %08lX | Dimensions = %ix%i>",
                  static_cast<unsigned long>(reinterpret_cast<uintptr_t>(this)), gridSize_.x, gridSize_.y);
    return "<" + className() + buf;
}

namespace {
// Draws indexed triangles from 3D positions and texture coordinates, without colours.
void drawMesh(const std::vector<GLfloat>& vertices, const std::vector<GLfloat>& tex, const std::vector<GLushort>& idx,
              bool premultiplied) {
    // The mesh has no colour array, so the array is switched off and plain white leaves the
    // texture's colours unchanged. It is switched on again at the end for the drawing that
    // follows.
    glDisableClientState(GL_COLOR_ARRAY);
    glColor4f(1, 1, 1, 1);
    qkApplyBlendType(QKBlendNormal, premultiplied);
    glVertexPointer(3, GL_FLOAT, 0, vertices.data());
    glTexCoordPointer(2, GL_FLOAT, 0, tex.data());
    qkDrawElements(GL_TRIANGLES, static_cast<GLsizei>(idx.size()), GL_UNSIGNED_SHORT, idx.data());
    glEnableClientState(GL_COLOR_ARRAY);
}

// The texture coordinate of a point of the captured picture.
void texCoord(const QKTexture2D* t, bool flipped, float x, float y, GLfloat* out) {
    // Divides by the texture's full pixel size, which can exceed the picture's. For a picture 320
    // high in a texture 512 high, y = 320 maps to 0.625; flipped, y = 0 maps to 0.625 and y = 320
    // to 0.
    const float w = static_cast<float>(t->pixelsWide()), h = static_cast<float>(t->pixelsHigh());
    const float imageH = t->contentSize().height;
    out[0] = x / w;
    out[1] = (flipped ? imageH - y : y) / h;
}
}  // namespace

// ---- the mesh ----------------------------------------------------------------------------------------

void QKMeshGrid::blit() { drawMesh(vertices_, texCoordinates_, indices_, texture_->hasPremultipliedAlpha()); }

// Uses up one pending reuse and makes the present shape the new original, so the next change
// starts from the deformed mesh instead of the flat one. With none pending nothing happens.
void QKMeshGrid::reuse() {
    if (reuseGrid_ <= 0) return;
    originalVertices_ = vertices_;
    --reuseGrid_;
}

// ---- the 3D grid ----------------------------------------------------------------------------------

Ptr<QKGrid3D> QKGrid3D::gridWithSize(qkGridSize size) { return makeGrid<QKGrid3D>(size, nullptr, false, false); }

Ptr<QKGrid3D> QKGrid3D::gridWithSizeTextureFlippedTexture(qkGridSize size, QKTexture2D* texture, bool flipped) {
    return makeGrid<QKGrid3D>(size, texture, flipped, true);
}

// Numbers grid points column by column, so p.x and p.y may equal the grid size. On a 15x10 grid
// (2, 3) is 2 × 11 + 3 = 25. Outside points give -1, which callers must test before indexing.
int QKGrid3D::index(qkGridSize p) const {
    if (p.x < 0 || p.y < 0 || p.x > gridSize_.x || p.y > gridSize_.y) return -1;
    return p.x * (gridSize_.y + 1) + p.y;
}

void QKGrid3D::calculateVertexPoints() {
    const int gx = gridSize_.x, gy = gridSize_.y;
    // There is one more point than cells in each direction: 15x10 cells have 16 × 11 = 176 points,
    // and 900 indices. The zero fill leaves every z at 0.
    const size_t n = static_cast<size_t>((gx + 1) * (gy + 1));
    vertices_.assign(n * 3, 0);
    texCoordinates_.assign(n * 2, 0);
    indices_.assign(static_cast<size_t>(gx * gy * 6), 0);
    for (int x = 0; x <= gx; ++x) {
        for (int y = 0; y <= gy; ++y) {
            const int i = index({x, y});
            const float px = static_cast<float>(x) * step_.x, py = static_cast<float>(y) * step_.y;
            vertices_[i * 3] = px;
            vertices_[i * 3 + 1] = py;
            texCoord(texture_.get(), isTextureFlipped_, px, py, &texCoordinates_[i * 2]);
        }
    }
    GLushort* idx = indices_.data();
    for (int x = 0; x < gx; ++x) {
        for (int y = 0; y < gy; ++y) {
            // Corners run round the cell from bottom left: a, b, c, d. The two triangles share the
            // diagonal from b to d; the first cell of a 15x10 grid gives 0, 11, 1 and 11, 12, 1.
            const auto a = static_cast<GLushort>(index({x, y})), b = static_cast<GLushort>(index({x + 1, y}));
            const auto c = static_cast<GLushort>(index({x + 1, y + 1})), d = static_cast<GLushort>(index({x, y + 1}));
            const GLushort cell[6] = {a, b, d, b, c, d};
            std::copy(cell, cell + 6, idx);
            idx += 6;
        }
    }
    originalVertices_ = vertices_;
}

// A wave pushes and jitters the vertices, those of the rim too; a rim vertex pulled in from
// its edge would leave the band between it and the edge unpainted (the grabber's clear
// colour, black). The rim is drawn on its edge or beyond it, so the picture stretches to the
// edge of the screen instead; the vertices themselves are left as the actions made them.
void QKGrid3D::blit() {
    // Works on a copy, so vertex() still reports what setVertex stored.
    drawnVertices_ = vertices_;
    const float right = static_cast<float>(gridSize_.x) * step_.x, top = static_cast<float>(gridSize_.y) * step_.y;
    for (int x = 0; x <= gridSize_.x; ++x) {
        for (int y = 0; y <= gridSize_.y; ++y) {
            GLfloat* v = &drawnVertices_[static_cast<size_t>(index({x, y})) * 3];
            if (x == 0) v[0] = std::min(v[0], 0.0f);
            // With the right edge at 480, a rim vertex at 470 is drawn at 480 while one at 490
            // stays. Corner vertices are held in both directions, and z is not touched.
            if (x == gridSize_.x) v[0] = std::max(v[0], right);
            if (y == 0) v[1] = std::min(v[1], 0.0f);
            if (y == gridSize_.y) v[1] = std::max(v[1], top);
        }
    }
    drawMesh(drawnVertices_, texCoordinates_, indices_, texture_->hasPremultipliedAlpha());
}

qkVertex3F QKGrid3D::vertex(qkGridSize pos) const {
    const int i = index(pos);
    if (i < 0) return {};
    return {vertices_[i * 3], vertices_[i * 3 + 1], vertices_[i * 3 + 2]};
}

// Reads the shape saved by the last build or reuse, which setVertex does not alter. A position
// outside the grid gives an empty vertex.
qkVertex3F QKGrid3D::originalVertex(qkGridSize pos) const {
    const int i = index(pos);
    if (i < 0) return {};
    return {originalVertices_[i * 3], originalVertices_[i * 3 + 1], originalVertices_[i * 3 + 2]};
}

// Changes the current position only; positions outside the grid are ignored.
void QKGrid3D::setVertex(qkGridSize pos, const qkVertex3F& v) {
    const int i = index(pos);
    if (i < 0) return;
    vertices_[i * 3] = v.x;
    vertices_[i * 3 + 1] = v.y;
    vertices_[i * 3 + 2] = v.z;
}


// ---- the tiled grid --------------------------------------------------------------------------------

Ptr<QKTiledGrid3D> QKTiledGrid3D::gridWithSize(qkGridSize size) {
    return makeGrid<QKTiledGrid3D>(size, nullptr, false, false);
}

Ptr<QKTiledGrid3D> QKTiledGrid3D::gridWithSizeTextureFlippedTexture(qkGridSize size, QKTexture2D* texture,
                                                                    bool flipped) {
    return makeGrid<QKTiledGrid3D>(size, texture, flipped, true);
}

// Gives the first of a tile's four vertices, counting tiles row by row. On a 15x10 grid tile (2,
// 3) is (3 × 15 + 2) × 4 = 188. Here p names a tile, not a point, so a coordinate equal to the
// grid size is already outside.
int QKTiledGrid3D::index(qkGridSize p) const {
    if (p.x < 0 || p.y < 0 || p.x >= gridSize_.x || p.y >= gridSize_.y) return -1;
    return (p.y * gridSize_.x + p.x) * 4;
}

// Neighbouring tiles repeat their common corners instead of sharing them, so one tile can move
// without pulling on the next. Each takes 12 position floats, 8 texture floats and 6 indices; 150
// tiles make 600 vertices.
void QKTiledGrid3D::calculateVertexPoints() {
    const int gx = gridSize_.x, gy = gridSize_.y;
    const size_t tiles = static_cast<size_t>(gx * gy);
    vertices_.assign(tiles * 12, 0);
    texCoordinates_.assign(tiles * 8, 0);
    indices_.assign(tiles * 6, 0);
    for (int x = 0; x < gx; ++x) {
        for (int y = 0; y < gy; ++y) {
            const int first = index({x, y});
            const float x1 = static_cast<float>(x) * step_.x, x2 = x1 + step_.x;
            const float y1 = static_cast<float>(y) * step_.y, y2 = y1 + step_.y;
            const float corners[4][2] = {{x1, y1}, {x2, y1}, {x1, y2}, {x2, y2}};  // bl, br, tl, tr
            for (int k = 0; k < 4; ++k) {
                vertices_[(first + k) * 3] = corners[k][0];
                vertices_[(first + k) * 3 + 1] = corners[k][1];
                texCoord(texture_.get(), isTextureFlipped_, corners[k][0], corners[k][1],
                         &texCoordinates_[(first + k) * 2]);
            }
            const auto f = static_cast<GLushort>(first);
            // Two triangles, bl-br-tl and br-tr-tl, over the corner order used above.
            const GLushort cell[6] = {f, static_cast<GLushort>(f + 1), static_cast<GLushort>(f + 2),
                                      static_cast<GLushort>(f + 1), static_cast<GLushort>(f + 3),
                                      static_cast<GLushort>(f + 2)};
            // Turns the vertex number back into a tile number: 188 is tile 47, whose indices begin
            // at 282.
            std::copy(cell, cell + 6, indices_.begin() + (first / 4) * 6);
        }
    }
    originalVertices_ = vertices_;
}

namespace {
// Expects a first vertex that index() has accepted, as it checks no range itself. Vertex 188
// starts at float 564, and the corners are read in the stored order bl, br, tl, tr.
qkQuad3 quadAt(const std::vector<GLfloat>& v, int first) {
    auto corner = [&](int k) { return qkVertex3F{v[(first + k) * 3], v[(first + k) * 3 + 1], v[(first + k) * 3 + 2]}; };
    return {corner(0), corner(1), corner(2), corner(3)};
}
}  // namespace

qkQuad3 QKTiledGrid3D::tile(qkGridSize pos) const {
    const int i = index(pos);
    return i < 0 ? qkQuad3{} : quadAt(vertices_, i);
}

// The tile as last built or reused, the fixed reference from which a moved position can be worked
// out.
qkQuad3 QKTiledGrid3D::originalTile(qkGridSize pos) const {
    const int i = index(pos);
    return i < 0 ? qkQuad3{} : quadAt(originalVertices_, i);
}

void QKTiledGrid3D::setTile(qkGridSize pos, const qkQuad3& q) {
    const int i = index(pos);
    if (i < 0) return;
    // The corner order must match that of calculateVertexPoints and quadAt, or the tile would be
    // drawn twisted.
    const qkVertex3F* corners[4] = {&q.bl, &q.br, &q.tl, &q.tr};
    for (int k = 0; k < 4; ++k) {
        vertices_[(i + k) * 3] = corners[k]->x;
        vertices_[(i + k) * 3 + 1] = corners[k]->y;
        vertices_[(i + k) * 3 + 2] = corners[k]->z;
    }
}

