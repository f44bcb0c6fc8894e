#include "platform/Clock.h"

#include <time.h>

#include <atomic>
#include <cmath>
#include <mutex>
#include <vector>

namespace {
bool readClock(clockid_t id, double& seconds) {
    timespec ts{};
    if (clock_gettime(id, &ts) != 0) return false;
    // Microsecond precision, as the platform's time of day gives it.
    long micros = ts.tv_nsec / 1000;
    seconds = static_cast<double>(ts.tv_sec) + static_cast<double>(micros) * 1e-6;
    return true;
}

struct SharedClock {
    std::mutex m;
    // Every clock ever installed stays alive: a caller on another thread may still hold
    // a reference to the one that was replaced. Replacements are rare (start-up, tests).
    std::vector<std::shared_ptr<Clock>> installed;
    std::atomic<Clock*> current{nullptr};
};
SharedClock& sharedClock() {
    static SharedClock s;
    return s;
}
SystemClock& systemClock() {
    static SystemClock c;
    return c;
}
}  // namespace

// The game's clock is steady: the time of day may be set back by the user or the
// network, which must not run the frame loop backwards.
bool SystemClock::now(double& seconds) const { return readClock(CLOCK_MONOTONIC, seconds); }

double SystemClock::wallTime() const {
    double s = 0;
    return readClock(CLOCK_REALTIME, s) ? s : 0;
}

Clock& Clock::shared() {
    Clock* c = sharedClock().current.load(std::memory_order_acquire);
    return c ? *c : systemClock();
}

double Clock::sharedNow() {
    double t = 0;
    return shared().now(t) ? t : 0.0;
}

void Clock::setShared(std::shared_ptr<Clock> clock) {
    SharedClock& s = sharedClock();
    std::lock_guard<std::mutex> lock(s.m);
    Clock* raw = clock.get();
    if (clock) s.installed.push_back(std::move(clock));
    s.current.store(raw, std::memory_order_release);
}

// ---- random ---------------------------------------------------------------

std::mt19937& Random::engine() {
    static std::mt19937 e(1);
    return e;
}

void Random::seed(uint64_t s) {
    // Seeds below 2^32 give the engine's own sequence for that seed.
    engine().seed(static_cast<uint32_t>(s ^ (s >> 32)));
}

uint32_t Random::next32() { return static_cast<uint32_t>(engine()()); }

int Random::range(int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    if (span > 0xFFFFFFFFull) return static_cast<int>(static_cast<int64_t>(lo) + next32());
    // Rejection keeps every value equally likely; the same on every standard library.
    uint64_t limit = (0x100000000ull / span) * span;
    uint64_t r;
    do {
        r = next32();
    } while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(r % span));
}

float Random::unit() { return static_cast<float>(next32() >> 8) * (1.0f / 16777216.0f); }

float Random::minusOneToOne() { return unit() * 2.0f - 1.0f; }

float Random::minusOneToOneRounded() {
    return static_cast<float>(next32() * (1.0 / 4294967296.0)) * 2.0f - 1.0f;
}

const std::string& Random::oneOf(const std::vector<std::string>& list) {
    static const std::string none;
    if (list.empty()) return none;
    return list[static_cast<size_t>(range(0, static_cast<int>(list.size()) - 1))];
}

float Random::between(float lo, float hi) {
    float v = lo + (hi - lo) * unit();
    // Rounding may land on hi itself; the range is open there.
    return (hi > lo && v >= hi) ? std::nextafter(hi, lo) : v;
}
