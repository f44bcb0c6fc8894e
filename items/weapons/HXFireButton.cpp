/*
 * Builds the fire button from two sprites of the same picture and replaces the menu item's pressed
 * look with a change of scale. On press and release the base class acts first, then the normal
 * image is shown again and scaled.
 */
#include "items/weapons/HXFireButton.h"

#include "engine/HXWorldGlobals.h"
#include "engine/QKSprite.h"
#include "items/weapons/HXGunSprites.h"

Ptr<HXFireButton> HXFireButton::buttonWithTargetSelector(Object* target, SEL_CallFuncO selector) {
    Ptr<QKSprite> normal = HXGunSprites::looseSprite("BarrettM99_butt_1.png");
    Ptr<QKSprite> pressed = HXGunSprites::looseSprite("BarrettM99_butt_1.png");
    if (!normal || !pressed) return nullptr;
    auto button = make<HXFireButton>();
    if (!button->initFromNormalSpriteSelectedSpriteDisabledSpriteTargetSelector(normal.get(), pressed.get(), nullptr,
                                                                                target, selector))
        return nullptr;
    // As a child at z -1 the backing draws behind the normal image and shrinks with it. It is
    // optional: without its picture the button is still made.
    if (Ptr<QKSprite> back = HXGunSprites::looseSprite("BarrettM99_butt_0.png")) {
        back->setPosition(Point(0.74f * HXPTMRatio, 0.06f * HXPTMRatio));
        normal->addChildZ(back.get(), -1);
    }
    button->showNormalOnly();
    return button;
}

void HXFireButton::showNormalOnly() {
    if (normalImage()) normalImage()->setVisible(true);
    if (selectedImage()) selectedImage()->setVisible(false);
}

void HXFireButton::selected() {
    if (!isEnabled()) return;
    QKMenuItemSprite::selected();
    showNormalOnly();
    if (normalImage()) normalImage()->setScale(0.9f);
}

void HXFireButton::unselected() {
    if (!isEnabled()) return;
    QKMenuItemSprite::unselected();
    showNormalOnly();
    if (normalImage()) normalImage()->setScale(1.0f);
}

Rect HXFireButton::nodeRect() const {
    // For example, position (200, 100), anchor (50, 20) and size 100 by 40 give a rectangle
    // starting at (150, 80). The pressed scale of the image plays no part.
    const Size s = contentSize();
    const Point a = anchorPointInPixels();
    return Rect(position().x - a.x, position().y - a.y, s.width, s.height);
}
