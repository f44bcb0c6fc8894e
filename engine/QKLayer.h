// A window-sized node that can receive touches. With touches enabled, a running
// layer is registered with the touch dispatcher (registerWithTouchDispatcher, by
// default as a standard delegate of priority 0) and unregistered when it exits.
// A layer that wants one touch at a time overrides registerWithTouchDispatcher:
//
//   void registerWithTouchDispatcher() override {
//       QKTouchDispatcher::sharedDispatcher()->addTargetedDelegatePrioritySwallowsTouches(this, 0, true);
//   }
//
// and the targeted callbacks (touchBeganWithEvent answering true for the touches it takes).
#pragma once

#include "engine/QKNode.h"
#include "engine/QKTouchDispatcher.h"

class QKLayer : public QKNode, public QKStandardTouchDelegate, public QKTargetedTouchDelegate {
public:
    static Ptr<QKLayer> node();
    QKLayer();

    bool isTouchEnabled() const { return isTouchEnabled_; }
    void setIsTouchEnabled(bool on);
    bool isAccelerometerEnabled() const { return isAccelerometerEnabled_; }
    void setIsAccelerometerEnabled(bool on) { isAccelerometerEnabled_ = on; }

    virtual void registerWithTouchDispatcher();
    // Where a touch is, in surface units (origin bottom-left), as nodes see it.
    static Point locationInGL(QKTouch* touch);

    void onEnter() override;
    void onExit() override;

protected:
    bool isTouchEnabled_ = false;
    bool isAccelerometerEnabled_ = false;
};
