/*
 * Bends a flat sprite frame along a parabola and draws it as a triangle strip. updateStrip() turns
 * the frame's texture coordinates and the curve into pairs of inner and outer vertices, then
 * derives the string's three points from the outermost pairs. draw() repeats that work each time,
 * so the setters only need to store values, and the points change at the next updateStrip().
 */
#include "items/weapons/HXBowSprite.h"

#include <cmath>

#include "engine/QKDirector.h"
#include "engine/QKGL.h"
#include "engine/QKSpriteFrameCache.h"
#include "engine/QKTexture2D.h"
#include "platform/Log.h"

bool HXBowSprite::initWithFrameName(const std::string& frameName) {
    if (!QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName)) {
        QKLog("HXBowSprite: no frame %s", frameName.c_str());
        return false;
    }
    return initWithSpriteFrameName(frameName);
}

void HXBowSprite::updateStrip() {
    const QKTexture2D* tex = texture();
    if (!tex || !tex->pixelsWide() || !tex->pixelsHigh()) return;
    const float W = static_cast<float>(tex->pixelsWide()), H = static_cast<float>(tex->pixelsHigh());
    const qkV3F_C4B_T2F_Quad& q = quad();
    const float ur = q.br.texCoords.u, vb = q.br.texCoords.v;
    const float ul = q.tl.texCoords.u, vt = q.tl.texCoords.v;
    const float du = ul - ur, dv = vt - vb;
    const bool rotated = textureRectRotated();
    // The band runs over the frame's width from x = 0: this engine's texture coordinates grow to
    // the right, so the width is the size of du (or dv), and the string's ends sit 3 × scale in
    // from the tips.
    const float E = std::fabs(rotated ? dv * H : du * W);
    // F is signed. For an unrotated frame whose v grows downwards, dv is negative and F is minus
    // the height, which puts the outer edge above the inner one.
    const float F = rotated ? -du * W : dv * H;
    // A frame without width would make the next line divide by zero; the earlier strip and points
    // stay in place.
    if (std::fabs(E) < 1e-6f) return;
    // This makes y = (curve * o / E)^2, so the tips, at o = E / 2, rise by curve^2 / 4 whatever
    // the width: 9 for a curve of 6, 25 for a curve of 10.
    const float k = (curve_ / E) * (curve_ / E);
    for (int j = 0; j < kSections; ++j) {
        // Sixteen sections have 15 gaps, so o runs evenly from E / 2 down to -E / 2. For E = 150
        // that is 75, 65 and so on to -75, and x runs from 150 to 0.
        const float o = E / 2 - static_cast<float>(j) * E / 15;
        const float x = E / 2 + o, y = k * o * o;
        // The slope at o is 2ko, and dividing by n gives the normal unit length. The outer edge is
        // therefore |F| from the inner one at every section, and the band keeps its thickness as
        // it bends.
        const float n = std::sqrt((2 * k * o) * (2 * k * o) + 1);
        const float step = static_cast<float>(j) / 15;
        StripVertex& inner = strip_[2 * j];
        StripVertex& outer = strip_[2 * j + 1];
        inner.x = x;
        inner.y = y;
        outer.x = x + F * 2 * k * o / n;
        outer.y = y - F / n;
        if (!rotated) {
            inner.u = outer.u = ur + step * du;
            inner.v = vt;
            outer.v = vb;
        } else {
            // In a rotated frame the texture's axes are swapped, so the position along the bow
            // runs through v and the thickness through u.
            inner.u = ul;
            outer.u = ur;
            inner.v = outer.v = vb + step * dv;
        }
    }
    const QKDirector* director = QKDirector::sharedDirector();
    const float s = director ? director->contentScaleFactor() : 1.0f;
    // The outer vertices of the first and last sections are the right and left tips, since x falls
    // as j grows.
    const StripVertex& first = strip_[1];
    const StripVertex& last = strip_[2 * kSections - 1];
    beginPoint_ = Point(first.x - 3 * s, first.y - 3 * s);
    endPoint_ = Point(last.x + 3 * s, last.y - 3 * s);
    midPoint_ = Point((beginPoint_.x + endPoint_.x) / 2, (beginPoint_.y + endPoint_.y) / 2 + kOffSet_);
}

void HXBowSprite::draw() {
    updateStrip();
    if (!texture()) return;
    qkApplyBlendType(blendType(), colorsPlemultiplied());
    QKTexture2D::bindTexture(texture()->name());
    // GL_REPLACE takes the colour from the texture alone, so no colour array is supplied. Both
    // settings are put back after the draw because they are global GL state that other drawing
    // shares.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glDisableClientState(GL_COLOR_ARRAY);
    const auto* base = reinterpret_cast<const uint8_t*>(strip_.data());
    constexpr GLsizei stride = sizeof(StripVertex);
    glVertexPointer(2, GL_FLOAT, stride, base + offsetof(StripVertex, x));
    glTexCoordPointer(2, GL_FLOAT, stride, base + offsetof(StripVertex, u));
    qkDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(strip_.size()));
    glEnableClientState(GL_COLOR_ARRAY);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}
