// The base of textured nodes (sprites, atlas nodes, ribbons, strokes, tails): the
// texture, the blend type, the colour and opacity as set, and the result colour
// that goes into the vertices: premultiplied by the opacity when the texture has
// premultiplied alpha, then tinted by the total ambient colour the node inherits
// through the scene graph.
#pragma once

#include <cstdint>

#include "engine/QKBlend.h"
#include "engine/QKNode.h"
#include "engine/QKProtocols.h"
#include "engine/QKTexture2D.h"

// What draws with one texture.
class QKTextureProtocol : public QKBlendProtocol {
public:
    virtual QKTexture2D* texture() const = 0;
    virtual void setTexture(QKTexture2D* texture) = 0;
};

class QKTexturedNode : public QKNode, public QKTextureProtocol, public QKRGBAProtocol {
public:
    QKTexturedNode();

    // Sub-pixel rendering goes on exactly when neither filter of the texture is
    // GL_NEAREST (no texture counts as not nearest).
    void setTexture(QKTexture2D* texture) override;
    QKTexture2D* texture() const override { return texture_.get(); }
    void setBlendType(int type) override { blendType_ = type; }
    int blendType() const override { return blendType_; }
    // The texture's premultiplied flag; true without a texture.
    bool colorsPlemultiplied() const override;

    void setColor(qkColor3B color) override;
    qkColor3B color() const override { return colorUnmodified_; }
    void setOpacity(uint8_t opacity) override;
    uint8_t opacity() const override { return opacity_; }
    const qkColor4B& resultColor() const { return resultColor_; }

    void updateTotalAmbientColor() override;
    // Computes the result colour and hands it to updateVertexDataWithColor.
    void updateColor();
    // Stores the result colour; subclasses write it into their vertices (calling this first).
    virtual void updateVertexDataWithColor(qkColor4B color);

protected:
    Ptr<QKTexture2D> texture_;
    int blendType_ = QKBlendNormal;
    qkColor4B resultColor_{255, 255, 255, 255};
    qkColor3B colorUnmodified_{255, 255, 255};
    uint8_t opacity_ = 255;
};

// The result colour of a colour, opacity and total ambient colour, as textured nodes compute it.
qkColor4B qkTexturedNodeResultColor(qkColor3B color, uint8_t opacity, const qkColor4F& ambient, bool premultiplied);
