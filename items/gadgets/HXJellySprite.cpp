/*
 * Draws the jelly as a soft mesh whose corners are moved from outside while its texture stays
 * pinned to a fixed outline. A caller fills the vertices with setVertIndex, shifts them once with
 * applyAnchorPoint, and draw pairs them by index with freshly worked out texture coordinates.
 * Vertex 0 is the centre and the last must repeat vertex 1, or the fan shows a gap.
 */
#include "items/gadgets/HXJellySprite.h"

#include <algorithm>

#include "engine/QKBlend.h"
#include "engine/QKDirector.h"
#include "engine/QKGL.h"
#include "engine/QKTexture2D.h"

const std::array<Point, HXJellySprite::kOutline>& HXJellySprite::outline() {
    static const std::array<Point, kOutline> table = {
        Point(-0.5f, 52.0f),       Point(9.1f, 99.2f),        Point(24.478f, 145.075f),  Point(51.0f, 201.5f),
        Point(73.6f, 235.7f),      Point(114.0f, 236.0f),     Point(161.475f, 236.801f), Point(215.475f, 236.801f),
        Point(251.993f, 237.0f),   Point(278.0f, 203.0f),     Point(302.687f, 151.642f), Point(321.202f, 99.179f),
        Point(330.993f, 46.612f),  Point(321.687f, 18.216f),  Point(250.418f, 1.933f),   Point(160.388f, 0.201f),
        Point(70.739f, 2.925f),    Point(8.0f, 16.0f)};
    return table;
}

Ptr<HXJellySprite> HXJellySprite::spriteWithSpriteFrameName(const std::string& name) {
    auto s = make<HXJellySprite>();
    return s->initWithSpriteFrameName(name) ? s : nullptr;
}

void HXJellySprite::setVertIndex(float x, float y, unsigned index) {
    if (index < kVertices) vertices_[index] = Point(x, y);
}

// The shift is added to whatever is stored, so the vertices must be set anew before each call; a
// second call alone would move the mesh twice.
void HXJellySprite::applyAnchorPoint() {
    const Size s = contentSize();
    for (Point& v : vertices_) {
        v.x += s.width / 2;
        v.y += s.height / 2;
    }
}

std::array<Point, HXJellySprite::kVertices> HXJellySprite::textureCoordinates() const {
    std::array<Point, kVertices> uv{};
    const qkV3F_C4B_T2F_Quad& q = quad();
    // The corners are sorted by value because a flipped or rotated frame stores them in another
    // order.
    const float left = std::min({q.bl.texCoords.u, q.br.texCoords.u, q.tl.texCoords.u, q.tr.texCoords.u});
    const float right = std::max({q.bl.texCoords.u, q.br.texCoords.u, q.tl.texCoords.u, q.tr.texCoords.u});
    const float top = std::min({q.bl.texCoords.v, q.br.texCoords.v, q.tl.texCoords.v, q.tr.texCoords.v});
    const float bottom = std::max({q.bl.texCoords.v, q.br.texCoords.v, q.tl.texCoords.v, q.tr.texCoords.v});
    QKTexture2D* tex = texture();
    // A missing or empty texture counts as 1 pixel, which keeps the divisions below defined.
    const float W = tex && tex->pixelsWide() ? static_cast<float>(tex->pixelsWide()) : 1;
    const float H = tex && tex->pixelsHigh() ? static_cast<float>(tex->pixelsHigh()) : 1;
    // The table is in large-picture pixels: at content scale 2 they are used as they stand, at
    // scale 1 they are halved.
    const float half = qkContentScaleFactor() / 2;
    uv[0] = Point((left + right) / 2, (top + bottom) / 2);
    for (unsigned i = 0; i < kOutline; ++i) {
        const Point t = outline()[i];
        // A frame packed on its side swaps the axes. Upright at scale 1 in a texture 512 wide, the
        // outline point (51, 201.5) lies 25.5 / 512 right of the left edge.
        uv[i + 1] = textureRectRotated() ? Point(left + t.y * half / W, bottom - t.x * half / H)
                                         : Point(left + t.x * half / W, bottom - t.y * half / H);
    }
    uv[kVertices - 1] = uv[1];
    return uv;
}

void HXJellySprite::draw() {
    // One buffer for every jelly: refilled by each draw.
    static std::array<Point, kVertices> texCoords;
    texCoords = textureCoordinates();
    QKTexture2D* tex = texture();
    // The mesh carries no colours, so GL must not read a colour array for it; the array is
    // switched on again at the end for the drawing that follows.
    glDisableClientState(GL_COLOR_ARRAY);
    glColor4f(1, 1, 1, 1);
    qkApplyBlendType(blendType(), colorsPlemultiplied());
    QKTexture2D::bindTexture(tex ? tex->name() : 0);
    glVertexPointer(2, GL_FLOAT, sizeof(Point), vertices_.data());
    glTexCoordPointer(2, GL_FLOAT, sizeof(Point), texCoords.data());
    qkDrawArrays(GL_TRIANGLE_FAN, 0, static_cast<GLsizei>(kVertices));
    glEnableClientState(GL_COLOR_ARRAY);
}
