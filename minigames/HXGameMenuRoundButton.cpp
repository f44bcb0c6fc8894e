/*
 * Builds the menu item first, then hangs the ring and the optional caption on it as children, so
 * they move with the button.
 */
#include "minigames/HXGameMenuRoundButton.h"

#include "engine/HXWorldGlobals.h"
#include "engine/QKSprite.h"

Ptr<QKMenuItemSprite> HXGameMenuRoundButton::itemWithCaption(QKNode* normal, QKNode* selected, Object* target,
                                                             SEL_CallFuncO sel, const char* caption, float lift) {
    Ptr<QKMenuItemSprite> item =
        QKMenuItemSprite::itemFromNormalSpriteSelectedSpriteTargetSelector(normal, selected, target, sel);
    // A missing item is passed back as null; a missing ring or caption picture just leaves that
    // part out.
    if (!item) return item;
    const Size size = item->contentSize();
    if (Ptr<QKSprite> ring = QKSprite::spriteWithSpriteFrameName(kRingFrame)) {
        ring->setPosition(Point(size.width / 2, size.height / 2));
        item->addChildZ(ring.get(), 0);
    }
    if (caption)
        if (Ptr<QKSprite> text = QKSprite::spriteWithSpriteFrameName(caption)) {
            // Child positions count from the item's lower left corner; HXPTMRatio turns metres
            // into points.
            text->setPosition(Point(size.width / 2, size.height + lift * HXPTMRatio));
            item->addChildZ(text.get(), 1);
        }
    return item;
}
