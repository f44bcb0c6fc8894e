/*
 * Draws a stretchable sprite with an end cap on either side as a single indexed mesh. The indices
 * are fixed at construction, while the vertices are rebuilt when either texture rectangle is set,
 * and draw() sends the stored arrays. The mesh copies the sprite's quad and colour, so it is as
 * current as the last updateVertices().
 */
#include "items/gadgets/HXAdhesiveSprite.h"

#include <cstddef>

#include "engine/QKBlend.h"
#include "engine/QKGL.h"
#include "engine/QKTexture2D.h"

Ptr<HXAdhesiveSprite> HXAdhesiveSprite::spriteWithFileRect(const std::string& file, const Rect& rect) {
    auto s = make<HXAdhesiveSprite>();
    return s->initWithFileRect(file, rect) ? s : nullptr;
}

HXAdhesiveSprite::HXAdhesiveSprite() {
    for (uint16_t q = 0; q < 3; ++q) {
        const uint16_t b = static_cast<uint16_t>(4 * q);
        // Vertices come as top left, bottom left, top right, bottom right, so the second quad's
        // triangles are 4, 5, 6 and 5, 6, 7.
        const uint16_t tri[6] = {b, static_cast<uint16_t>(b + 1), static_cast<uint16_t>(b + 2),
                                 static_cast<uint16_t>(b + 1), static_cast<uint16_t>(b + 2), static_cast<uint16_t>(b + 3)};
        for (unsigned k = 0; k < 6; ++k) indices_[6 * q + k] = tri[k];
    }
}

void HXAdhesiveSprite::setTextureRectRotatedUntrimmedSize(const Rect& rect, bool rotated, Size untrimmedSize) {
    QKSprite::setTextureRectRotatedUntrimmedSize(rect, rotated, untrimmedSize);
    updateVertices();
}

void HXAdhesiveSprite::setEdgeTexRect(const Rect& rect) {
    edgeTexRect_ = rect;
    updateVertices();
}

void HXAdhesiveSprite::updateVertices() {
    QKTexture2D* tex = texture();
    // A missing or empty texture counts as size 1, which avoids a division by zero.
    const float W = tex && tex->pixelsWide() ? static_cast<float>(tex->pixelsWide()) : 1;
    const float H = tex && tex->pixelsHigh() ? static_cast<float>(tex->pixelsHigh()) : 1;
    const float ex = edgeTexRect_.origin.x, ey = edgeTexRect_.origin.y, ew = edgeTexRect_.size.width, eh = edgeTexRect_.size.height;
    const float uL = ex / W, uR = (ex + ew) / W, vT = ey / H, vB = (ey + eh) / H;
    const float w = contentSize().width;
    const qkColor4B c = quad().tl.colors;
    auto put = [&](unsigned i, float x, float y, float u, float v) {
        vertices_[i].vertices = qkVertex3F{x, y, 0};
        vertices_[i].colors = c;
        vertices_[i].texCoords = qkTex2F{u, v};
    };
    put(0, -ew, eh, uL, vT);
    put(1, -ew, 0, uL, vB);
    put(2, 0, eh, uR, vT);
    put(3, 0, 0, uR, vB);
    const qkV3F_C4B_T2F_Quad& q = quad();
    vertices_[4] = q.tl;
    vertices_[5] = q.bl;
    vertices_[6] = q.tr;
    vertices_[7] = q.br;
    // The right cap swaps uL and uR, which mirrors the image. With a strip 100 wide and a cap 8
    // wide, the left cap spans -8 to 0 and the right one 100 to 108.
    put(8, w, eh, uR, vT);
    put(9, w, 0, uR, vB);
    put(10, w + ew, eh, uL, vT);
    put(11, w + ew, 0, uL, vB);
}

void HXAdhesiveSprite::draw() {
    QKTexture2D* tex = texture();
    qkApplyBlendType(blendType(), colorsPlemultiplied());
    QKTexture2D::bindTexture(tex ? tex->name() : 0);
    // The three pointers share one interleaved array: the stride is a whole vertex, and offsetof
    // picks out the field.
    const auto* base = reinterpret_cast<const uint8_t*>(vertices_.data());
    constexpr GLsizei stride = sizeof(qkV3F_C4B_T2F);
    glVertexPointer(3, GL_FLOAT, stride, base + offsetof(qkV3F_C4B_T2F, vertices));
    glColorPointer(4, GL_UNSIGNED_BYTE, stride, base + offsetof(qkV3F_C4B_T2F, colors));
    glTexCoordPointer(2, GL_FLOAT, stride, base + offsetof(qkV3F_C4B_T2F, texCoords));
    qkDrawElements(GL_TRIANGLES, kIndices, GL_UNSIGNED_SHORT, indices_.data());
}
