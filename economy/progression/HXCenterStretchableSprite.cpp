/*
 * Builds a horizontal strip around the node's own origin: the middle is centred on it and each cap
 * is anchored at its inner edge, so a cap only has to be moved to the middle's end. setWidth
 * resizes the middle and moves both caps; colour and opacity go to all three parts and are read
 * back from the middle. The setters and getters use the parts unchecked, so init must have
 * succeeded first.
 */
#include "economy/progression/HXCenterStretchableSprite.h"

Ptr<HXCenterStretchableSprite> HXCenterStretchableSprite::spriteWithLeftPartRightPartStretchPart(QKSprite* left,
                                                                                                 QKSprite* right,
                                                                                                 QKSprite* middle) {
    Ptr<HXCenterStretchableSprite> s = make<HXCenterStretchableSprite>();
    return s->initWithLeftPartRightPartStretchPart(left, right, middle) ? s : nullptr;
}

bool HXCenterStretchableSprite::initWithLeftPartRightPartStretchPart(QKSprite* left, QKSprite* right, QKSprite* middle) {
    if (!left || !right || !middle) return false;
    leftPart_ = left;
    rightPart_ = right;
    stretchablePart_ = middle;
    // For a middle 40 wide the left cap ends at -20 and the right one begins at 20.
    const float w = middle->textureRect().size.width;
    middle->setAnchorPoint({0.5f, 0.5f});
    middle->setPosition({0, 0});
    left->setAnchorPoint({1, 0.5f});
    left->setPosition({-w / 2, 0});
    right->setAnchorPoint({0, 0.5f});
    right->setPosition({w / 2, 0});
    for (QKSprite* part : {middle, left, right}) {
        part->setIsRenderInSubPixel(false);
        addChild(part);
    }
    setIsRenderInSubPixel(false);
    return true;
}

void HXCenterStretchableSprite::setWidth(float w) {
    Rect r = stretchablePart_->textureRect();
    // Keeps the height and starts the rect at the texture's origin; the width counts the middle
    // alone, without the caps.
    stretchablePart_->setTextureRect(Rect(0, 0, w, r.size.height));
    leftPart_->setPosition({-w / 2, 0});
    rightPart_->setPosition({w / 2, 0});
}

float HXCenterStretchableSprite::width() const { return stretchablePart_->textureRect().size.width; }

void HXCenterStretchableSprite::setColor(qkColor3B c) {
    for (QKSprite* part : {leftPart_.get(), rightPart_.get(), stretchablePart_.get()}) part->setColor(c);
}
qkColor3B HXCenterStretchableSprite::color() const { return stretchablePart_->color(); }
uint8_t HXCenterStretchableSprite::opacity() const { return stretchablePart_->opacity(); }
void HXCenterStretchableSprite::setOpacity(uint8_t o) {
    for (QKSprite* part : {leftPart_.get(), rightPart_.get(), stretchablePart_.get()}) part->setOpacity(o);
}
