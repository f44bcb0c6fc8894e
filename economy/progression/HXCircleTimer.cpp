/*
 * Draws the sprite as triangles of its own instead of a single quad. The outline is cached as the
 * centre plus the corners and side middles; setCutAngle copies those still visible, adds the exact
 * edge point and a soft wedge, and writes the indices that draw sends to GL. A new texture rect
 * resets the outline to the whole, so the cut angle has to be set again after it.
 */
#include "economy/progression/HXCircleTimer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "engine/QKBlend.h"
#include "engine/QKGL.h"
#include "engine/QKTexture2D.h"

void HXCircleTimer::setTextureRectRotatedUntrimmedSize(const Rect& rect, bool rotated, Size untrimmedSize) {
    QKSprite::setTextureRectRotatedUntrimmedSize(rect, rotated, untrimmedSize);
    initDefaultVertices();
}

void HXCircleTimer::initDefaultVertices() {
    const float w = contentSize().width, h = contentSize().height;
    // The centre, then the outline from the top middle counter-clockwise.
    const Point outline[kMaxVertices] = {{w / 2, h / 2}, {w / 2, h}, {0, h},     {0, h / 2},     {0, 0},     {w / 2, 0},
                                         {w, 0},         {w, h / 2}, {w, h},     {w / 2, h},     {w / 2, h}, {0, 0}};
    for (unsigned i = 0; i < kMaxVertices; ++i) vertices_[i] = defaultVertices_[i] = outline[i];
    activeVerticesCount_ = kMaxVertices;
}

void HXCircleTimer::setVertexAtIndex(Point p, unsigned index) {
    if (index < kMaxVertices) vertices_[index] = p;
}

void HXCircleTimer::setCutAngle(float x) {
    // An angle that is not finite counts as 0, the whole disc.
    x = std::clamp(std::isfinite(x) ? x : 0.0f, 0.0f, 360.0f);
    const float w = contentSize().width, h = contentSize().height;
    // k is the number of outline vertices kept, centre included, and so the index of the cut edge
    // point: for 100 degrees, floor(260 / 45) + 2 = 7, so vertices 0 to 6 stay and the edge point
    // is number 7.
    unsigned k = static_cast<unsigned>(std::floor((360 - x) / 45)) + 2;
    // An angle of 0 gives 10; with 9 the last vertex, k + 2, is 11 and still fits the array.
    if (k == 10) k = 9;
    for (unsigned i = 0; i < k; ++i) vertices_[i] = defaultVertices_[i];
    const Point c{w / 2, h / 2};
    const float r = 0.7f * w;
    const float phi = (90 - x) * std::numbers::pi_v<float> / 180;
    // The wedge's width in radians; past 270 degrees it shrinks from 0.05 to 0, so nothing is left
    // at 360.
    const float delta = x > 270 ? (360 - x) * 0.2f / 360 : 0.05f;
    setVertexAtIndex({c.x + r * std::cos(phi), c.y + r * std::sin(phi)}, k);
    setVertexAtIndex({c.x + r * std::cos(phi + delta), c.y + r * std::sin(phi + delta)}, k + 1);
    // A second centre, so the wedge can be transparent there while the fan's centre keeps its full
    // colour.
    setVertexAtIndex(c, k + 2);
    activeVerticesCount_ = k + 3;
    currentCutAngle_ = x;
    unsigned n = 0;
    // k - 1 fan triangles around vertex 0, then one wedge: k = 9 gives 9 triangles, the 27 indices
    // the array holds.
    for (unsigned j = 0; j + 2 <= k; ++j) {
        indices_[n++] = 0;
        indices_[n++] = static_cast<uint16_t>(j + 1);
        indices_[n++] = static_cast<uint16_t>(j + 2);
    }
    indices_[n++] = static_cast<uint16_t>(k + 2);
    indices_[n++] = static_cast<uint16_t>(k);
    indices_[n++] = static_cast<uint16_t>(k + 1);
}

// Texture coordinates follow the quad's corners, so a rotated, flipped or padded frame maps the
// same way the sprite itself draws it: bottom-left plus the two edges in proportion.
qkTex2F HXCircleTimer::texCoordsForPoint(Point p) const {
    const float w = contentSize().width, h = contentSize().height;
    const float fx = w > 0 ? p.x / w : 0, fy = h > 0 ? p.y / h : 0;
    const qkTex2F bl = quad_.bl.texCoords, br = quad_.br.texCoords, tl = quad_.tl.texCoords;
    return {bl.u + (br.u - bl.u) * fx + (tl.u - bl.u) * fy, bl.v + (br.v - bl.v) * fx + (tl.v - bl.v) * fy};
}

void HXCircleTimer::draw() {
    if (activeVerticesCount_ < 3 || !qkGLContextIsCurrent() || !texture_) return;
    qkApplyBlendType(blendType_, colorsPlemultiplied());
    const qkV3F_C4B_T2F& bl = quad_.bl;
    std::array<qkV3F_C4B_T2F, kMaxVertices> v{};
    const unsigned n = activeVerticesCount_;
    for (unsigned i = 0; i < n; ++i) {
        const Point p = vertices_[i];
        v[i].vertices = {p.x, p.y, 0};
        v[i].texCoords = texCoordsForPoint(p);
        v[i].colors = bl.colors;
    }
    v[n - 3].colors.a = 200;
    v[n - 2].colors.a = 0;
    v[n - 1].colors.a = 0;
    // Premultiplied colours must shrink with alpha, or the faded corners would still add light: at
    // alpha 200 a red of 100 becomes 78.
    if (colorsPlemultiplied())
        for (unsigned i = n - 3; i < n; ++i) {
            const float a = v[i].colors.a / 255.0f;
            v[i].colors.r = static_cast<GLubyte>(bl.colors.r * a);
            v[i].colors.g = static_cast<GLubyte>(bl.colors.g * a);
            v[i].colors.b = static_cast<GLubyte>(bl.colors.b * a);
        }
    QKTexture2D::bindTexture(texture_->name());
    const auto* base = reinterpret_cast<const uint8_t*>(v.data());
    constexpr GLsizei stride = sizeof(qkV3F_C4B_T2F);
    glVertexPointer(3, GL_FLOAT, stride, base + offsetof(qkV3F_C4B_T2F, vertices));
    glColorPointer(4, GL_UNSIGNED_BYTE, stride, base + offsetof(qkV3F_C4B_T2F, colors));
    glTexCoordPointer(2, GL_FLOAT, stride, base + offsetof(qkV3F_C4B_T2F, texCoords));
    qkDrawElements(GL_TRIANGLES, static_cast<GLsizei>(trianglesCount() * 3), GL_UNSIGNED_SHORT, indices_.data());
}
