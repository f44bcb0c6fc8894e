#include "ui/HXAlertMenu.h"

#include "platform/ClassRegistry.h"
#include "ui/HXWindow.h"

GRUMBO_REGISTER_CLASS(HXAlertMenu, QKMenu);

Ptr<HXAlertMenu> HXAlertMenu::menu() {
    // As the engine's menu sets itself up: window-sized, placed at the window centre.
    Ptr<HXAlertMenu> m = make<HXAlertMenu>();
    m->fillWindow();
    return m;
}

void HXAlertMenu::fillWindow() {
    setIsTouchEnabled(true);
    setContentSize(hxWinSize());
    setIsRelativeAnchorPoint(false);
    setAnchorPoint(Point(0.5f, 0.5f));
    setPosition(hxWinCenter());
}

void HXAlertMenu::registerWithTouchDispatcher() {
    QKTouchDispatcher::sharedDispatcher()->addTargetedDelegatePrioritySwallowsTouches(this, kTouchPriority, true);
}
