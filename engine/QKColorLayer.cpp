/*
 * Keeps four corners and their colours in step with the layer's size, colour and opacity, and
 * draws them as an untextured strip. The setters rewrite the arrays at once, so draw only reads
 * them.
 */
#include "engine/QKColorLayer.h"

#include "engine/QKDirector.h"
#include "engine/QKGL.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(QKColorLayer, QKLayer);

Ptr<QKColorLayer> QKColorLayer::layerWithColorWidthHeight(qkColor4B color, float width, float height) {
    return make<QKColorLayer>(color, width, height);
}

Ptr<QKColorLayer> QKColorLayer::layerWithColor(qkColor4B color) { return make<QKColorLayer>(color); }

QKColorLayer::QKColorLayer() : QKColorLayer(qkColor4B{0, 0, 0, 0}) {}

// During construction the virtual calls made by init reach this class's versions, not a subclass's
// overrides.
QKColorLayer::QKColorLayer(qkColor4B color) { initWithColor(color); }

QKColorLayer::QKColorLayer(qkColor4B color, float width, float height) { initWithColorWidthHeight(color, width, height); }

bool QKColorLayer::initWithColorWidthHeight(qkColor4B color, float width, float height) {
    blendType_ = QKBlendNormal;
    color_ = qkColor3B{color.r, color.g, color.b};
    opacity_ = color.a;
    // setContentSize writes only four of the eight values, so the others have to be zero
    // beforehand.
    for (float& v : squareVertices_) v = 0;
    updateColor();
    setContentSize(Size(width, height));
    return true;
}

// Takes the window's size once; a later change of it does not resize the layer.
bool QKColorLayer::initWithColor(qkColor4B color) {
    const Size s = QKDirector::sharedDirector()->winSize();
    return initWithColorWidthHeight(color, s.width, s.height);
}

// For 100 by 50 the array becomes 0, 0, 100, 0, 0, 50, 100, 50.
void QKColorLayer::setContentSize(Size s) {
    squareVertices_[2] = s.width;
    squareVertices_[5] = s.height;
    squareVertices_[6] = s.width;
    squareVertices_[7] = s.height;
    QKLayer::setContentSize(s);
}

void QKColorLayer::setColor(qkColor3B c) {
    color_ = c;
    updateColor();
}

void QKColorLayer::setOpacity(uint8_t o) {
    opacity_ = o;
    updateColor();
}

// Gives all four corners the same colour, with the opacity stored beside it and not multiplied in.
void QKColorLayer::updateColor() {
    for (int i = 0; i < 4; ++i) {
        squareColors_[i * 4 + 0] = color_.r;
        squareColors_[i * 4 + 1] = color_.g;
        squareColors_[i * 4 + 2] = color_.b;
        squareColors_[i * 4 + 3] = opacity_;
    }
}

void QKColorLayer::draw() {
    // No texture coordinates are supplied here, so texturing is off during the draw. Both states
    // are switched on again at the end, whatever they were before.
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
    glVertexPointer(2, GL_FLOAT, 0, squareVertices_);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, squareColors_);
    qkApplyBlendType(blendType_, false);
    qkDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
}
