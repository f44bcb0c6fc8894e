/*
 * Draws a textured, coloured triangle strip in place of the sprite's usual quad. Each draw builds
 * the strip from the quad's corners and the current depth and scroll, sends it to OpenGL, then
 * advances both values, so the animation runs per drawn frame and not by time.
 */
#include "items/gadgets/HXDiscoBeam.h"

#include "engine/HXWorldGlobals.h"
#include "engine/QKBlend.h"
#include "engine/QKGL.h"
#include "engine/QKTexture2D.h"
#include "engine/QKTextureCache.h"
#include "platform/Clock.h"

Ptr<HXDiscoBeam> HXDiscoBeam::spriteWithFile(const std::string& file) {
    auto s = make<HXDiscoBeam>();
    QKTexture2D* t = QKTextureCache::sharedTextureCache()->addImage(file);
    const Rect r = t ? Rect(0, 0, t->contentSize().width, t->contentSize().height) : Rect();
    return s->initWithTextureRect(t, r) ? s : Ptr<HXDiscoBeam>();
}

bool HXDiscoBeam::initWithTextureRect(QKTexture2D* texture, const Rect& rect) {
    if (!QKSprite::initWithTextureRect(texture, rect)) return false;
    // A random direction and starting depth keep the beams from swinging in step.
    dir_ = (Random::next32() & 1) ? 1.0f : -1.0f;
    startZ_ = 60 * HXPTMRatio * Random::unit();
    dx_ = 0;
    return true;
}

void HXDiscoBeam::buildStrip(Strip& out, Point bl, Point tl, Point tr, Point br, float S, float W, float startZ,
                             float dx, qkColor3B c) {
    const float ptm = HXPTMRatio;
    // Offsets in y are divided by the scale because the node's transform multiplies them again: at
    // 0.3, 0.9 m becomes 3 m here and 0.9 m on screen. A zero scale counts as 1.
    const float s = S != 0 ? S : 1.0f;
    const float w = W > 0 ? W : 1.0f;
    out.vertices = {{{bl.x, bl.y, 0},
                     {tl.x, tl.y, 0},
                     {bl.x + 7 * ptm, br.y - 0.9f * ptm / s, startZ / 2},
                     {tl.x + 7 * ptm, tr.y + 0.9f * ptm / s, startZ / 2},
                     {bl.x + 14 * ptm, br.y - 1.8f * ptm / s, startZ},
                     {tl.x + 14 * ptm, tr.y + 1.8f * ptm / s, startZ}}};
    const std::array<float, 4> lit{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 0};
    // The near and middle pairs have the full colour, so the fade takes place in the outer half
    // only.
    out.colors = {{lit, lit, lit, lit, {0, 0, 0, 0}, {0, 0, 0, 0}}};
    const float u1 = 7 * ptm / (w * s) - dx, u2 = 14 * ptm / (w * s) - dx;
    out.texCoords = {{{-dx, 0}, {-dx, 1}, {u1, 0}, {u1, 1}, {u2, 0}, {u2, 1}}};
}

void HXDiscoBeam::advance() {
    startZ_ += 5 * dir_;
    // The depth may overshoot by one step before it turns: 3 goes to -2, then back to 3.
    if (startZ_ < 0 || startZ_ > 60 * HXPTMRatio) dir_ = -dir_;
    dx_ += 0.05f;
    if (dx_ > 1) dx_ = 0;
}

void HXDiscoBeam::draw() {
    Strip s;
    auto at = [](const qkV3F_C4B_T2F& v) { return Point(v.vertices.x, v.vertices.y); };
    buildStrip(s, at(quad_.bl), at(quad_.tl), at(quad_.tr), at(quad_.br), scaleY(),
               texture() ? static_cast<float>(texture()->pixelsWide()) : 1.0f, startZ_, dx_, color());
    qkApplyBlendType(blendType(), colorsPlemultiplied());
    QKTexture2D::bindTexture(texture() ? texture()->name() : 0);
    // OpenGL reads these arrays at the draw call, so the strip must stay alive until then.
    glVertexPointer(3, GL_FLOAT, 0, s.vertices.data());
    glColorPointer(4, GL_FLOAT, 0, s.colors.data());
    glTexCoordPointer(2, GL_FLOAT, 0, s.texCoords.data());
    qkDrawArrays(GL_TRIANGLE_STRIP, 0, 6);
    ++draws_;
    advance();
}
