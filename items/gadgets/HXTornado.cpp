/*
 * Draws the funnel as a triangle strip rebuilt on every draw. Each draw first builds the strip
 * from the present edges and scroll, hands it to OpenGL, then advances both for the next one, so
 * the motion goes by drawings and not by time. The strip lives in one file-wide buffer shared by
 * all instances: a second funnel would overwrite the first one's, and lastStrip means something
 * only once hasLastStrip is true.
 */
#include "items/gadgets/HXTornado.h"

#include <algorithm>
#include <cmath>

#include "engine/HXWorldGlobals.h"
#include "engine/QKBlend.h"
#include "engine/QKDirector.h"
#include "engine/QKGL.h"
#include "engine/QKTexture2D.h"
#include "engine/QKTextureCache.h"
#include "platform/Clock.h"

namespace {
HXTornado::Strip gStrip;
bool gHasStrip = false;

// Heights climb in steps of 3 to 3.5 m from just below the ground; buildStrip needs them in rising
// order to walk the edge once from the bottom.
void makeEdge(HXTornado::Edge& e) {
    const float ptm = HXPTMRatio;
    e[0] = Point(1.5f * ptm * Random::minusOneToOne(), -0.5f * ptm * Random::unit() - 20);
    for (int i = 0; i + 1 < HXTornado::kControlPoints; ++i)
        e[i + 1] = Point(1.5f * ptm * Random::minusOneToOne(), e[i].y + 3 * ptm + 0.5f * ptm * Random::unit());
}
}  // namespace

const HXTornado::Strip& HXTornado::lastStrip() { return gStrip; }
bool HXTornado::hasLastStrip() { return gHasStrip; }

Ptr<HXTornado> HXTornado::spriteWithFile(const std::string& file) {
    auto s = make<HXTornado>();
    QKTexture2D* t = QKTextureCache::sharedTextureCache()->addImage(file);
    const Rect r = t ? Rect(0, 0, t->contentSize().width, t->contentSize().height) : Rect();
    return s->initWithTextureRect(t, r) ? s : Ptr<HXTornado>();
}

bool HXTornado::initWithTextureRect(QKTexture2D* texture, const Rect& rect) {
    if (!QKSprite::initWithTextureRect(texture, rect)) return false;
    dy_ = 0;
    dWidth_ = QKDirector::sharedDirector()->contentScaleFactor() == 1.0f ? 5.0f : 8.0f;
    makeEdge(leftPoints_);
    makeEdge(rightPoints_);
    return true;
}

// Row 4 gives 0.8 and row 23 gives 0.875; row 0 is fully clear, but the top row, 29, still keeps
// 0.125.
float HXTornado::rowOpacity(int i) {
    if (i < 5) return static_cast<float>(i) / 5.0f;
    if (i > 22) return static_cast<float>(30 - i) * 0.125f;
    return 1.0f;
}

void HXTornado::buildStrip(Strip& out, const Edge& left, const Edge& right, Point bl, Point br, float dy,
                           float dWidth, float worldHeight, float texturePixelsHigh, uint8_t opacity) {
    const float P = texturePixelsHigh > 0 ? texturePixelsHigh : 1.0f;
    int li = 0, ri = 0;
    auto edgeX = [](const Edge& e, int& seg, float y) {
        // One step per row is enough while rows lie closer than the 3 m between points. The limit
        // of 13 keeps seg + 1 on the last point, 14.
        if (seg < kControlPoints - 2 && e[seg + 1].y < y) ++seg;
        const Point a = e[seg], b = e[seg + 1];
        const float span = b.y - a.y;
        const float f = span != 0 ? (y - a.y) / span : 0.0f;
        return a.x + (b.x - a.x) * std::sin(f * static_cast<float>(M_PI) / 2);
    };
    for (int i = 0; i < kRows; ++i) {
        const float y = worldHeight * static_cast<float>(i) / 29.0f;
        const float v = dy + 0.33f * (worldHeight / P) * static_cast<float>(29 - i) / 29.0f;
        out.texCoords[2 * i] = Point(0, v);
        out.texCoords[2 * i + 1] = Point(1, v);
        const float xl = edgeX(left, li, y), xr = edgeX(right, ri, y);
        // Rows below 4 are drawn in, rows above it spread: with dWidth 5, row 0 loses 20 points a
        // side and row 29 gains 125.
        const float widen = dWidth * static_cast<float>(i - 4);
        out.vertices[2 * i] = Point(xl + bl.x - widen, bl.y + y);
        out.vertices[2 * i + 1] = Point(xr + br.x + widen, br.y + y);
        const float a = std::clamp(static_cast<float>(opacity) * rowOpacity(i) / 255.0f, 0.0f, 1.0f);
        out.colors[2 * i] = out.colors[2 * i + 1] = {a, a, a, a};
    }
}

void HXTornado::riseEdge(Edge& e) {
    const float ptm = HXPTMRatio;
    for (Point& p : e) p.y += 0.05f * ptm;
    if (e[0].y > 0) {
        // Copied from the top down so that no point is overwritten before it has moved up. The new
        // point starts 3 to 3.5 m below the ground, which keeps the spacing of makeEdge.
        for (int i = kControlPoints - 1; i > 0; --i) e[i] = e[i - 1];
        e[0] = Point(1.5f * ptm * Random::minusOneToOne(), -0.5f * ptm * Random::unit() - 3 * ptm);
    }
}

void HXTornado::draw() {
    const float H = HXPTMRatio * HXWorldSize.y;
    const float P = texture() ? static_cast<float>(texture()->pixelsHigh()) : 1.0f;
    const Point bl(quad_.bl.vertices.x, quad_.bl.vertices.y), br(quad_.br.vertices.x, quad_.br.vertices.y);
    buildStrip(gStrip, leftPoints_, rightPoints_, bl, br, dy_, dWidth_, H, P, opacity());
    gHasStrip = true;
    qkApplyBlendType(blendType(), colorsPlemultiplied());
    QKTexture2D::bindTexture(texture() ? texture()->name() : 0);
    glVertexPointer(2, GL_FLOAT, 0, gStrip.vertices.data());
    glColorPointer(4, GL_FLOAT, 0, gStrip.colors.data());
    glTexCoordPointer(2, GL_FLOAT, 0, gStrip.texCoords.data());
    qkDrawArrays(GL_TRIANGLE_STRIP, 0, kVertices);
    dy_ += 0.025f;
    if (dy_ >= 1) dy_ = 0;
    riseEdge(leftPoints_);
    riseEdge(rightPoints_);
}
