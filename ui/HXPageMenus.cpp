/*
 * Wraps one sprite button in a menu placed at the origin, so that the point given for the button
 * is in effect in the coordinates of the menu's parent.
 */
#include "ui/HXPageMenus.h"

#include "engine/QKMenuItemSprite.h"
#include "engine/QKSprite.h"

namespace HXPageMenus {
Ptr<QKMenu> menuWithButton(const std::string& normal, const std::string& pressed, Point at, Object* target,
                           SEL_CallFuncO selector, int tag) {
    Ptr<QKMenu> menu = QKMenu::menuWithItems({});
    menu->setPosition(Point(0, 0));
    Ptr<QKSprite> a = QKSprite::spriteWithSpriteFrameName(normal);
    if (!a) return menu;
    // A missing pressed frame is passed on as null.
    Ptr<QKSprite> b = QKSprite::spriteWithSpriteFrameName(pressed);
    Ptr<QKMenuItemSprite> item = QKMenuItemSprite::itemFromNormalSpriteSelectedSpriteTargetSelector(a.get(), b.get(), target, selector);
    item->setTag(tag);
    item->setPosition(at);
    menu->addChild(item.get());
    return menu;
}
}  // namespace HXPageMenus
