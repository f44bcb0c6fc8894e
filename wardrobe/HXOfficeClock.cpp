/*
 * Hangs three sprites on the node and turns the two hands to the local time, once on construction
 * and then by a timer that onEnter starts and onExit stops.
 */
#include "wardrobe/HXOfficeClock.h"

#include <ctime>

#include "platform/Calendar.h"

namespace {
Ptr<QKSprite> part(QKNode* parent, const char* frame, bool hand) {
    Ptr<QKSprite> s = QKSprite::spriteWithSpriteFrameName(frame);
    // A missing frame gives an empty sprite, so the members are never null.
    if (!s) s = make<QKSprite>();
    if (hand) s->setAnchorPoint(Point(0.5f, 0));
    parent->addChild(s.get());
    return s;
}
}  // namespace

HXOfficeClock::HXOfficeClock() {
    hour_ = part(this, "Add_Office_Hour.png", true);
    min_ = part(this, "Add_Office_Min.png", true);
    dot_ = part(this, "Add_Office_Dot.png", false);
    updateArrows();
}

void HXOfficeClock::updateArrows(float) {
    const auto t = static_cast<time_t>(Calendar::now());
    struct tm local {};
    localtime_r(&t, &local);
    // Hours run from 0 to 23: 15 gives 450 degrees, which looks the same as 90, three o'clock.
    hour_->setRotation(hourAngle(local.tm_hour));
    min_->setRotation(minuteAngle(local.tm_min));
}

void HXOfficeClock::onEnter() {
    QKNode::onEnter();
    scheduleInterval(schedule_selector(HXOfficeClock::updateArrows), kUpdateInterval);
}

void HXOfficeClock::onExit() {
    unschedule(schedule_selector(HXOfficeClock::updateArrows));
    QKNode::onExit();
}
