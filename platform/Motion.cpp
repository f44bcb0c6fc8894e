/*
 * Keeps the latest tilt and hands it to one handler, no more often than the interval, as tick is
 * called; shakes are passed on at once.
 */
#include "platform/Motion.h"

MotionService& MotionService::shared() {
    static MotionService s;
    return s;
}

void MotionService::startAccelerometerUpdates(double updateInterval, SampleHandler h) {
    interval_ = updateInterval > 0 ? updateInterval : 0.1;
    sampleHandler_ = std::move(h);
    // Far in the past, so the first tick after a start delivers immediately.
    lastSample_ = -1e9;
}

void MotionService::stopAccelerometerUpdates() { sampleHandler_ = nullptr; }

void MotionService::setTilt(double x, double y, double z) {
    current_.x = x;
    current_.y = y;
    current_.z = z;
}

void MotionService::shake() {
    if (shakeHandler_) shakeHandler_();
}

void MotionService::tick(double now) {
    // The tolerance accepts a frame that rounding leaves just short of the interval.
    if (!sampleHandler_ || now - lastSample_ < interval_ - 1e-9) return;
    lastSample_ = now;
    current_.timestamp = now;
    sampleHandler_(current_);
}
