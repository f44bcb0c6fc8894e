#include "items/framework/HXMaskedSprite.h"

#include <cstddef>

#include "engine/QKBlend.h"
#include "engine/QKGL.h"
#include "engine/QKSpriteFrame.h"
#include "engine/QKSpriteFrameCache.h"
#include "engine/QKTexture2D.h"
#include "engine/QKTextureCache.h"

Ptr<HXMaskedSprite> HXMaskedSprite::spriteWithFile(const std::string& file) {
    Ptr<HXMaskedSprite> s = make<HXMaskedSprite>();
    QKTexture2D* texture = QKTextureCache::sharedTextureCache()->addImage(file);
    if (!texture || !s->initWithTexture(texture)) return nullptr;
    return s;
}

Ptr<HXMaskedSprite> HXMaskedSprite::spriteWithSpriteFrameName(const std::string& name) {
    QKSpriteFrame* frame = QKSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name);
    Ptr<HXMaskedSprite> s = make<HXMaskedSprite>();
    if (!frame || !s->initWithSpriteFrame(frame)) return nullptr;
    return s;
}

HXMaskedSprite::HXMaskedSprite() = default;
HXMaskedSprite::~HXMaskedSprite() = default;

void HXMaskedSprite::setMask(QKSprite* mask) { mask_ = mask; }

bool HXMaskedSprite::maskCoordinates(float out[8]) {
    Ptr<QKSprite> mask = mask_.lock();
    if (!mask || !mask->texture() || mask->textureRectRotated()) return false;
    // The mask's picture spans its quad: bottom-left to top-right, in its own space.
    const qkV3F_C4B_T2F_Quad& mq = mask->quad();
    const float x0 = mq.bl.vertices.x, y0 = mq.bl.vertices.y;
    const float x1 = mq.tr.vertices.x, y1 = mq.tr.vertices.y;
    if (x1 == x0 || y1 == y0) return false;
    const qkV3F_C4B_T2F* corners[4] = {&quad_.tl, &quad_.bl, &quad_.tr, &quad_.br};
    for (int i = 0; i < 4; ++i) {
        // This sprite's corner in the mask's space, then in the mask's picture.
        const Point world = convertToWorldSpace(Point(corners[i]->vertices.x, corners[i]->vertices.y));
        const Point m = mask->convertToNodeSpace(world);
        const float fx = (m.x - x0) / (x1 - x0), fy = (m.y - y0) / (y1 - y0);
        out[2 * i] = mq.bl.texCoords.u + fx * (mq.tr.texCoords.u - mq.bl.texCoords.u);
        out[2 * i + 1] = mq.bl.texCoords.v + fy * (mq.tr.texCoords.v - mq.bl.texCoords.v);
    }
    return true;
}

void HXMaskedSprite::draw() {
    float maskCoords[8];
    // Without a usable mask (gone, turned in its sheet) the sprite shows as it is.
    if (usesBatchNode_ || !maskCoordinates(maskCoords) || QKTexture2D::currentTextureUnit() != 0) {
        QKSprite::draw();
        return;
    }
    qkApplyBlendType(blendType_, colorsPlemultiplied());
    QKTexture2D::bindTexture(texture_ ? texture_->name() : 0);
    const auto* base = reinterpret_cast<const uint8_t*>(&quad_);
    constexpr GLsizei stride = sizeof(qkV3F_C4B_T2F);
    glVertexPointer(3, GL_FLOAT, stride, base + offsetof(qkV3F_C4B_T2F, vertices));
    glColorPointer(4, GL_UNSIGNED_BYTE, stride, base + offsetof(qkV3F_C4B_T2F, colors));
    glTexCoordPointer(2, GL_FLOAT, stride, base + offsetof(qkV3F_C4B_T2F, texCoords));
    QKTexture2D::pushTextureUnit();
    const bool masked = QKTexture2D::currentTextureUnit() == 1;
    if (masked) {
        // The second unit multiplies the sprite by the mask's alpha where it lies on the mask.
        Ptr<QKSprite> mask = mask_.lock();
        QKTexture2D::bindTexture(mask->texture()->name());
        QKTexture2D::setMaskEnvironment(false);
        glTexCoordPointer(2, GL_FLOAT, 0, maskCoords);
    }
    qkDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    if (masked) {
        QKTexture2D::restoreTexEnv();
        QKTexture2D::popTextureUnit();
    }
}
