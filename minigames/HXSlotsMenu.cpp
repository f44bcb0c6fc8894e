/*
 * Makes the button menu and registers it for targeted touches at kTouchPriority, swallowing those
 * it claims.
 */
#include "minigames/HXSlotsMenu.h"


Ptr<HXSlotsMenu> HXSlotsMenu::menu() {
    Ptr<HXSlotsMenu> m = make<HXSlotsMenu>();
    m->fillWindow();
    return m;
}

void HXSlotsMenu::registerWithTouchDispatcher() {
    QKTouchDispatcher::sharedDispatcher()->addTargetedDelegatePrioritySwallowsTouches(this, kTouchPriority, true);
}
