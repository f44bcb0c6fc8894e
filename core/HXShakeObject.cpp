/*
 * Runs one shake through its life: after the hold time each update lowers the amplitude with the
 * remaining damping time, and a last update marks it finished and unschedules it.
 */
#include "core/HXShakeObject.h"

#include <algorithm>

#include "engine/HXWorldGlobals.h"
#include "engine/NSObjectScheduling.h"

HXShakeObject::~HXShakeObject() = default;

bool HXShakeObject::initWithAmplitudeAndDampingTime(Point amplitude, float dampTime) {
    amplitude_ = currentAmplitude_ = amplitude;
    dampTime_ = currentDamptime_ = dampTime;
    NSObjectScheduling::scheduleUpdate(this);
    return true;
}

void HXShakeObject::update(float dt) {
    time_ += dt;
    if (time_ <= kHoldTime) return;
    if (currentDamptime_ > 0) {
        currentDamptime_ -= dt;
        const float f = dampTime_ > 0 ? currentDamptime_ / dampTime_ : 0;
        const float top = 100.0f * HXPTMRatio;
        // Half the damping time left gives half the amplitude; the lower bound catches the step
        // that overshoots zero.
        currentAmplitude_.x = std::clamp(amplitude_.x * f, 0.0f, top);
        currentAmplitude_.y = std::clamp(amplitude_.y * f, 0.0f, top);
    } else {
        finished_ = true;
        NSObjectScheduling::unscheduleUpdate(this);
    }
}

void HXInfiniteShakeObject::update(float dt) {
    if (!stopped_) return;
    // Pins the clock at the hold time, so a positive dt starts the decay at once.
    time_ = kHoldTime;
    HXShakeObject::update(dt);
}
