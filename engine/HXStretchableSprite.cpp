/*
 * Draws a sprite frame over a caller-supplied mesh instead of a quad. The factory loads the frame,
 * sizes the vertex array from the texture points and turns those into texture coordinates;
 * positions and colours come later through their own setters. All three setters write into one
 * interleaved array, which draw() hands to GL.
 */
#include "engine/HXStretchableSprite.h"

#include <cstddef>

#include "engine/QKGL.h"
#include "engine/QKSpriteFrameCache.h"
#include "platform/ClassRegistry.h"
#include "platform/Log.h"

GRUMBO_REGISTER_CLASS(HXStretchableSprite, QKSprite);

Ptr<HXStretchableSprite> HXStretchableSprite::spriteWithSpriteFrameNameTexPoints(const std::string& frameName,
                                                                                const cppArray<Point>& texPoints) {
    return spriteWithSpriteFrameNameTexPointsDrawType(frameName, texPoints, GL_TRIANGLE_STRIP);
}

Ptr<HXStretchableSprite> HXStretchableSprite::spriteWithSpriteFrameNameTexPointsDrawType(
    const std::string& frameName, const cppArray<Point>& texPoints, uint16_t drawType) {
    auto s = make<HXStretchableSprite>();
    if (!s->initWithSpriteFrameName(frameName)) return nullptr;
    s->setDrawType(drawType);
    // Vertices must exist before the texture points are set, as the setter fills only as many as
    // verticesCount_ says.
    s->initVertices(texPoints.count);
    s->setTexturePoints(texPoints);
    s->setAnchorPoint(Point());
    return s;
}

// Starts the mesh afresh, so positions, colours and texture coordinates set earlier are lost.
void HXStretchableSprite::initVertices(unsigned n) {
    vertices_.clear();
    verticesCount_ = 0;
    for (unsigned i = 0; i < n; ++i) {
        if (!vertices_.append(qkV3F_C4B_T2F{})) break;  // logged by the array
        // Counts only vertices really appended, which keeps the setters and draw() inside the
        // array when it cannot grow.
        ++verticesCount_;
    }
}

// Extra entries are accepted and ignored, but too few refuse the whole call: 3 points for 4
// vertices change nothing.
bool HXStretchableSprite::fits(uint32_t count, const char* what) const {
    if (count >= verticesCount_) return true;
    QKLog("stretchable sprite: %u %s for %u vertices", count, what, verticesCount_);
    return false;
}

void HXStretchableSprite::setTexturePoints(const cppArray<Point>& points) {
    if (!fits(points.count, "texture points")) return;
    QKTexture2D* t = texture_.get();
    if (!t || !t->pixelsWide() || !t->pixelsHigh()) return;
    const float W = static_cast<float>(t->pixelsWide()), H = static_cast<float>(t->pixelsHigh());
    const Rect& r = rect_;
    for (unsigned i = 0; i < verticesCount_; ++i) {
        const Point p = points[i];
        // Unrotated points count upwards from the frame's bottom left, while v runs downwards. For
        // a frame at (10, 20) sized 30x40 in a 100x100 texture, point (0, 0) gives (0.1, 0.6) and
        // (30, 40) gives (0.4, 0.2). A rotated frame swaps the axes: (5, 10) gives (0.2, 0.25).
        vertices_[i].texCoords = rectRotated_ ? qkTex2F{(r.origin.x + p.y) / W, (p.x + r.origin.y) / H}
                                              : qkTex2F{(r.origin.x + p.x) / W, (r.origin.y + r.size.height - p.y) / H};
    }
}

void HXStretchableSprite::setVertices(const cppArray<Point>& points) {
    if (!fits(points.count, "positions")) return;
    for (unsigned i = 0; i < verticesCount_; ++i) vertices_[i].vertices = {points[i].x, points[i].y, 0};
}

void HXStretchableSprite::setColors(const cppArray<qkColor4B>& colors) {
    if (!fits(colors.count, "colours")) return;
    for (unsigned i = 0; i < verticesCount_; ++i) vertices_[i].colors = colors[i];
}

void HXStretchableSprite::draw() {
    if (!qkGLContextIsCurrent() || verticesCount_ == 0) return;
    qkApplyBlendType(blendType_, colorsPlemultiplied());
    QKTexture2D::bindTexture(texture_ ? texture_->name() : 0);
    glColor4f(1, 1, 1, 1);
    // These are addresses in the vertex array itself, so no buffer object may be bound to
    // GL_ARRAY_BUFFER here, or GL would take them as offsets.
    const auto* base = reinterpret_cast<const uint8_t*>(vertices_.arr);
    constexpr GLsizei stride = sizeof(qkV3F_C4B_T2F);
    glColorPointer(4, GL_UNSIGNED_BYTE, stride, base + offsetof(qkV3F_C4B_T2F, colors));
    glVertexPointer(3, GL_FLOAT, stride, base + offsetof(qkV3F_C4B_T2F, vertices));
    glTexCoordPointer(2, GL_FLOAT, stride, base + offsetof(qkV3F_C4B_T2F, texCoords));
    qkDrawArrays(drawType_, 0, static_cast<GLsizei>(verticesCount_));
}
