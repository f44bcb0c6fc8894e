#include "items/framework/HXMaskedSprite.h"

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

void HXMaskedSprite::draw() {
    // While the mask is hidden or gone the sprite shows as it is.
    QKSprite::draw();
}
