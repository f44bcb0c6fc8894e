// The one clock and the one random source of the game. Both are injectable: the
// headless mode runs a manual clock that advances 1/60 s a frame and seeds the
// random source, so a scripted run is repeatable.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary start, with microsecond precision. Answers false when
    // the time cannot be read.
    virtual bool now(double& seconds) const = 0;
    // Seconds since 1970-01-01 UTC (calendar dates: daily bonus, notifications).
    virtual double wallTime() const = 0;

    static Clock& shared();
    // The shared clock's now, or 0 when the time cannot be read.
    static double sharedNow();
    static void setShared(std::shared_ptr<Clock> clock);  // null restores the system clock
};

class SystemClock : public Clock {
public:
    bool now(double& seconds) const override;
    double wallTime() const override;
};

// A clock that moves only when told (headless runs, tests).
class ManualClock : public Clock {
public:
    explicit ManualClock(double start = 0, double wallStart = 1.7e9) : t_(start), wall_(wallStart) {}
    bool now(double& seconds) const override {
        if (broken_) return false;
        seconds = t_;
        return true;
    }
    double wallTime() const override { return wall_ + t_; }
    void advance(double dt) { t_ += dt; }
    void set(double t) { t_ = t; }
    // Moves the wall clock (calendar dates) to a given time; the frame clock keeps its pace.
    void setWallTime(double secondsSince1970) { wall_ = secondsSince1970 - t_; }
    void setBroken(bool b) { broken_ = b; }

private:
    double t_;
    double wall_;
    bool broken_ = false;
};

// All game randomness: seeded once (--seed), the same sequence for the same seed.
class Random {
public:
    static void seed(uint64_t s);
    static uint32_t next32();                     // uniform 32-bit
    static int range(int lo, int hi);             // uniform in [lo, hi] inclusive
    static float unit();                          // uniform in [0, 1)
    static float minusOneToOne();                 // uniform in [−1, 1)
    static float between(float lo, float hi);     // uniform in [lo, hi)
    // Uniform in [−1, 1] from all 32 bits, rounded to a float (so 1 itself can come).
    static float minusOneToOneRounded();
    // An entry of the list, each equally likely (range over its indices); "" for an empty list.
    static const std::string& oneOf(const std::vector<std::string>& list);
    static std::mt19937& engine();
};
