#include "minigames/HXSlotsMenu.h"

#include "ui/HXWindow.h"

Ptr<HXSlotsMenu> HXSlotsMenu::menu() {
    Ptr<HXSlotsMenu> m = make<HXSlotsMenu>();
    m->setIsTouchEnabled(true);
    m->setContentSize(hxWinSize());
    m->setIsRelativeAnchorPoint(false);
    m->setAnchorPoint(Point(0.5f, 0.5f));
    m->setPosition(hxWinCenter());
    return m;
}

void HXSlotsMenu::registerWithTouchDispatcher() {
    QKTouchDispatcher::sharedDispatcher()->addTargetedDelegatePrioritySwallowsTouches(this, kTouchPriority, true);
}
