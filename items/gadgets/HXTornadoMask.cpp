/*
 * Draws a swirl layer over the funnel that was last drawn, so the funnel has to be drawn first in
 * the frame. Each draw rebuilds widened vertices and two sets of texture coordinates from the
 * funnel's strip, borrows the strip's colours, and multiplies the layer by a mask on a second
 * texture unit. The scroll value dx_ then moves on, driving both the texture and the sway. Texture
 * unit and matrix changes are undone in reverse order before returning.
 */
#include "items/gadgets/HXTornadoMask.h"

#include <cmath>

#include "engine/HXWorldGlobals.h"
#include "engine/QKBlend.h"
#include "engine/QKGL.h"
#include "engine/QKTexParams.h"
#include "engine/QKTexture2D.h"
#include "engine/QKTextureCache.h"

namespace {
// One scratch buffer serves all layers: draw refills it and draws from it before returning, so
// nothing carries over. The GL pointers refer to this memory until the draw call.
HXTornadoMask::Layer gLayer;
}

Ptr<HXTornadoMask> HXTornadoMask::spriteWithFile(const std::string& file) {
    auto s = make<HXTornadoMask>();
    QKTexture2D* t = QKTextureCache::sharedTextureCache()->addImage(file);
    const Rect r = t ? Rect(0, 0, t->contentSize().width, t->contentSize().height) : Rect();
    return s->initWithTextureRect(t, r) ? s : Ptr<HXTornadoMask>();
}

bool HXTornadoMask::initWithTextureRect(QKTexture2D* texture, const Rect& rect) {
    if (!HXMaskedSprite::initWithTextureRect(texture, rect)) return false;
    dx_ = 0;
    deltaY_ = 0;
    return true;
}

void HXTornadoMask::buildLayer(Layer& out, const HXTornado::Strip& funnel, float dx, float deltaY, float worldHeight,
                               float texturePixelsHigh, float maskPixelsWide, float maskPixelsHigh) {
    const float ptm = HXPTMRatio;
    const float P = texturePixelsHigh > 0 ? texturePixelsHigh : 1.0f;
    const float c = 0.33f * (worldHeight / P) * maskPixelsHigh / 29.0f;
    for (int e = 0; e < HXTornado::kRows; ++e) {
        const Point L = funnel.vertices[2 * e], R = funnel.vertices[2 * e + 1];
        // A quarter of the width is added on each side: a row 40 points wide gets q = 10 and
        // becomes 60 wide before the sway. The sway s is taken from one side and added to the
        // other, so a row swells and shrinks about its middle.
        const float q = (R.x - L.x) / 4;
        const float s = 0.3f * ptm * std::sin(5.0f * static_cast<float>(e) + (dx + 1) * static_cast<float>(M_PI));
        out.vertices[2 * e] = Point(L.x - q - s, L.y);
        out.vertices[2 * e + 1] = Point(R.x + q + s, R.y);
        // v falls from row to row: with worldHeight equal to P and deltaY 0, row 0 gets 0.132 and
        // row 29 would get 0.
        const float v = deltaY + 0.132f * (worldHeight / P) * static_cast<float>(29 - e) / 29.0f;
        out.texCoords[2 * e] = Point(dx, v);
        out.texCoords[2 * e + 1] = Point(dx + 0.4f, v);
        out.maskCoords[2 * e] = Point(0, c * static_cast<float>(e));
        out.maskCoords[2 * e + 1] = Point(maskPixelsWide, c * static_cast<float>(e));
    }
}

void HXTornadoMask::draw() {
    QKSprite* m = mask();
    if (!m || !m->texture() || !HXTornado::hasLastStrip() || textureUnitsAvailable() < 2) {
        HXMaskedSprite::draw();  // plain drawing
        return;
    }
    const float H = HXPTMRatio * HXWorldSize.y;
    const float P = texture() ? static_cast<float>(texture()->pixelsHigh()) : 1.0f;
    const HXTornado::Strip& funnel = HXTornado::lastStrip();
    buildLayer(gLayer, funnel, dx_, deltaY_, H, P, static_cast<float>(m->texture()->pixelsWide()),
               static_cast<float>(m->texture()->pixelsHigh()));
    qkApplyBlendType(blendType(), colorsPlemultiplied());
    QKTexture2D::bindTexture(texture() ? texture()->name() : 0);
    glVertexPointer(2, GL_FLOAT, 0, gLayer.vertices.data());
    glColorPointer(4, GL_FLOAT, 0, funnel.colors.data());
    glTexCoordPointer(2, GL_FLOAT, 0, gLayer.texCoords.data());
    const int unit = QKTexture2D::currentTextureUnit();
    QKTexture2D::pushTextureUnit();
    // The push may leave the unit unchanged; then the layer is drawn without its mask and there is
    // nothing to undo.
    const bool pushed = QKTexture2D::currentTextureUnit() != unit;
    if (pushed) {
        QKTexture2D::setMaskEnvironment(false);
        QKTexture2D::bindTexture(m->texture()->name());
        glTexCoordPointer(2, GL_FLOAT, 0, gLayer.maskCoords.data());
        const AffineTransform t =
            nodeToWorldTransform().concat(m->worldToNodeTransform()).concat(m->spriteToTextureTransform());
        glMatrixMode(GL_TEXTURE);
        glPushMatrix();
        glLoadIdentity();
        qkGLMultAffineTransform(t);
        ++maskedDraws_;
    }
    qkDrawArrays(GL_TRIANGLE_STRIP, 0, HXTornado::kVertices);
    if (pushed) {
        // Each texture unit has its own matrix stack, so the pop must come while the mask's unit
        // is still current.
        glMatrixMode(GL_TEXTURE);
        glPopMatrix();
        QKTexture2D::restoreTexEnv();
        QKTexture2D::popTextureUnit();
        glMatrixMode(GL_MODELVIEW);
    }
    // The scroll advances per drawing, not per second. Jumping from 1 to -1 shifts the sine in
    // buildLayer by a full turn, so the outline does not jump.
    dx_ += 0.04f;
    if (dx_ >= 1) dx_ = -1;
}
