// One screen shake: an amplitude (points) held for a tenth of a second and then let
// die away linearly over a damping time. It runs on the game scene's private
// scheduler, so it slows down with the world. The game layer sums the running shakes.
#pragma once

#include "engine/QKScheduler.h"
#include "platform/Geometry.h"
#include "platform/Object.h"

class HXShakeObject : public Object, public QKUpdatable {
public:
    static constexpr float kHoldTime = 0.1f;

    HXShakeObject() = default;
    ~HXShakeObject() override;
    // Schedules its own update on the private scheduler.
    bool initWithAmplitudeAndDampingTime(Point amplitude, float dampTime);
    void update(float dt) override;

    Point currentAmplitude() const { return currentAmplitude_; }
    void setCurrentAmplitude(Point a) { currentAmplitude_ = a; }
    bool finished() const { return finished_; }
    void setFinished(bool f) { finished_ = f; }

protected:
    Point amplitude_;
    float dampTime_ = 0;
    float currentDamptime_ = 0;
    float time_ = 0;
    Point currentAmplitude_;
    bool finished_ = false;
};

// Holds its full amplitude until invalidate, then dies away over its damping time.
class HXInfiniteShakeObject : public HXShakeObject {
public:
    void update(float dt) override;
    void invalidate() { stopped_ = true; }
    bool stopped() const { return stopped_; }

private:
    bool stopped_ = false;
};
