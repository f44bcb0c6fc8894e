// The drawing of system alerts: a dimmed screen with a box of the alert's title,
// message and buttons, over everything the running scene shows. While it is up it
// takes every touch; a touch that begins and ends on a button answers the alert with
// that button. The presenter keeps the view of the alert shown on top of whatever
// scene is running (it follows scene switches) and installs itself as the platform's
// alert presenter at start-up.
#pragma once

#include <limits>
#include <vector>

#include "engine/QKNode.h"
#include "engine/QKTouchDispatcher.h"
#include "platform/SystemAlert.h"

class QKColorLayer;

class QKSystemAlertView : public QKNode, public QKTargetedTouchDelegate {
public:
    // Above every node of any scene.
    static constexpr int kZOrder = std::numeric_limits<int>::max() - 1;
    static constexpr int kTouchPriority = std::numeric_limits<int>::min();

    // The view of the alert, laid out for the director's window size and content scale.
    static Ptr<QKSystemAlertView> viewWithAlert(SystemAlert* alert);

    SystemAlert* alert() const { return alert_.get(); }
    // The button under a point in surface units (origin bottom-left), or −1.
    int buttonIndexAtPoint(Point surfacePoint) const;
    // The centre of a button in surface units (tests, scripted taps).
    Point buttonCenter(int index) const;

    void onEnter() override;
    void onExit() override;
    bool touchBeganWithEvent(QKTouch* touch, QKEvent* event) override;
    void touchMovedWithEvent(QKTouch* touch, QKEvent* event) override;
    void touchEndedWithEvent(QKTouch* touch, QKEvent* event) override;
    void touchCancelledWithEvent(QKTouch* touch, QKEvent* event) override;

    std::string className() const override { return "QKSystemAlertView"; }

private:
    bool initWithAlert(SystemAlert* alert);
    void highlight(int index);
    Point touchPoint(QKTouch* touch) const;

    Ptr<SystemAlert> alert_;
    std::vector<Rect> buttonRects_;  // surface units
    std::vector<Ptr<QKColorLayer>> buttonLayers_;
    int pressed_ = -1;
    long pressedTouch_ = -1;
};

class QKSystemAlertPresenter : public Object, public SystemAlertPresenter {
public:
    static QKSystemAlertPresenter* sharedPresenter();

    void presentAlert(SystemAlert* alert) override;
    void dismissAlert(SystemAlert* alert) override;
    // The view shown now, or null.
    QKSystemAlertView* currentView() const { return view_.get(); }
    // Puts the view on the running scene when it is not there (after a scene switch).
    void attachToRunningScene();

private:
    Ptr<QKSystemAlertView> view_;
};
