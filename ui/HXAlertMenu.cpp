#include "ui/HXAlertMenu.h"

#include "platform/ClassRegistry.h"
#include "ui/HXWindow.h"

GRUMBO_REGISTER_CLASS(HXAlertMenu, QKMenu);

Ptr<HXAlertMenu> HXAlertMenu::menu() {
    // As the engine's menu sets itself up: window-sized, placed at the window centre.
    Ptr<HXAlertMenu> m = make<HXAlertMenu>();
    m->setIsTouchEnabled(true);
    m->setContentSize(hxWinSize());
    m->setIsRelativeAnchorPoint(false);
    m->setAnchorPoint(Point(0.5f, 0.5f));
    m->setPosition(hxWinCenter());
    return m;
}

void HXAlertMenu::registerWithTouchDispatcher() {
    QKTouchDispatcher::sharedDispatcher()->addTargetedDelegatePrioritySwallowsTouches(this, kTouchPriority, true);
}
