/*
 * Works out the colour a textured node puts in its vertices and keeps it current. Setting the
 * texture, colour or opacity, or a change of the inherited ambient colour, runs updateColor, which
 * computes from the stored state and passes the result to the virtual updateVertexDataWithColor.
 * Opacity and tint leave the stored colour untouched, so repeated updates do not compound.
 */
#include "engine/QKTexturedNode.h"

#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(QKTexturedNode, QKNode);

qkColor4B qkTexturedNodeResultColor(qkColor3B c, uint8_t o, const qkColor4F& A, bool premultiplied) {
    qkColor4B base = premultiplied ? qkColor4B{static_cast<uint8_t>(c.r * o / 255), static_cast<uint8_t>(c.g * o / 255),
                                               static_cast<uint8_t>(c.b * o / 255), o}
                                   : qkColor4B{c.r, c.g, c.b, o};
    if (A == qkWhite4F) return base;
    auto cut = [](float v) { return static_cast<uint8_t>(v); };  // toward zero; the factors lie in 0..1
    qkColor4B r{cut(base.r * A.r), cut(base.g * A.g), cut(base.b * A.b), cut(o * A.a)};
    // With colour 200, opacity 128 and ambient red and alpha of 0.5, premultiplied red goes 200 *
    // 128 / 255 = 100, then 50, then 25 here, beside an alpha of 64.
    if (premultiplied) {
        // The colour stays premultiplied by the new alpha.
        r.r = cut(r.r * A.a);
        r.g = cut(r.g * A.a);
        r.b = cut(r.b * A.a);
    }
    return r;
}

QKTexturedNode::QKTexturedNode() {
    isRenderInSubPixel_ = true;  // as with no texture: not nearest-filtered
}

bool QKTexturedNode::colorsPlemultiplied() const { return texture_ ? texture_->hasPremultipliedAlpha() : true; }

void QKTexturedNode::setTexture(QKTexture2D* texture) {
    // Stored first, because updateColor below asks it whether colours are premultiplied.
    texture_ = texture;
    const bool nearest =
        texture && (texture->texParams().minFilter == GL_NEAREST || texture->texParams().magFilter == GL_NEAREST);
    setIsRenderInSubPixel(!nearest);
    updateColor();
}

void QKTexturedNode::setColor(qkColor3B color) {
    colorUnmodified_ = color;
    updateColor();
}

void QKTexturedNode::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
    updateColor();
}

void QKTexturedNode::updateTotalAmbientColor() {
    QKNode::updateTotalAmbientColor();
    updateColor();
}

void QKTexturedNode::updateColor() {
    updateVertexDataWithColor(qkTexturedNodeResultColor(colorUnmodified_, opacity_, totalAmbientColor_,
                                                        colorsPlemultiplied()));
}

void QKTexturedNode::updateVertexDataWithColor(qkColor4B color) { resultColor_ = color; }
