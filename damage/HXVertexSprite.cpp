/*
 * Draws a textured triangle fan whose outline can be moved point by point. Texture points are set
 * first, which fixes the number of vertices; the vertices are then placed one at a time, and
 * drawing pairs each with its texture coordinate. The coordinates are worked out from the sprite's
 * own quad on each draw, so changes to its rectangle or flips are picked up.
 */
#include "damage/HXVertexSprite.h"

#include <cstddef>

#include "engine/QKDirector.h"
#include "engine/QKBlend.h"
#include "engine/QKGL.h"
#include "engine/QKTexture2D.h"
#include "platform/Log.h"

Ptr<HXVertexSprite> HXVertexSprite::spriteWithTexture(QKTexture2D* texture) {
    auto s = make<HXVertexSprite>();
    return texture && s->initWithTexture(texture) ? s : nullptr;
}

Ptr<HXVertexSprite> HXVertexSprite::spriteWithSprite(QKSprite* source) {
    if (!source || !source->texture()) return nullptr;
    auto s = make<HXVertexSprite>();
    if (!s->initWithTextureRect(source->texture(), source->textureRect())) return nullptr;
    // Sets the rectangle again together with the rotation flag, which the initialiser was not
    // given.
    s->setTextureRectRotated(source->textureRect(), source->textureRectRotated());
    s->setFlipX(source->flipX());
    s->setFlipY(source->flipY());
    s->setColor(source->color());
    s->setOpacity(source->opacity());
    return s;
}

// Four points give six vertices: the centre, four outline points and the closing one. Every call
// resets all vertices to zero, so they have to be placed after the last call.
void HXVertexSprite::setTextureCoordinates(const std::vector<Point>& points) {
    textureCoords_.insert(textureCoords_.end(), points.begin(), points.end());
    vertices_.assign(textureCoords_.size() + 2, Point{0, 0});
}

void HXVertexSprite::setVertexAtIndex(const Point& p, size_t index) {
    if (index < vertices_.size()) {
        vertices_[index] = p;
        return;
    }
    if (!warned_) QKLog("vertex sprite: vertex %zu past the %zu there are; ignored", index, vertices_.size());
    warned_ = true;
}

qkTex2F HXVertexSprite::texCoordForPoint(const Point& p) const {
    // Fractions of the rectangle, then the quad's corners (which carry flips and rotation).
    const float m = qkContentScaleFactor() == 1.0f ? 2.0f : 1.0f;
    // At content scale 1 a sprite 50 points wide spans 100 texture points, so x = 50 gives the
    // fraction 0.5. An empty side gives 0 instead of a division by zero. Points outside the
    // rectangle are not clamped.
    const Size size = contentSize();
    const float fx = size.width > 0 ? p.x / (m * size.width) : 0;
    const float fy = size.height > 0 ? p.y / (m * size.height) : 0;
    const qkV3F_C4B_T2F_Quad& q = quad();
    // Moves from the bottom-left corner along the bottom and left edges. Both u and v are followed
    // on each edge, because in a rotated frame moving across the sprite changes v.
    return qkTex2F{q.bl.texCoords.u + fx * (q.br.texCoords.u - q.bl.texCoords.u) + fy * (q.tl.texCoords.u - q.bl.texCoords.u),
                   q.bl.texCoords.v + fx * (q.br.texCoords.v - q.bl.texCoords.v) + fy * (q.tl.texCoords.v - q.bl.texCoords.v)};
}

std::vector<qkTex2F> HXVertexSprite::fanTextureCoordinates() const {
    std::vector<qkTex2F> out;
    if (textureCoords_.empty()) return out;
    const float m = qkContentScaleFactor() == 1.0f ? 2.0f : 1.0f;
    const Size size = contentSize();
    out.push_back(texCoordForPoint(Point{m * size.width / 2, m * size.height / 2}));
    for (const Point& p : textureCoords_) out.push_back(texCoordForPoint(p));
    // Repeats the first outline point, which exists because an empty list returned earlier, so the
    // fan closes without a seam.
    out.push_back(out[1]);
    return out;
}

void HXVertexSprite::draw() {
    // Fewer than three vertices means no texture points were set, so past this line the coordinate
    // list is not empty and has as many entries as there are vertices.
    if (vertices_.size() < 3 || !texture()) return;
    const std::vector<qkTex2F> tex = fanTextureCoordinates();
    // One corner's colour tints the whole fan.
    const qkColor4B colour = quad().bl.colors;
    std::vector<qkV3F_C4B_T2F> fan(vertices_.size());
    for (size_t i = 0; i < fan.size(); ++i) {
        fan[i].vertices = qkVertex3F{vertices_[i].x, vertices_[i].y, 0};
        fan[i].colors = colour;
        fan[i].texCoords = i < tex.size() ? tex[i] : tex.back();
    }
    qkApplyBlendType(blendType(), colorsPlemultiplied());
    QKTexture2D::bindTexture(texture()->name());
    // The pointers below refer straight into the local array, so it must stay alive and unchanged
    // until the draw call.
    const auto* base = reinterpret_cast<const uint8_t*>(fan.data());
    constexpr GLsizei stride = sizeof(qkV3F_C4B_T2F);
    glVertexPointer(3, GL_FLOAT, stride, base + offsetof(qkV3F_C4B_T2F, vertices));
    glColorPointer(4, GL_UNSIGNED_BYTE, stride, base + offsetof(qkV3F_C4B_T2F, colors));
    glTexCoordPointer(2, GL_FLOAT, stride, base + offsetof(qkV3F_C4B_T2F, texCoords));
    qkDrawArrays(GL_TRIANGLE_FAN, 0, static_cast<GLsizei>(fan.size()));
}
