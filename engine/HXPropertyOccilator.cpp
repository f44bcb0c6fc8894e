/*
 * Advances a phase by the current frequency on each update and passes base plus swing to the
 * target's setter. The impulse scales the swing and also raises the frequency, so a kicked object
 * swings both wider and faster, then settles.
 */
#include "engine/HXPropertyOccilator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Clock.h"

Ptr<HXPropertyOccilator> HXPropertyOccilator::propertyOccilatorWithTargetSetterSelector(Object* target,
                                                                                       SEL_FloatSetter setter) {
    auto o = make<HXPropertyOccilator>();
    o->initWithTargetSetterSelector(target, setter);
    return o;
}

HXPropertyOccilator::HXPropertyOccilator() {
    // A random start keeps oscillators kicked together from swinging in step.
    fase_ = static_cast<float>(Random::between(-std::numbers::pi_v<float>, std::numbers::pi_v<float>));
}

bool HXPropertyOccilator::initWithTargetSetterSelector(Object* target, SEL_FloatSetter setter) {
    target_ = target;
    setterSelector_ = setter;
    return true;
}

void HXPropertyOccilator::setParameters(const sOccilatorParameters& p) {
    setBaseValue(p.baseValue);
    amplitude_ = p.amplitude;
    frequencyHz_ = p.frequencyHz;
    frequencyHzPerImpulse_ = p.frequencyHzPerImpulse;
    damping_ = p.damping;
}

sOccilatorParameters HXPropertyOccilator::parameters() const {
    return {baseValue_, amplitude_, frequencyHz_, frequencyHzPerImpulse_, damping_};
}

void HXPropertyOccilator::setImpulse(float impulse) { impulse_ = std::clamp(impulse, 0.0f, 1.0f); }

// Setting both leaves no gap for update() to glide across.
void HXPropertyOccilator::setBaseValue(float v) { baseValue_ = targetBaseValue_ = v; }

void HXPropertyOccilator::update(float dt) {
    // The base covers the share k of the remaining gap: half of it for dt = 0.05. This goes on
    // even without a target.
    const float k = 10 * dt;
    baseValue_ = (1 - k) * baseValue_ + k * targetBaseValue_;
    if (!target_ || !setterSelector_) return;
    // The clamp makes a long frame stop the swing instead of turning the impulse negative.
    impulse_ *= std::clamp(1 - damping_ * dt, 0.0f, 1.0f);
    const float f = frequencyHz_ + impulse_ * frequencyHzPerImpulse_;
    fase_ = static_cast<float>(static_cast<double>(fase_) + static_cast<double>(dt) * f * 2 * std::numbers::pi);
    const float value = baseValue_ + impulse_ * amplitudeFactor_ * amplitude_ * std::sin(fase_);
    // This reference keeps the object alive through the call, even if its setter replaces target_.
    Ptr<Object> keep = target_;
    (keep.get()->*setterSelector_)(value);
}
