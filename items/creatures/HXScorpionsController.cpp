/*
 * Sorts new touches into attacks and steering, and lets two timers act on the result. A touch the
 * scorpion accepts as an attack is only counted here, and the window timer turns the count into a
 * sting length. Otherwise the touch can become the single steering finger, whose stored x is
 * compared with the scorpion's centre in update. Both the scorpion and the finger are held weakly,
 * so the callbacks fetch them afresh and skip work that needs one that is gone.
 */
#include "items/creatures/HXScorpionsController.h"

#include <cmath>

#include "engine/QKDirector.h"
#include "platform/ClassRegistry.h"

GRUMBO_REGISTER_CLASS(HXScorpionsController, HXGameItemController);

namespace {
Point scorpionTouchPoint(const QKTouch* t) { return QKDirector::sharedDirector()->convertToGL(t->locationInView()); }
float windowWidth() { return QKDirector::sharedDirector()->winSize().width; }
}  // namespace

HXScorpionsController::HXScorpionsController() = default;

// The scheduler holds what it runs, so nothing scheduled is left to stop here.
HXScorpionsController::~HXScorpionsController() = default;

bool HXScorpionsController::init() {
    if (!HXObjectCreateController::init()) return false;
    movingTouch_ = nullptr;
    scorpionPositionX_ = 0;
    attackTouchCount_ = 0;
    scheduleUpdate();
    scheduleInterval(schedule_selector(HXScorpionsController::attackCountUpdate), kAttackWindow);
    return true;
}

Ptr<HXGameObject> HXScorpionsController::createObjectAtPos(const b2Vec2& point) {
    Ptr<HXGameObject> made = HXObjectCreateController::createObjectAtPos(point);
    // Anything but a scorpion, null included, leaves the earlier weak pointer as it was.
    if (auto* s = dynamic_cast<HXScorpions*>(made.get())) scorpion_ = s;
    return made;
}

void HXScorpionsController::touchesBegin(const QKTouchSet& touches) {
    HXObjectCreateController::touchesBegin(touches);
    HXScorpions* s = scorpion_.get();
    if (touches.empty() || !s) return;
    QKTouch* touch = touches.front().get();
    const Point p = scorpionTouchPoint(touch);
    if (s->startAttackByLocation(p)) {
        ++attackTouchCount_;
        return;
    }
    if (!movingTouch_.get() && s->control()) {
        movingTouch_ = touch;
        scorpionPositionX_ = p.x;
        // The walk aims at the edge of the screen, not at the finger; stopping at the finger is
        // left to update.
        s->startMovingInPositionX(p.x < windowWidth() / 2 ? 0 : windowWidth());
    }
}

void HXScorpionsController::update(float) {
    HXScorpions* s = scorpion_.get();
    if (!movingTouch_.get() || !s) return;
    const float d = scorpionPositionX_ - s->scorpionCenterPositionX();
    const int leg = s->curLegState();
    // Walking left with the finger at 300 and the centre at 298 gives d = 2, so the finger has
    // been passed and the walk ends. Inside the dead zone no new walk starts, which keeps a
    // scorpion beside the finger from turning back and forth.
    if ((leg == 1 && d >= 0) || (leg == 2 && d <= 0)) s->setNeedStopMoving(true);
    else if (std::fabs(d) > kSteerDeadZone * qkContentScaleFactor()) s->startMovingInPositionX(d < 0 ? 0 : windowWidth());
}

void HXScorpionsController::touchesMoved(const QKTouchSet& touches) {
    HXScorpions* s = scorpion_.get();
    QKTouch* steer = movingTouch_.get();
    if (!s || !steer) return;
    for (const auto& t : touches)
        if (t.get() == steer) {
            const Point p = scorpionTouchPoint(steer);
            if (std::fabs(p.x - s->scorpionCenterPositionX()) > kSteerDeadZone * qkContentScaleFactor()) scorpionPositionX_ = p.x;
        }
}

void HXScorpionsController::touchesEnded(const QKTouchSet& touches) {
    QKTouch* steer = movingTouch_.get();
    if (!steer) return;
    for (const auto& t : touches)
        if (t.get() == steer) {
            movingTouch_ = nullptr;
            if (HXScorpions* s = scorpion_.get()) s->setNeedStopMoving(true);
        }
}

void HXScorpionsController::attackCountUpdate(float) {
    // A window without taps keeps the duration set last.
    if (attackTouchCount_ == 0) return;
    if (HXScorpions* s = scorpion_.get()) s->setAttackDuration(HXScorpions::attackDurationForTaps(attackTouchCount_));
    attackTouchCount_ = 0;
}
