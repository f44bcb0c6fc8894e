/*
 * Draws a sprite as a deformable triangle mesh. ropeFrameBase_ holds the mesh in fractions of the
 * sprite's quad, ropeFrame_ holds the vertices handed to OpenGL, and ropeFrameVertexCopy_ holds
 * their rest positions, from which scaling starts. The create method fills them in that order;
 * setScale and setScaleY then move vertices instead of scaling the node's matrix. With
 * vertexCount_ at zero the class falls back to ordinary sprite behaviour.
 */
#include "ui/HXRopeKnotSprite.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "engine/QKBlend.h"
#include "engine/QKGL.h"
#include "platform/Log.h"

namespace {
template <class Init>
Ptr<HXRopeKnotSprite> makeKnot(Init init) {
    auto s = make<HXRopeKnotSprite>();
    if (!init(*s)) return nullptr;
    return s;
}

// Linear, with a and b as fractions of the way from the first corner to the second: 0.25 between
// 10 and 50 gives 20. Fractions outside 0 to 1 land outside the rectangle.
Point mapIntoRect(float a, float b, float x0, float y0, float x1, float y1) {
    return Point(x0 + a * (x1 - x0), y0 + b * (y1 - y0));
}
}  // namespace

Ptr<HXRopeKnotSprite> HXRopeKnotSprite::spriteWithSpriteFrameName(const std::string& name) {
    return makeKnot([&](HXRopeKnotSprite& s) { return s.initWithSpriteFrameName(name); });
}
Ptr<HXRopeKnotSprite> HXRopeKnotSprite::spriteWithFile(const std::string& file) {
    return makeKnot([&](HXRopeKnotSprite& s) { return s.initWithFile(file); });
}

HXRopeKnotSprite::HXRopeKnotSprite() = default;
HXRopeKnotSprite::~HXRopeKnotSprite() { releaseRopeData(); }

// Zeroing vertexCount_ is what sends drawing, scaling and the transform back to plain sprite
// behaviour.
void HXRopeKnotSprite::releaseRopeData() {
    ropeFrameBase_.clear();
    ropeFrame_.clear();
    ropeFrameVertexCopy_.clear();
    ropeIndices_.clear();
    vertexCount_ = indexCount_ = 0;
    ibo_.reset();
}

bool HXRopeKnotSprite::createSpriteWithRPointWithReferencePointsWithSerieIndecesWithFixPointWithYScalePoints(
    Point r, const cppArray<Point>& points, const cppArray<unsigned>& indices, const cppArray<unsigned>& fixPoints,
    const cppArray<unsigned>& yScalePoints) {
    const uint32_t n = points.count;
    // Indices are stored in 16 bits, so at most 65536 points can be addressed, and triangles need
    // indices in threes. The loops then check that every index, including those in both point
    // lists, names an existing point. A mesh without indices passes and draws nothing.
    bool ok = n > 0 && n <= std::numeric_limits<uint16_t>::max() + 1u && indices.count % 3 == 0;
    for (uint32_t i = 0; ok && i < indices.count; ++i) ok = indices.arr[i] < n;
    for (uint32_t i = 0; ok && i < fixPoints.count; ++i) ok = fixPoints.arr[i] < n;
    for (uint32_t i = 0; ok && i < yScalePoints.count; ++i) ok = yScalePoints.arr[i] < n;
    if (!ok) {
        QKLog("rope knot: a mesh of %u points and %u indexes is not drawable; the knot stays a plain sprite", n,
              indices.count);
        releaseRopeData();
        return false;
    }
    fixPoints_ = fixPoints;
    yScalePoints_ = yScalePoints;
    setReferencePointByRelativePoint(r);
    vertexCount_ = n;
    indexCount_ = indices.count;
    ropeFrameBase_.assign(n, qkV3F_C4B_T2F{});
    ropeFrame_.assign(n, qkV3F_C4B_T2F{});
    ropeFrameVertexCopy_.assign(n, qkVertex3F{});
    ropeIndices_.resize(indexCount_);
    for (unsigned i = 0; i < indexCount_; ++i) ropeIndices_[i] = static_cast<uint16_t>(indices.arr[i]);
    // Drops the old index buffer so that draw uploads the new indices.
    ibo_.reset();
    for (unsigned i = 0; i < n; ++i) {
        const Point p = points.arr[i];
        qkV3F_C4B_T2F& v = ropeFrameBase_[i];
        v.vertices = {p.x, p.y, 0};
        v.colors = {255, 255, 255, 255};
        // A rotated frame lies on its side in the texture, so the axes swap: (0.25, 0.75) becomes
        // u = 0.75, v = 0.25.
        v.texCoords = rectRotated_ ? qkTex2F{p.y, p.x} : qkTex2F{p.x, p.y};
    }
    updateRopeFrameVertices();
    updateRopeFrameTexCoords();
    updateRopeFrameColors();
    // Must follow updateRopeFrameVertices, since it takes the current drawn positions as the rest
    // shape.
    setVertexCopy();
    setDirty();
    return true;
}

// Fills the arrays with a regular grid in fractions of the quad, row by row, with neighbouring
// cells sharing corners. Two columns and one row give 6 points and 12 indices, the first cell
// using 0, 1, 3 and 1, 4, 3. A zero dimension leaves both arrays empty.
void HXRopeKnotSprite::gridMeshWithColumnsRows(unsigned columns, unsigned rows, cppArray<Point>& points,
                                               cppArray<unsigned>& indices) {
    points.count = indices.count = 0;
    if (columns == 0 || rows == 0) return;
    for (unsigned row = 0; row <= rows; ++row)
        for (unsigned col = 0; col <= columns; ++col)
            points.append(Point(static_cast<float>(col) / columns, static_cast<float>(row) / rows));
    const unsigned stride = columns + 1;
    for (unsigned row = 0; row < rows; ++row)
        for (unsigned col = 0; col < columns; ++col) {
            const unsigned a = row * stride + col;
            for (unsigned i : {a, a + 1, a + stride, a + 1, a + stride + 1, a + stride}) indices.append(i);
        }
}

void HXRopeKnotSprite::setReferencePointByRelativePoint(Point r) {
    const qkVertex3F& bl = quad_.bl.vertices;
    const qkVertex3F& tr = quad_.tr.vertices;
    referencePoint_ = mapIntoRect(r.x, r.y, bl.x, bl.y, tr.x, tr.y);
}

// ---- drawn vertices ----------------------------------------------------------------------------

void HXRopeKnotSprite::updateVertexPositionAtIndex(unsigned i) {
    if (i >= vertexCount_) return;
    const qkVertex3F& bl = quad_.bl.vertices;
    const qkVertex3F& tr = quad_.tr.vertices;
    const qkVertex3F& b = ropeFrameBase_[i].vertices;
    const Point p = mapIntoRect(b.x, b.y, bl.x, bl.y, tr.x, tr.y);
    ropeFrame_[i].vertices = {p.x, p.y, b.z};
}

void HXRopeKnotSprite::updateVertexTexCoordAtIndex(unsigned i) {
    if (i >= vertexCount_) return;
    const qkTex2F& bl = quad_.bl.texCoords;
    const qkTex2F& tr = quad_.tr.texCoords;
    const qkTex2F& b = ropeFrameBase_[i].texCoords;
    const Point t = mapIntoRect(b.u, b.v, bl.u, bl.v, tr.u, tr.v);
    ropeFrame_[i].texCoords = {t.x, t.y};
}

void HXRopeKnotSprite::updateVertexColorAtIndex(unsigned i) {
    if (i >= vertexCount_) return;
    const qkColor4B& b = ropeFrameBase_[i].colors;
    const qkColor4B& c = resultColor_;
    // The product is computed as int, so it can't overflow; a node value of 255 leaves the base
    // unchanged, and 128 over a base of 255 gives 128.
    auto channel = [](uint8_t base, uint8_t node) { return static_cast<uint8_t>(base * node / 255); };
    ropeFrame_[i].colors = {channel(b.r, c.r), channel(b.g, c.g), channel(b.b, c.b), channel(b.a, c.a)};
}

void HXRopeKnotSprite::updateRopeFrameVertices() {
    for (unsigned i = 0; i < vertexCount_; ++i) updateVertexPositionAtIndex(i);
}
void HXRopeKnotSprite::updateRopeFrameTexCoords() {
    for (unsigned i = 0; i < vertexCount_; ++i) updateVertexTexCoordAtIndex(i);
}
void HXRopeKnotSprite::updateRopeFrameColors() {
    for (unsigned i = 0; i < vertexCount_; ++i) updateVertexColorAtIndex(i);
}
void HXRopeKnotSprite::setVertexCopy() {
    for (unsigned i = 0; i < vertexCount_; ++i) ropeFrameVertexCopy_[i] = ropeFrame_[i].vertices;
}

Point HXRopeKnotSprite::vertexPositionAtIndex(unsigned i) const {
    if (i >= vertexCount_) return Point();
    return Point(ropeFrame_[i].vertices.x, ropeFrame_[i].vertices.y);
}
Point HXRopeKnotSprite::restPositionAtIndex(unsigned i) const {
    if (i >= vertexCount_) return Point();
    return Point(ropeFrameVertexCopy_[i].x, ropeFrameVertexCopy_[i].y);
}

// ---- scaling -----------------------------------------------------------------------------------

bool HXRopeKnotSprite::isFixPoint(unsigned i) const {
    return std::find(fixPoints_.arr, fixPoints_.arr + fixPoints_.count, i) != fixPoints_.arr + fixPoints_.count;
}
bool HXRopeKnotSprite::isYScalePoint(unsigned i) const {
    return std::find(yScalePoints_.arr, yScalePoints_.arr + yScalePoints_.count, i) !=
           yScalePoints_.arr + yScalePoints_.count;
}

// Scales about referencePoint_ from the rest shape, so repeated calls don't accumulate. In the
// non-uniform case the listed y-scale points use k and the others 1 / k, on both axes, while fixed
// points keep their last position. With k = 2, the reference at x = 50 and a rest x of 70, a
// y-scale point goes to 90 and an ordinary one to 60.
void HXRopeKnotSprite::applyScaleToVertices(float k, bool uniform) {
    if (vertexCount_ == 0) return;
    const float inverse = k != 0 ? 1 / k : 0;  // a knot pulled to nothing keeps its loops at the centre
    for (unsigned i = 0; i < vertexCount_; ++i) {
        float f = k;
        if (!uniform) {
            if (isFixPoint(i)) continue;
            f = isYScalePoint(i) ? k : inverse;
        }
        const qkVertex3F& rest = ropeFrameVertexCopy_[i];
        ropeFrame_[i].vertices.x = referencePoint_.x + f * (rest.x - referencePoint_.x);
        ropeFrame_[i].vertices.y = referencePoint_.y + f * (rest.y - referencePoint_.y);
    }
}

void HXRopeKnotSprite::setScale(float k) {
    QKSprite::setScale(k);
    applyScaleToVertices(k, true);
}

// The mesh doesn't take up this factor: no vertex is moved here, and nodeToParentTransform leaves
// it out.
void HXRopeKnotSprite::setScaleX(float k) { QKSprite::setScaleX(k); }

void HXRopeKnotSprite::setScaleY(float k) {
    QKSprite::setScaleY(k);
    applyScaleToVertices(k, false);
}

AffineTransform HXRopeKnotSprite::nodeToParentTransform() {
    if (vertexCount_ == 0) return QKSprite::nodeToParentTransform();
    const float sx = scaleX_, sy = scaleY_;
    // The scale is already in the vertices; leaving it in the matrix too would turn a factor of 2
    // into 4. The fields are put back afterwards so that the stored scale survives.
    scaleX_ = scaleY_ = 1;
    const AffineTransform t = QKSprite::nodeToParentTransform();
    scaleX_ = sx;
    scaleY_ = sy;
    return t;
}

// ---- drawing -----------------------------------------------------------------------------------

void HXRopeKnotSprite::draw() {
    if (vertexCount_ == 0 || usesBatchNode_) {
        QKSprite::draw();
        return;
    }
    if (!qkGLContextIsCurrent() || indexCount_ == 0) return;
    qkApplyBlendType(blendType_, colorsPlemultiplied());
    QKTexture2D::bindTexture(texture_ ? texture_->name() : 0);
    const auto* base = reinterpret_cast<const uint8_t*>(ropeFrame_.data());
    constexpr GLsizei stride = sizeof(qkV3F_C4B_T2F);
    glVertexPointer(3, GL_FLOAT, stride, base + offsetof(qkV3F_C4B_T2F, vertices));
    glColorPointer(4, GL_UNSIGNED_BYTE, stride, base + offsetof(qkV3F_C4B_T2F, colors));
    glTexCoordPointer(2, GL_FLOAT, stride, base + offsetof(qkV3F_C4B_T2F, texCoords));
    // The index data is uploaded only when bind fails, so later draws can reuse the buffer.
    if (!ibo_.bind() && !ibo_.setData(ropeIndices_.data(), ropeIndices_.size() * sizeof(uint16_t), GL_STATIC_DRAW))
        return;
    // With an index buffer bound, the null pointer means offset zero in it.
    qkDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount_), GL_UNSIGNED_SHORT, nullptr);
    ibo_.unbind();
}
