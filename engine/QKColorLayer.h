// A layer that fills its rectangle with one colour and opacity, blended by its blend
// type. Its colours are never premultiplied, and it ignores the ambient tint of the
// scene graph.
#pragma once

#include <cstdint>

#include "engine/QKBlend.h"
#include "engine/QKLayer.h"
#include "engine/QKProtocols.h"

class QKColorLayer : public QKLayer, public QKRGBAProtocol, public QKBlendProtocol {
public:
    static Ptr<QKColorLayer> layerWithColorWidthHeight(qkColor4B color, float width, float height);
    static Ptr<QKColorLayer> layerWithColor(qkColor4B color);  // the window's size
    QKColorLayer();                                            // transparent black, the window's size
    explicit QKColorLayer(qkColor4B color);
    QKColorLayer(qkColor4B color, float width, float height);
    bool initWithColorWidthHeight(qkColor4B color, float width, float height);
    bool initWithColor(qkColor4B color);

    void setContentSize(Size s) override;
    void changeWidthHeight(float w, float h) { setContentSize(Size(w, h)); }
    void changeWidth(float w) { setContentSize(Size(w, contentSize_.height)); }
    void changeHeight(float h) { setContentSize(Size(contentSize_.width, h)); }

    void setColor(qkColor3B c) override;
    qkColor3B color() const override { return color_; }
    void setOpacity(uint8_t o) override;
    uint8_t opacity() const override { return opacity_; }
    bool colorsPlemultiplied() const override { return false; }
    void setBlendType(int t) override { blendType_ = t; }
    int blendType() const override { return blendType_; }

    // The corners (0, 0), (w, 0), (0, h), (w, h) as x, y pairs, and their colours.
    const float* squareVertices() const { return squareVertices_; }
    const uint8_t* squareColors() const { return squareColors_; }

    void draw() override;

protected:
    virtual void updateColor();

    uint8_t opacity_ = 0;
    qkColor3B color_;
    float squareVertices_[8] = {};
    uint8_t squareColors_[16] = {};
    int blendType_ = QKBlendNormal;
};
