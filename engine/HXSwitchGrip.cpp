/*
 * Turns a finger's vertical drag into on and off changes and plays the lever's animations.
 * touchBegin takes hold of the grip, touchMoved keeps it between -0.9 and 1 times the rest height
 * and switches at either end, and touchEnded chooses between a flick and a spring back. Moves and
 * ends are handled only while trackedTouch_ equals currentTouch_; clearing trackedTouch_ ends the
 * drag, even with the finger still down, until the next touchBegin. The grip's own animations drop
 * the tracked touch before they start.
 */
#include "engine/HXSwitchGrip.h"

#include <algorithm>
#include <cmath>

#include "engine/HXWorldGlobals.h"
#include "engine/QKActionEase.h"
#include "engine/QKActionInstant.h"
#include "engine/QKActionInterval.h"
#include "engine/QKLayer.h"

namespace {
constexpr float kFlickSpeed = -2000;  // points per second, downward
}

Ptr<HXSwitchGrip> HXSwitchGrip::switchWithGripSpriteNameBgrSpriteNameGripOffset(const std::string& grip,
                                                                            const std::string& background,
                                                                            Point gripOffset) {
    auto s = make<HXSwitchGrip>();
    return s->initWithGripSpriteNameBgrSpriteNameGripOffset(grip, background, gripOffset) ? s : Ptr<HXSwitchGrip>();
}

bool HXSwitchGrip::initWithGripSpriteNameBgrSpriteNameGripOffset(const std::string& grip, const std::string& background,
                                                                Point gripOffset) {
    // Kept in metres; restHeight() and the animations convert it on each use. bounceDuration_ is
    // not set here and stays 0 until setBounceDuration is called.
    gripOffset_ = gripOffset;
    gripSprite_ = QKSprite::spriteWithSpriteFrameName(grip);
    bgrSprite_ = QKSprite::spriteWithSpriteFrameName(background);
    addChildZ(bgrSprite_, 0);
    addChildZ(gripSprite_, 2);
    gripSprite_->setPosition(gripOffset * HXPTMRatio);
    swipeDisabled_ = false;
    isOn_ = false;
    return true;
}

float HXSwitchGrip::restHeight() const { return gripOffset_.y * HXPTMRatio; }

// The result is in the switch's own space, the one the grip's position is given in, so the two can
// be compared directly.
Point HXSwitchGrip::touchLocation(QKTouch* touch) { return convertToNodeSpace(QKLayer::locationInGL(touch)); }

void HXSwitchGrip::touchBegin(QKTouch* touch) {
    const Point L = touchLocation(touch);
    const Size g = gripSprite_->contentSize();
    const Point d = L - gripSprite_->position();
    // The grab area is a circle around the grip's position with its longer side as radius: a 40 by
    // 60 sprite is caught from less than 60 points away.
    if (std::hypot(d.x, d.y) >= std::max(g.width, g.height)) return;
    currentTouch_ = touch;
    trackedTouch_ = touch;
    prevTouchPosition_ = L;
    lastTime_ = touch->timestamp();
}

void HXSwitchGrip::touchMoved(QKTouch* touch) {
    if (!trackedTouch_ || trackedTouch_ != currentTouch_ || touch != currentTouch_.get()) return;
    // The delegate calls below may drop the last outside reference to the switch; this one keeps
    // it alive until the method returns.
    Ptr<HXSwitchGrip> keep(this);
    const Point L = touchLocation(touch);
    double h = 1.0 / (touch->timestamp() - lastTime_);
    // Two events with the same timestamp would give an infinite factor, so the speed counts as 0.
    // Otherwise, 30 points down in 0.01 s give -3000, past the flick limit of -2000.
    if (!std::isfinite(h)) h = 0;
    swipeVelocity_ = (L - prevTouchPosition_) * static_cast<float>(h);
    prevTouchPosition_ = L;
    lastTime_ = touch->timestamp();

    const float H = restHeight();
    gripSprite_->setPosition(Point(gripSprite_->position().x, L.y));
    HXSwitchProtocol* d = delegate_.get();
    if (gripSprite_->position().y <= -0.9f * H) {
        gripSprite_->setPosition(Point(gripSprite_->position().x, -0.9f * H));
        // A lever that is already on is just held at the bottom and the drag goes on, so the same
        // finger can take it back up to switch it off.
        if (isOn_) return;
        if (d) d->pushedDown();
        // Blocks flicks until enableSwipe is called, which a finished bounce does.
        swipeDisabled_ = true;
        // Without a delegate the lever cannot switch on and springs back; switching off, further
        // down, is allowed without one.
        if (d && d->isAbleToTurnOn()) turnOn();
        else bounceUp();
        // Ends the drag, so further moves of the same finger do not push the lever again; turnOn
        // does not do this itself.
        trackedTouch_ = nullptr;
    } else if (gripSprite_->position().y >= H) {
        gripSprite_->setPosition(Point(gripSprite_->position().x, H));
        if (!isOn_) return;
        if (!d || d->isAbleToTurnOff()) turnOff();
        else bounceDown();
        trackedTouch_ = nullptr;
    }
}

void HXSwitchGrip::touchEnded(QKTouch* touch) {
    if (!trackedTouch_ || trackedTouch_ != currentTouch_) return;
    Ptr<HXSwitchGrip> keep(this);
    // A flick is judged by the speed of the last move, not by the distance covered.
    if (swipeVelocity_.y < kFlickSpeed && !swipeDisabled_) animateSwipeAction();
    else if (gripSprite_->position().y < restHeight()) bounceUp();
    swipeVelocity_ = Point();
    if (trackedTouch_.get() == touch) trackedTouch_ = nullptr;
}

void HXSwitchGrip::turnOn() {
    // The state changes before the call, so a delegate that asks isOn() gets the new value.
    isOn_ = true;
    if (HXSwitchProtocol* d = delegate_.get()) d->switchDidTurnOn();
}

void HXSwitchGrip::turnOff() {
    isOn_ = false;
    if (HXSwitchProtocol* d = delegate_.get()) d->switchDidTurnOff();
}

void HXSwitchGrip::bounceUp() {
    if (gripSprite_->position().y < restHeight())
        bounceToPositionWithDuration(Point(gripOffset_.x * HXPTMRatio, restHeight()), bounceDuration_);
}

void HXSwitchGrip::bounceDown() {
    bounceToPositionWithDuration(Point(gripOffset_.x * HXPTMRatio, -restHeight()), bounceDuration_);
}

void HXSwitchGrip::bounceToPositionWithDuration(Point q, float duration) {
    clearTouches();
    const float b = 0.2f * HXPTMRatio;
    // The block belongs to an action on the grip sprite, which the switch owns; a strong reference
    // would form a ring that keeps the switch alive as long as the action exists.
    WeakPtr<HXSwitchGrip> self(this);
    gripSprite_->stopAllActions();
    // Swings past the target by b on both sides before settling. With HXPTMRatio 100 and q.y 300
    // the grip goes to 320, 280, 320, 280 and 300; the four short moves add 0.22 s to the
    // duration.
    Ptr<QKFiniteTimeAction> seq = QKSequence::actions(
        {QKMoveTo::actionWithDurationPosition(duration, Point(q.x, q.y + b)).get(),
         QKMoveTo::actionWithDurationPosition(0.05f, Point(q.x, q.y - b)).get(),
         QKMoveTo::actionWithDurationPosition(0.08f, Point(q.x, q.y + b)).get(),
         QKMoveTo::actionWithDurationPosition(0.05f, Point(q.x, q.y - b)).get(),
         QKMoveTo::actionWithDurationPosition(0.04f, q).get(), QKCallBlock::actionWithBlock([self] {
             if (HXSwitchGrip* g = self.get()) g->enableSwipe();
         }).get()});
    auto* interval = dynamic_cast<QKActionInterval*>(seq.get());
    if (interval) gripSprite_->runAction(QKEaseIn::actionWithActionRate(interval, 2));
    else gripSprite_->runAction(seq);
}

// Pulls the grip to the bottom in 0.1 s, reports pushedDown and springs back. It does not call
// turnOn, so a flick by itself leaves isOn_ as it was.
void HXSwitchGrip::animateSwipeAction() {
    clearTouches();
    gripSprite_->stopAllActions();
    WeakPtr<HXSwitchGrip> self(this);
    gripSprite_->runAction(QKSequence::actions(
        {QKMoveTo::actionWithDurationPosition(0.1f, Point(gripOffset_.x * HXPTMRatio, -0.9f * restHeight())).get(),
         QKCallBlock::actionWithBlock([self] {
             HXSwitchGrip* g = self.get();
             if (!g) return;
             if (HXSwitchProtocol* d = g->delegate()) d->pushedDown();
             g->bounceUp();
         }).get()}));
}

// Dips two metres below the rest height, shakes and settles there again, 0.5 s in all. isOn_ is
// not touched, and the delegate is told after the last move.
void HXSwitchGrip::animateBlockedSwitch() {
    clearTouches();
    gripSprite_->stopAllActions();
    const float x = gripOffset_.x * HXPTMRatio, H = restHeight(), P = HXPTMRatio;
    WeakPtr<HXSwitchGrip> self(this);
    gripSprite_->runAction(QKSequence::actions(
        {QKMoveTo::actionWithDurationPosition(0.2f, Point(x, H - 2 * P)).get(),
         QKMoveTo::actionWithDurationPosition(0.15f, Point(x, H + 0.1f * P)).get(),
         QKMoveTo::actionWithDurationPosition(0.08f, Point(x, H - 0.1f * P)).get(),
         QKMoveTo::actionWithDurationPosition(0.05f, Point(x, H + 0.05f * P)).get(),
         QKMoveTo::actionWithDurationPosition(0.02f, Point(x, H)).get(), QKCallBlock::actionWithBlock([self] {
             HXSwitchGrip* g = self.get();
             if (HXSwitchProtocol* d = g ? g->delegate() : nullptr) d->animateBlockedSwitch();
         }).get()}));
}

void HXSwitchGrip::show(Point s) {
    const float P = HXPTMRatio;
    // For s.x = 3 the x positions in metres are 2, 3, 2.5 and 2.75, so the node comes to rest a
    // quarter of a metre left of s.
    runAction(QKSequence::actions({QKMoveTo::actionWithDurationPosition(0.3f, Point(s.x * P - P, s.y * P)).get(),
                                   QKMoveBy::actionWithDurationPosition(0.1f, Point(P, 0)).get(),
                                   QKMoveBy::actionWithDurationPosition(0.07f, Point(-0.5f * P, 0)).get(),
                                   QKMoveBy::actionWithDurationPosition(0.03f, Point(0.25f * P, 0)).get()}));
}

void HXSwitchGrip::hide(Point s) {
    const float P = HXPTMRatio;
    // Unlike in show, s is a distance to move by, not a place to move to.
    runAction(QKSequence::actions({QKMoveBy::actionWithDurationPosition(0.1f, Point(-P, 0)).get(),
                                   QKMoveBy::actionWithDurationPosition(0.3f, Point(s.x * P, s.y * P)).get()}));
    // The delay is the sum of the two moves, 0.1 and 0.3 s; change them together, or the node goes
    // before or after its slide ends.
    scheduleInterval(schedule_selector(HXSwitchGrip::hideFinished), 0.4f);
}

void HXSwitchGrip::hideFinished(float dt) {
    // The timer repeats, so it is stopped first. The removal may release the last reference to the
    // node, so nothing may follow it.
    unschedule(schedule_selector(HXSwitchGrip::hideFinished));
    removeFromParentAndCleanup(true);
}
