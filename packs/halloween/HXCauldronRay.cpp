/*
 * Draws the beam as one triangle strip that is rebuilt on each draw. buildStrip reads the side
 * points, the scroll offset and the sprite's bottom corners and fills the vertex, colour and
 * texture arrays; draw hands these to GL and then calls advance for the next frame. Vertices and
 * colours lie in buffers shared by all rays, so a ray must build its strip right before drawing
 * it.
 */
#include "packs/halloween/HXCauldronRay.h"

#include <algorithm>
#include <cmath>

#include "engine/HXWorldGlobals.h"
#include "engine/QKBlend.h"
#include "engine/QKGL.h"
#include "engine/QKTexture2D.h"
#include "platform/Clock.h"

namespace {
float gVertices[HXCauldronRay::kVertices * 2];
float gColours[HXCauldronRay::kVertices * 4];

// x of an edge at height y, segment index advanced at most once a row and never past 13.
float edgeX(const std::array<Point, HXCauldronRay::kPoints>& p, int& index, float y) {
    if (y > p[index + 1].y && index < HXCauldronRay::kPoints - 2) ++index;
    const Point a = p[index], b = p[index + 1];
    const float span = b.y - a.y;
    // The sine eases towards the upper point: halfway up a segment, u = 0.5 gives 0.71 of the
    // sideways step. Two points at one height give u = 0 rather than a division by zero.
    const float u = span != 0 ? (y - a.y) / span : 0;
    return a.x + (b.x - a.x) * std::sin(u * static_cast<float>(M_PI) / 2);
}

// The lowest point enters at -3 m, stands at 0 after six calls and passes it on the seventh, when
// the list shifts up, the top point drops out and a new one enters. So the row at height 0 always
// has a point at or below it.
void rise(std::array<Point, HXCauldronRay::kPoints>& p) {
    for (Point& q : p) q.y += 0.5f * HXPTMRatio;
    if (p[0].y > 0) {
        // Runs from the top down so that each point is copied before it is overwritten.
        for (int k = HXCauldronRay::kPoints - 2; k >= 0; --k) p[k + 1] = p[k];
        p[0] = Point(0.25f * Random::minusOneToOne() * HXPTMRatio, -3 * HXPTMRatio);
    }
}
}  // namespace

const float* HXCauldronRay::vertexBuffer() { return gVertices; }
const float* HXCauldronRay::colourBuffer() { return gColours; }

Ptr<HXCauldronRay> HXCauldronRay::rayWithFile(const std::string& file) {
    auto ray = make<HXCauldronRay>();
    if (!ray->initWithFile(file)) return nullptr;
    return ray;
}

bool HXCauldronRay::initWithTextureRect(QKTexture2D* texture, const Rect& rect) {
    if (!QKSprite::initWithTextureRect(texture, rect)) return false;
    dy_ = 0;
    needToFade_ = false;
    // Both edges start with the same offsets and drift apart as rise feeds each its own random
    // points.
    for (int k = 0; k < kPoints; ++k) {
        const float x = 0.25f * Random::minusOneToOne() * HXPTMRatio;
        const float y = (-3 + 3 * static_cast<float>(k)) * HXPTMRatio;
        leftPoints_[k] = Point(x, y);
        rightPoints_[k] = Point(x, y);
    }
    return true;
}

void HXCauldronRay::buildStrip(float H, float textureHeight) {
    const float h = H / kRows;
    // The texture repeats 0.33 H / textureHeight times over the 30 rows: H = 900 and a height of
    // 100 give 2.97 repeats, 0.099 a row.
    const float t = textureHeight > 0 ? (H / textureHeight * 0.33f) / kRows : 0;
    const qkV3F_C4B_T2F_Quad& q = quad();
    const Point bl(q.bl.vertices.x, q.bl.vertices.y), br(q.br.vertices.x, q.br.vertices.y);
    const float base = opacity() == 255 ? 1.0f : 0.0f;
    int L = 0, K = 0;
    for (int Q = 0; Q < kRows; ++Q) {
        const int J = kRows - Q;
        const float y = static_cast<float>(Q) * h;
        texCoords_[2 * Q] = Point(0, t * static_cast<float>(J) + dy_);
        texCoords_[2 * Q + 1] = Point(1, t * static_cast<float>(J) + dy_);
        const float xl = edgeX(leftPoints_, L, y);
        const float xr = edgeX(rightPoints_, K, y);
        gVertices[4 * Q + 0] = bl.x + xl;
        gVertices[4 * Q + 1] = bl.y + y;
        gVertices[4 * Q + 2] = br.x + xr;
        gVertices[4 * Q + 3] = br.y + y;
        float a = base;
        if (needToFade_) a *= static_cast<float>(J) / kRows;
        a = std::clamp(a, 0.0f, 1.0f);
        // Eight floats are the two vertices of a row; red, green and blue take the same value as
        // alpha, so a fading row darkens too.
        for (int i = 0; i < 8; ++i) gColours[8 * Q + i] = a;
    }
}

void HXCauldronRay::advance() {
    dy_ += 0.1f;
    // Ten steps make one whole texture repeat, so the jump back to 0 does not show.
    if (dy_ >= 1) dy_ = 0;
    rise(leftPoints_);
    rise(rightPoints_);
}

void HXCauldronRay::draw() {
    QKTexture2D* tex = texture();
    if (!tex) return;
    const float H = (HXWorldSize.y + 3) * HXPTMRatio - position().y;
    buildStrip(H, static_cast<float>(tex->pixelsHigh()));
    qkApplyBlendType(blendType(), colorsPlemultiplied());
    QKTexture2D::bindTexture(tex->name());
    glVertexPointer(2, GL_FLOAT, 0, gVertices);
    // Stride 0 makes GL read the points as packed float pairs, so Point must hold just two floats.
    glTexCoordPointer(2, GL_FLOAT, 0, texCoords_.data());
    glColorPointer(4, GL_FLOAT, 0, gColours);
    qkDrawArrays(GL_TRIANGLE_STRIP, 0, kVertices);
    advance();
}
