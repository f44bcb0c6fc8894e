/*
 * Keeps a node's touch registration in step with its running state: entering registers it, exiting
 * removes it, and switching touches while it runs does either at once.
 */
#include "engine/QKLayer.h"

#include "engine/QKDirector.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(QKLayer, QKNode);

Ptr<QKLayer> QKLayer::node() { return make<QKLayer>(); }

QKLayer::QKLayer() {
    isRelativeAnchorPoint_ = false;
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(QKDirector::sharedDirector()->winSize());
}

void QKLayer::registerWithTouchDispatcher() { QKTouchDispatcher::sharedDispatcher()->addStandardDelegatePriority(this, 0); }

Point QKLayer::locationInGL(QKTouch* touch) {
    return touch ? QKDirector::sharedDirector()->convertToGL(touch->locationInView()) : Point();
}

void QKLayer::setIsTouchEnabled(bool on) {
    if (on == isTouchEnabled_) return;
    isTouchEnabled_ = on;
    // Before onEnter only the flag is stored; registering here as well would do it twice, since
    // onEnter registers when the flag is set.
    if (!isRunning_) return;
    if (on) registerWithTouchDispatcher();
    else QKTouchDispatcher::sharedDispatcher()->removeDelegate(this);
}

void QKLayer::onEnter() {
    // The call is virtual, so a subclass decides which kind of delegate it becomes.
    if (isTouchEnabled_) registerWithTouchDispatcher();
    QKNode::onEnter();
}

void QKLayer::onExit() {
    if (isTouchEnabled_) QKTouchDispatcher::sharedDispatcher()->removeDelegate(this);
    QKNode::onExit();
}
