/*
 * Follows one finger on the lever and turns its movement into a shift of the hand along the
 * toaster's own y axis. A touch accepted in touchBeganWithEvent is kept in handTouch_; each later
 * movement goes as a difference through moveHandBy, which reports to the delegate when the lower
 * end is reached.
 */
#include "items/traps/HXToasterButton.h"

#include <cmath>

#include <box2d/box2d.h>

#include "audio/HXAudioPlayer.h"
#include "engine/HXWorldGlobals.h"
#include "engine/QKTouchDispatcher.h"

HXToasterButton::~HXToasterButton() { setIsTouchEnabled(false); }

bool HXToasterButton::init() {
    setIsTouchEnabled(true);
    return true;
}

void HXToasterButton::registerWithTouchDispatcher() {
    QKTouchDispatcher::sharedDispatcher()->addTargetedDelegatePrioritySwallowsTouches(this, kTouchPriority, true);
}

Point HXToasterButton::handPoint() const {
    if (!hand_ || !hand_->parent()) return Point(0, 0);
    // The middle of the lever as it is drawn (its anchor lies far outside its picture), so
    // that a finger on the drawn lever takes it however the toaster stands or is scaled.
    const Size s = hand_->contentSize();
    return hand_->convertToWorldSpace(Point(s.width / 2, s.height / 2));
}

bool HXToasterButton::touchBeganWithEvent(QKTouch* touch, QKEvent*) {
    if (!hand_ || !touch || handTouch_) return false;
    const Point p = locationInGL(touch);
    const Point h = handPoint();
    // Measured in points, so the reach in metres is scaled by HXPTMRatio.
    if (std::hypot(p.x - h.x, p.y - h.y) >= kReach * HXPTMRatio) return false;
    handTouch_ = touch;
    previosLocation_ = p;
    return true;
}

void HXToasterButton::touchMovedWithEvent(QKTouch* touch, QKEvent*) {
    if (!handTouch_ || touch != handTouch_.get()) return;
    const Point p = locationInGL(touch);
    const Point movement(p.x - previosLocation_.x, p.y - previosLocation_.y);
    previosLocation_ = p;
    moveHandBy(movement, delegate_ ? delegate_->toasterAngle() : 0.0f);
}

void HXToasterButton::moveHandBy(Point d, float angle) {
    if (!hand_) return;
    const float ptm = HXPTMRatio;
    Point pos = hand_->position();
    // Outside its range the hand cannot be moved at all, which is why both ends below put it back
    // just inside, at -1.12 and 1.99.
    if (pos.y < kClosedY * ptm || pos.y > kOpenY * ptm) return;
    // Brings the angle into one turn: -b2_pi / 2 becomes 3 * b2_pi / 2.
    float a = std::fmod(angle, 2 * b2_pi);
    if (a < 0) a += 2 * b2_pi;
    // Picks the screen axis nearest to the lever's. The ranges of 1 radian overlap, so the order
    // decides: 0.8 counts as a quarter turn, 0.5 as upright. At a quarter turn, dragging right by
    // 10 lowers the hand by 10.
    if (std::fabs(a - b2_pi / 2) < 1)
        pos.y -= d.x;
    else if (std::fabs(a - 3 * b2_pi / 2) < 1)
        pos.y += d.x;
    else if (a < 1 || std::fabs(a - 2 * b2_pi) < 1)
        pos.y += d.y;
    else if (std::fabs(a - b2_pi) < 1)
        pos.y -= d.y;
    bool closed = false;
    if (pos.y < kClosedY * ptm) {
        pos.y = -1.12f * ptm;
        closed = true;
    } else if (pos.y > kOpenY * ptm) {
        pos.y = 1.99f * ptm;
    }
    hand_->setPosition(pos);
    // The hand is already in place when the delegate hears of it. A further push down from -1.12
    // past -1.13 reports again, so toasterClosed must cope with repeated calls.
    if (closed) {
        if (HXAudioPlayer* audio = HXAudioPlayer::sharedPlayer()) audio->playNoninterruptableSingleSound("toast_switch.wav");
        if (delegate_) delegate_->toasterClosed();
    }
}

void HXToasterButton::touchEndedWithEvent(QKTouch* touch, QKEvent*) {
    if (touch == handTouch_.get()) handTouch_ = nullptr;
}
