// One animated amount on screen: the number a currency's label shows while it counts from
// one value to another. A count-up posts its show notification when it is asked for, the
// start notification when it begins and the finish notification when it ends or is
// stopped, each with the currency's notification object; while it runs it ticks
// "achievment_star.wav" (faster for larger gains). A new count-up while one runs goes on
// from the number shown, without a finish in between. All timing is on the interface's
// action manager, so slow motion does not slow it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Value.h"

class QKFiniteTimeAction;

class HXCurrency : public Object {
public:
    static constexpr int kCountActionTag = 21;
    static constexpr const char* kTickSound = "achievment_star.wav";

    static Ptr<HXCurrency> currencyWithNames(const char* show, const char* start, const char* finish, Value object);
    bool initWithShowNotificationNameStartNotificationNameFinishNotificationNameNotificationObject(
        const char* show, const char* start, const char* finish, Value object);

    void sendShowNotification();
    void startAnimationFromToWithDuration(uint32_t from, uint32_t to, float duration);
    void stopAnimation();
    void finishAnimation();
    // The ticking: (duration / interval) ticks, the interval clamped to 0.06 .. 0.12 s.
    Ptr<QKFiniteTimeAction> soundActionWithIntervalIncrementTime(float interval, float time);
    void playSound();

    uint32_t count() const { return counter_; }
    bool isCounting() const;
    const char* showLabelNotificationName() const { return show_; }
    const char* startAnimationNotificationName() const { return start_; }
    const char* finishAnimationNotificationName() const { return finish_; }
    const Value& notificationObject() const { return object_; }
    // Ticks played since the currency was made (the state dump, tests).
    unsigned ticksPlayed() const { return ticks_; }

    std::string className() const override { return "HXCurrency"; }

private:
    const char* show_ = "";
    const char* start_ = "";
    const char* finish_ = "";
    Value object_;
    uint32_t counter_ = 0;
    uint32_t target_ = 0;
    unsigned ticks_ = 0;
};
