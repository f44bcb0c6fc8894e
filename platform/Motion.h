// The motion service: accelerometer samples (in g, the phone's axes) and shakes.
// The window maps keys to tilts; the headless script player sends `tilt` and `shake`.
#pragma once

#include <functional>
#include <vector>

struct Acceleration {
    double x = -1, y = 0, z = 0;  // held upright in landscape: gravity along −x
    double timestamp = 0;
};

class MotionService {
public:
    static MotionService& shared();

    using SampleHandler = std::function<void(const Acceleration&)>;
    using ShakeHandler = std::function<void()>;
    // Samples arrive every updateInterval while a handler is set.
    void startAccelerometerUpdates(double updateInterval, SampleHandler h);
    void stopAccelerometerUpdates();
    bool isAccelerometerActive() const { return static_cast<bool>(sampleHandler_); }
    double updateInterval() const { return interval_; }
    void setShakeHandler(ShakeHandler h) { shakeHandler_ = std::move(h); }

    // The platform side.
    void setTilt(double x, double y, double z);
    void shake();
    // Called by the main loop with the frame's time: delivers due samples.
    void tick(double now);
    const Acceleration& current() const { return current_; }

private:
    Acceleration current_;
    SampleHandler sampleHandler_;
    ShakeHandler shakeHandler_;
    double interval_ = 0.1;
    double lastSample_ = -1e9;
};
