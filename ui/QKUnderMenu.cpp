/*
 * Makes the menu, or gives null when its items cannot be set up, and registers it with a touch
 * priority of its own.
 */
#include "ui/QKUnderMenu.h"

Ptr<QKUnderMenu> QKUnderMenu::menuWithItems(std::initializer_list<QKMenuItem*> items) {
    Ptr<QKUnderMenu> menu = make<QKUnderMenu>();
    if (!menu->initWithItems(items)) return nullptr;
    return menu;
}

void QKUnderMenu::registerWithTouchDispatcher() {
    QKTouchDispatcher::sharedDispatcher()->addTargetedDelegatePrioritySwallowsTouches(this, kTouchPriority, true);
}
