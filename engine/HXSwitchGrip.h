// A lever pulled down with a finger: a grip sprite over a background sprite that
// moves only vertically. Pulled fully down it switches on (when the delegate allows),
// dragged back to the top it switches off (when allowed); a fast downward flick
// triggers the lever without dragging it all the way; whatever does not complete
// springs back with a small bounce. The owner forwards its touches.
//
// Positions given in metres are multiplied by HXPTMRatio.
#pragma once

#include <string>

#include "engine/QKDelegateRef.h"
#include "engine/QKNode.h"
#include "engine/QKSprite.h"
#include "engine/QKTouch.h"

class HXSwitchProtocol {
public:
    virtual ~HXSwitchProtocol() = default;
    virtual bool isAbleToTurnOn() = 0;
    // Asked by the owner before it hands touches over.
    virtual bool isAbleToMove() = 0;
    virtual void pushedDown() = 0;
    virtual void switchDidTurnOn() {}
    virtual void switchDidTurnOff() {}
    virtual bool isAbleToTurnOff() { return true; }
    virtual void animateBlockedSwitch() {}
};

class HXSwitchGrip : public QKNode {
public:
    static Ptr<HXSwitchGrip> switchWithGripSpriteNameBgrSpriteNameGripOffset(const std::string& grip,
                                                                           const std::string& background,
                                                                           Point gripOffset);
    bool initWithGripSpriteNameBgrSpriteNameGripOffset(const std::string& grip, const std::string& background,
                                                       Point gripOffset);

    void setDelegate(HXSwitchProtocol* d) { delegate_.set(d); }
    HXSwitchProtocol* delegate() const { return delegate_.get(); }
    bool isOn() const { return isOn_; }
    bool swipeDisabled() const { return swipeDisabled_; }
    bool isTracking() const { return currentTouch_ && currentTouch_ == trackedTouch_; }
    Point swipeVelocity() const { return swipeVelocity_; }
    QKSprite* gripSprite() const { return gripSprite_.get(); }
    QKSprite* bgrSprite() const { return bgrSprite_.get(); }
    void setBounceDuration(float d) { bounceDuration_ = d; }

    void touchBegin(QKTouch* touch);
    void touchMoved(QKTouch* touch);
    void touchEnded(QKTouch* touch);

    void turnOn();
    void turnOff();
    void bounceUp();
    void bounceDown();
    void bounceToPositionWithDuration(Point q, float duration);
    void animateSwipeAction();
    void animateBlockedSwitch();
    void enableSwipe() { swipeDisabled_ = false; }
    void clearTouches() { trackedTouch_ = nullptr; }
    void show(Point metres);
    void hide(Point metres);

private:
    void hideFinished(float dt);
    // The rest height of the grip, in points.
    float restHeight() const;
    Point touchLocation(QKTouch* touch);

    bool isOn_ = false;
    QKDelegateRef<HXSwitchProtocol> delegate_;
    Ptr<QKSprite> gripSprite_, bgrSprite_;
    Ptr<QKTouch> trackedTouch_;  // the touch map: at most the current touch, holding the grip
    Point gripOffset_;
    float bounceDuration_ = 0;
    Point prevTouchPosition_;
    Ptr<QKTouch> currentTouch_;
    double lastTime_ = 0;
    Point swipeVelocity_;
    bool swipeDisabled_ = false;
};
