/*
 * Takes the stage hold on entering and drops it on leaving, so a subclass that overrides onEnter
 * or onExit must call these versions too.
 */
#include "ui/HXModalLayer.h"

#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXModalLayer, QKLayer);

void HXModalLayer::registerWithTouchDispatcher() {
    QKTouchDispatcher::sharedDispatcher()->addTargetedDelegatePrioritySwallowsTouches(this, kTouchPriority, true);
}

bool HXModalLayer::touchBeganWithEvent(QKTouch*, QKEvent*) { return true; }

void HXModalLayer::onEnter() {
    QKLayer::onEnter();
    stageHold_.hold(className());
}

void HXModalLayer::onExit() {
    stageHold_.release();
    QKLayer::onExit();
}
