// The toaster's lever: its hand ("Toaster1.png") sits behind the toaster's picture and moves
// along the picture's y between -1.13 (closed) and 2 metres (open). A finger within 2.5 m of
// the middle of the drawn hand takes it (first of all touches, swallowed); the finger's movement along
// the direction the toaster stands in drives it. Pushed to the bottom it clicks and tells
// the delegate.
#pragma once

#include "engine/QKLayer.h"
#include "engine/QKSprite.h"

class HXToasterButtonDelegate {
public:
    virtual ~HXToasterButtonDelegate() = default;
    virtual void toasterClosed() = 0;
    // The toaster's angle (radians); the lever follows the finger by its attitude.
    virtual float toasterAngle() const = 0;
};

class HXToasterButton : public QKLayer {
public:
    static constexpr int kTouchPriority = -2147483647;
    static constexpr float kReach = 2.5f;     // m
    static constexpr float kClosedY = -1.13f, kOpenY = 2.0f;  // m, in the toaster's picture

    ~HXToasterButton() override;
    bool init();
    void registerWithTouchDispatcher() override;
    bool touchBeganWithEvent(QKTouch* touch, QKEvent* event) override;
    void touchMovedWithEvent(QKTouch* touch, QKEvent* event) override;
    void touchEndedWithEvent(QKTouch* touch, QKEvent* event) override;
    void touchCancelledWithEvent(QKTouch* touch, QKEvent* event) override { touchEndedWithEvent(touch, event); }

    // The lever moved by a finger's movement (points) at the toaster's angle (radians).
    void moveHandBy(Point movement, float angle);
    // Where a finger takes the hand: the middle of the drawn hand (points on the stage).
    Point handPoint() const;

    QKSprite* hand() const { return hand_.get(); }
    void setHand(QKSprite* s) { hand_ = s; }
    HXToasterButtonDelegate* delegate() const { return delegate_; }
    void setDelegate(HXToasterButtonDelegate* d) { delegate_ = d; }
    bool isHandled() const { return handTouch_ != nullptr; }

private:
    Ptr<QKSprite> hand_;
    Point previosLocation_;
    Ptr<QKTouch> handTouch_;
    HXToasterButtonDelegate* delegate_ = nullptr;  // the toaster, which owns the button
};
