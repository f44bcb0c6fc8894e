// Drives one float property of an object (through its setter) with a damped sine
// swing around a base value. A kick (setImpulse) starts or strengthens the swing,
// which dies away at the damping rate; the base can glide to a new target. The owner
// calls update with the frame time.
#pragma once

#include "platform/Object.h"
#include "platform/Selector.h"

// A setter taking one float, such as QKNode::setSkewX.
using SEL_FloatSetter = void (Object::*)(float);
#define floatsetter_selector(M) static_cast<SEL_FloatSetter>(&M)

struct sOccilatorParameters {
    float baseValue = 0, amplitude = 0, frequencyHz = 0, frequencyHzPerImpulse = 0, damping = 0.1f;
};

class HXPropertyOccilator : public Object {
public:
    static Ptr<HXPropertyOccilator> propertyOccilatorWithTargetSetterSelector(Object* target, SEL_FloatSetter setter);
    HXPropertyOccilator();
    bool initWithTargetSetterSelector(Object* target, SEL_FloatSetter setter);

    void setParameters(const sOccilatorParameters& p);
    sOccilatorParameters parameters() const;
    // Clamped to 0..1; replaces the impulse.
    void setImpulse(float impulse);
    float impulse() const { return impulse_; }
    // A jump: the base and its target.
    void setBaseValue(float v);
    float baseValue() const { return baseValue_; }
    void setTargetBaseValue(float v) { targetBaseValue_ = v; }
    float targetBaseValue() const { return targetBaseValue_; }
    void setAmplitudeFactor(float v) { amplitudeFactor_ = v; }
    float amplitudeFactor() const { return amplitudeFactor_; }
    void setAmplitude(float v) { amplitude_ = v; }
    float amplitude() const { return amplitude_; }
    void setFrequencyHz(float v) { frequencyHz_ = v; }
    float frequencyHz() const { return frequencyHz_; }
    void setFrequencyHzPerImpulse(float v) { frequencyHzPerImpulse_ = v; }
    float frequencyHzPerImpulse() const { return frequencyHzPerImpulse_; }
    void setDamping(float v) { damping_ = v; }
    float damping() const { return damping_; }
    float fase() const { return fase_; }

    void setTarget(Object* target) { target_ = target; }
    Object* target() const { return target_.get(); }
    void setSetterSelector(SEL_FloatSetter s) { setterSelector_ = s; }
    SEL_FloatSetter setterSelector() const { return setterSelector_; }

    void update(float dt);

private:
    Ptr<Object> target_;
    SEL_FloatSetter setterSelector_ = nullptr;
    float amplitudeFactor_ = 1;
    float targetBaseValue_ = 0;
    float baseValue_ = 0;
    float amplitude_ = 0;
    float frequencyHz_ = 0;
    float frequencyHzPerImpulse_ = 0;
    float damping_ = 0.1f;
    float impulse_ = 0;
    float fase_ = 0;
};
