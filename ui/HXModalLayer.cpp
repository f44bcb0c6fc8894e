#include "ui/HXModalLayer.h"

#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXModalLayer, QKLayer);

void HXModalLayer::registerWithTouchDispatcher() {
    QKTouchDispatcher::sharedDispatcher()->addTargetedDelegatePrioritySwallowsTouches(this, kTouchPriority, true);
}

bool HXModalLayer::touchBeganWithEvent(QKTouch*, QKEvent*) { return true; }
