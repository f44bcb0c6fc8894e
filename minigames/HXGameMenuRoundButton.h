// The circular button of the mini-games' menus: a plain menu item from the two sprites with
// the ring "Game_Over_O.png" centred on it. The subclasses add their caption above it.
#pragma once

#include "engine/QKMenuItemSprite.h"
#include "platform/Selector.h"

class HXGameMenuRoundButton : public QKMenuItemSprite {
public:
    static constexpr const char* kRingFrame = "Game_Over_O.png";

    static Ptr<QKMenuItemSprite> itemFromNormalSpriteSelectedSpriteTargetSelector(QKNode* normal, QKNode* selected,
                                                                                 Object* target, SEL_CallFuncO sel) {
        return itemWithCaption(normal, selected, target, sel, nullptr, 0);
    }

protected:
    // The item, the ring, and the caption frame (null: none) centred `lift` metres above
    // the item's top edge.
    static Ptr<QKMenuItemSprite> itemWithCaption(QKNode* normal, QKNode* selected, Object* target, SEL_CallFuncO sel,
                                                 const char* caption, float lift);
};
