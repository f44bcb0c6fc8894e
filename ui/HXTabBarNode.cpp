/*
 * Makes the arrow sprites from cached frames and turns fixed page coordinates into positions for
 * the current content scale. It keeps no state, so positions follow the scale and window size at
 * the time of the call. The right arrows are the left ones flipped. Arrow positions go through the
 * window centre, while the other elements use the page point as it is.
 */
#include "ui/HXTabBarNode.h"

#include "engine/QKDirector.h"

namespace {
// A point of the notepad page, in half units of the content scale.
Point pagePoint(float x, float y) {
    // The coordinates are pixels at content scale 2: an x of 382 stays 382 there and becomes 191
    // at scale 1.
    const float u = qkContentScaleFactor() / 2;
    return Point(x * u, y * u);
}
// The same, relative to the window centre (where the arrows' menu stands).
Point menuPoint(float x, float y) {
    const Size win = QKDirector::sharedDirector()->winSize();
    const Point p = pagePoint(x, y);
    // At scale 2 in a 640 x 960 window, the page point (69, 57) becomes (-251, -423).
    return Point(p.x - win.width / 2, p.y - win.height / 2);
}
// Flips the very sprite it is given, so pass one that nothing else shows.
Ptr<QKSprite> mirrored(Ptr<QKSprite> sprite) {
    if (sprite) sprite->setFlipX(true);
    return sprite;
}
}  // namespace

Ptr<QKSprite> HXTabBarNode::frameSprite(const std::string& frameName) {
    Ptr<QKSprite> sprite = QKSprite::spriteWithSpriteFrameName(frameName);
    return sprite ? sprite : make<QKSprite>();
}

Ptr<QKSprite> HXTabBarNode::leftBlueArrowSprite() { return frameSprite("NP_Blue.png"); }
Ptr<QKSprite> HXTabBarNode::leftBlueArrowPressedSprite() {
    return frameSprite("NP_Blue_Press.png");
}
Ptr<QKSprite> HXTabBarNode::rightBlueArrowSprite() { return mirrored(leftBlueArrowSprite()); }
Ptr<QKSprite> HXTabBarNode::rightBlueArrowPressedSprite() { return mirrored(leftBlueArrowPressedSprite()); }
Ptr<QKSprite> HXTabBarNode::leftRedArrowSprite() { return frameSprite("NP_Red.png"); }
Ptr<QKSprite> HXTabBarNode::leftRedArrowPressedSprite() {
    return frameSprite("NP_Red_Press.png");
}

Point HXTabBarNode::standartLeftBlueArrowPosition() { return menuPoint(69, 57); }
Point HXTabBarNode::standartRightBlueArrowPosition() { return menuPoint(382, 57); }
Point HXTabBarNode::standartLeftRedArrowPosition() { return menuPoint(69, 608); }
Point HXTabBarNode::standartBankButtonPosition() { return pagePoint(376, 606); }
Point HXTabBarNode::standartDotsPosition() { return pagePoint(226, 57); }
Point HXTabBarNode::standardHeaderPosition() { return pagePoint(214, 608); }
Point HXTabBarNode::standardWardrobeMenuPosition() { return pagePoint(399, 693); }
