/*
 * Changes the pace of an interval action while keeping its duration. At each step the wrapper
 * takes the linear time fraction, bends it with its curve and passes the result to the inner
 * action, which does the work on the target. Start and stop go through the wrapper too, so the
 * inner action captures its starting state when the ease starts. Reversing wraps the reversed
 * inner action in a matching curve. The elastic and back curves leave the range 0 to 1 on the way,
 * so an inner action must cope with fractions outside it.
 */
#include "engine/QKActionEase.h"

#include <cmath>

#include "engine/QKActionInterval.h"
#include "platform/Log.h"

namespace {
constexpr float kBackInOutOvershoot = 2.5949094f;  // 1.70158 × 1.525

// The reverse of an ease: the given kind of ease around the reversed inner action.
template <class T, class... A>
Ptr<QKFiniteTimeAction> easeOf(const Ptr<QKActionInterval>& inner, A... args) {
    // The null has to be passed on here: the constructor would turn it into an ease around an
    // empty delay, and a missing reverse would look like a valid one.
    if (!inner) return nullptr;
    return make<T>(inner.get(), args...);
}
}  // namespace

// ---- the base ---------------------------------------------------------------------------------

QKActionEase::QKActionEase(QKActionInterval* inner)
    : QKActionInterval(inner ? inner->duration() : 0), inner_(inner ? inner : make<QKDelayTime>(0).get()) {
    // By now inner_ holds a delay of zero length instead, so the other methods can use it without
    // a null check.
    if (!inner) QKLog("%s: no action to ease", className().c_str());
}

// The copy gets an inner action of its own, since the inner action keeps running state such as its
// start values.
Ptr<QKActionInterval> QKActionEase::copyInner() const { return ptr_cast<QKActionInterval>(inner_->copy()); }

Ptr<QKActionInterval> QKActionEase::reverseInner() const { return ptr_cast<QKActionInterval>(inner_->reverse()); }

Ptr<QKFiniteTimeAction> QKActionEase::reverse() const { return easeOf<QKActionEase>(reverseInner()); }

void QKActionEase::startWithTarget(Object* target) {
    QKActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void QKActionEase::stop() {
    // The inner action stops first, the opposite order of the start.
    inner_->stop();
    QKActionInterval::stop();
}

// ---- rate ---------------------------------------------------------------------------------------

void QKEaseIn::update(float t) { inner_->update(std::pow(t, rate_)); }
Ptr<QKFiniteTimeAction> QKEaseIn::reverse() const { return easeOf<QKEaseIn>(reverseInner(), 1 / rate_); }

void QKEaseOut::update(float t) { inner_->update(std::pow(t, 1 / rate_)); }
Ptr<QKFiniteTimeAction> QKEaseOut::reverse() const { return easeOf<QKEaseOut>(reverseInner(), 1 / rate_); }

void QKEaseInOut::update(float t) {
    // x runs from 0 to 2, one unit for each half. With rate 2, t = 0.25 gives 0.5 × 0.5² = 0.125
    // and t = 0.75 gives 1 - 0.125 = 0.875.
    const float x = t * 2;
    inner_->update(x < 1 ? 0.5f * std::pow(x, rate_) : 1 - 0.5f * std::pow(2 - x, rate_));
}
// The two halves mirror each other, so the same rate serves in both directions.
Ptr<QKFiniteTimeAction> QKEaseInOut::reverse() const { return easeOf<QKEaseInOut>(reverseInner(), rate_); }

// ---- sine -----------------------------------------------------------------------------------------

void QKEaseSineIn::update(float t) { inner_->update(t >= 1 ? 1 : 1 - std::cos(t * kAnglePi / 2)); }
// Sine out is the exact mirror: 1 - in(1 - t) equals sin(t × pi / 2).
Ptr<QKFiniteTimeAction> QKEaseSineIn::reverse() const { return easeOf<QKEaseSineOut>(reverseInner()); }

void QKEaseSineOut::update(float t) { inner_->update(t >= 1 ? 1 : std::sin(t * kAnglePi / 2)); }
Ptr<QKFiniteTimeAction> QKEaseSineOut::reverse() const { return easeOf<QKEaseSineIn>(reverseInner()); }

void QKEaseSineInOut::update(float t) { inner_->update(t >= 1 ? 1 : -0.5f * (std::cos(kAnglePi * t) - 1)); }
Ptr<QKFiniteTimeAction> QKEaseSineInOut::reverse() const { return easeOf<QKEaseSineInOut>(reverseInner()); }

// ---- exponential ----------------------------------------------------------------------------------

void QKEaseExponentialIn::update(float t) {
    // At t near 0 the power is about 2^-10 = 0.00098, and taking off 0.001 brings the start close
    // to 0. The same 0.001 would leave the end at 0.999, so both ends are set directly.
    inner_->update(t <= 0 ? 0 : t >= 1 ? 1 : std::pow(2.0f, 10 * (t - 1)) - 0.001f);
}
Ptr<QKFiniteTimeAction> QKEaseExponentialIn::reverse() const {
    return easeOf<QKEaseExponentialOut>(reverseInner());
}

// The power only shrinks to 2^-10 at t = 1, so without the test the action would end at about
// 0.999.
void QKEaseExponentialOut::update(float t) { inner_->update(t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t)); }
Ptr<QKFiniteTimeAction> QKEaseExponentialOut::reverse() const {
    return easeOf<QKEaseExponentialIn>(reverseInner());
}

void QKEaseExponentialInOut::update(float t) {
    // The formula below misses both ends by 0.5 × 2^-10, about 0.0005.
    if (t <= 0 || t >= 1) {
        inner_->update(t <= 0 ? 0 : 1);
        return;
    }
    const float x = t * 2;
    inner_->update(x < 1 ? 0.5f * std::pow(2.0f, 10 * (x - 1)) : 0.5f * (2 - std::pow(2.0f, -10 * (x - 1))));
}
Ptr<QKFiniteTimeAction> QKEaseExponentialInOut::reverse() const {
    return easeOf<QKEaseExponentialInOut>(reverseInner());
}

// ---- elastic ----------------------------------------------------------------------------------------

void QKEaseElasticIn::update(float t) {
    if (t <= 0 || t >= 1) {
        inner_->update(t <= 0 ? 0 : 1);
        return;
    }
    // s is a quarter of the period. This phase shift puts the sine at -1 when u reaches 0, so the
    // swing grows into exactly 1 at the end.
    const float s = period_ / 4, u = t - 1;
    inner_->update(-std::pow(2.0f, 10 * u) * std::sin((u - s) * kAnglePi * 2 / period_));
}
Ptr<QKFiniteTimeAction> QKEaseElasticIn::reverse() const {
    return easeOf<QKEaseElasticOut>(reverseInner(), period_);
}

void QKEaseElasticOut::update(float t) {
    if (t <= 0 || t >= 1) {
        inner_->update(t <= 0 ? 0 : 1);
        return;
    }
    const float s = period_ / 4;
    // The swing around 1 dies away as t grows. With period 0.3, t = 0.075 first reaches 1 and t =
    // 0.15 overshoots to about 1.35.
    inner_->update(std::pow(2.0f, -10 * t) * std::sin((t - s) * kAnglePi * 2 / period_) + 1);
}
Ptr<QKFiniteTimeAction> QKEaseElasticOut::reverse() const {
    return easeOf<QKEaseElasticIn>(reverseInner(), period_);
}

void QKEaseElasticInOut::update(float t) {
    if (t <= 0 || t >= 1) {
        inner_->update(t <= 0 ? 0 : 1);
        return;
    }
    // A period of 0 selects 0.45, which also keeps the divisions below defined.
    const float period = period_ != 0 ? period_ : 0.3f * 1.5f;
    // u runs from -1 to 1, and both branches meet at 0.5 when u is 0.
    const float s = period / 4, u = t * 2 - 1;
    const float wave = std::sin((u - s) * kAnglePi * 2 / period);
    inner_->update(u < 0 ? -0.5f * std::pow(2.0f, 10 * u) * wave : std::pow(2.0f, -10 * u) * wave * 0.5f + 1);
}
Ptr<QKFiniteTimeAction> QKEaseElasticInOut::reverse() const {
    return easeOf<QKEaseElasticInOut>(reverseInner(), period_);
}

// ---- bounce -------------------------------------------------------------------------------------------

float qkEaseBounceTime(float t) {
    // Four parabolas of the same steepness, 2.75², that touch 1 where they join. The later ones
    // dip to 0.75, 0.9375 and 0.984375. For example t = 0.5 falls in the second: (1.375 - 1.5)² +
    // 0.75 = 0.765625.
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// The bounce curve turned around in both time and value, so the small bounces come first.
void QKEaseBounceIn::update(float t) { inner_->update(t >= 1 ? 1 : 1 - qkEaseBounceTime(1 - t)); }
Ptr<QKFiniteTimeAction> QKEaseBounceIn::reverse() const { return easeOf<QKEaseBounceOut>(reverseInner()); }

void QKEaseBounceOut::update(float t) { inner_->update(t >= 1 ? 1 : qkEaseBounceTime(t)); }
Ptr<QKFiniteTimeAction> QKEaseBounceOut::reverse() const { return easeOf<QKEaseBounceIn>(reverseInner()); }

void QKEaseBounceInOut::update(float t) {
    if (t >= 1) {
        inner_->update(1);
        return;
    }
    // Each half runs a whole bounce curve at half height: t = 0.25 gives (1 - 0.765625) / 2, about
    // 0.117, and t = 0.75 gives about 0.883.
    inner_->update(t < 0.5f ? (1 - qkEaseBounceTime(1 - t * 2)) * 0.5f : qkEaseBounceTime(t * 2 - 1) * 0.5f + 0.5f);
}
Ptr<QKFiniteTimeAction> QKEaseBounceInOut::reverse() const {
    return easeOf<QKEaseBounceInOut>(reverseInner());
}

// ---- back -------------------------------------------------------------------------------------------------

void QKEaseBackIn::update(float t) {
    const float s = overshoot();
    // Negative until t passes s / (s + 1), about 0.63 at scale 1, so the inner action first moves
    // backwards: t = 0.5 gives about -0.088.
    inner_->update(t * t * ((s + 1) * t - s));
}
Ptr<QKFiniteTimeAction> QKEaseBackIn::reverse() const { return easeOf<QKEaseBackOut>(reverseInner()); }

void QKEaseBackOut::update(float t) {
    // u runs from -1 to 0. The curve passes 1 and comes back to it: t = 0.5 gives about 1.088 at
    // scale 1.
    const float s = overshoot(), u = t - 1;
    inner_->update(u * u * ((s + 1) * u + s) + 1);
}
Ptr<QKFiniteTimeAction> QKEaseBackOut::reverse() const { return easeOf<QKEaseBackIn>(reverseInner()); }

void QKEaseBackInOut::update(float t) {
    const float k = kBackInOutOvershoot, x = t * 2;
    if (x < 1) {
        inner_->update(x * x * ((k + 1) * x - k) / 2);
    } else {
        // y runs from -1 to 0, and the halves meet at 0.5. At t = 0.75 the value is about 1.1, the
        // counterpart of -0.1 at t = 0.25.
        const float y = x - 2;
        inner_->update(y * y * ((k + 1) * y + k) / 2 + 1);
    }
}
Ptr<QKFiniteTimeAction> QKEaseBackInOut::reverse() const { return easeOf<QKEaseBackInOut>(reverseInner()); }
