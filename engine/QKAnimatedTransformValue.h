// One animated channel of a node (a position, rotation, scale or skew): its key frames
// with bezier handles and the curve sampled from them at the channel's time step, so
// that playback is one interpolation (valueAtTime). A channel may take the straight
// ramp from its first to its last key frame out of its curve ("excludeLinear"): the
// ramp is then played as motion of the whole animated node (linearValueAtTime).
//
// QKAnimatedTransformValue is immutable in play and shared on copy;
// QKMutableAnimatedTransformValue holds the editing operations, each of which samples
// the curve again. Time is a phase from 0 to 1.
#pragma once

#include <functional>
#include <vector>

#include "engine/QKAnimatedTransformFrame.h"
#include "engine/QKFunction.h"

class QKMutableAnimatedTransformValue;

// The time step used where a file gives none that can be sampled (one sample per
// sixtieth of a second of a 2.1 s animation), and the finest step that is sampled.
constexpr float kQKAnimationDefaultTimeStep = 1.0f / (2.1f * 60.0f);
constexpr float kQKAnimationMinTimeStep = 1.0f / static_cast<float>(kQKFunctionMaxSampledValues - 1);
// The step a curve is sampled at: a step of 0, below 0 or not finite gives the default,
// a finer step than the finest gives the finest (each logged once).
float qkAnimationSamplingStep(float timeStep);

class QKAnimatedTransformValue : public Object {
public:
    QKAnimatedTransformValue() = default;
    // One key frame (the value at phase 0, mirrored handles); the curve comes on first need.
    bool initWithDefaultValueAndTimeStep(float value, float timeStep);
    static Ptr<QKAnimatedTransformValue> transformValueWithDefaultValueAndTimeStep(float value, float timeStep);

    // "frames" (kept unparsed until needed), "function", "defaultValue", "timeStep",
    // "excludeLinear" and the ramp "linearST", "linearDT", "linearSV", "linearDV".
    bool initWithPlistRepresentation(const Dictionary* plist);
    static Ptr<QKAnimatedTransformValue> transformValueWithPlistRepresentation(const Dictionary* plist);
    Ptr<Dictionary> plistRepresentation() const;

    // The key frames in ascending time, parsed on first call: frames that cannot be
    // read are left out and frames out of order are put in order (logged).
    const std::vector<Ptr<QKAnimatedTransformFrame>>& frames() const;
    size_t framesCount() const { return frames().size(); }
    QKAnimatedTransformFrame* frameAtIndex(size_t i) const;

    // The sampled curve, made first when there is none.
    QKFunction* function() const;
    void ensureFunction() const;
    float valueAtTime(float t) const;
    // The ramp at the phase; 0 unless the linear component is excluded.
    float linearValueAtTime(float t) const;
    // Index of the last key frame at or before the phase; −1 before the first.
    int firstFrameBeforeTime(float t) const;
    bool isTimeNearFrame(float t, int index) const;
    Rect AABB() const;
    Ptr<QKMutableAnimatedTransformValue> valueByApplyingFloatModifier(const QKFloatModifier& f) const;

    bool excludeLinearComponent() const { return excludeLinear_; }
    float timeStep() const { return timeStep_; }
    float defaultValue() const { return defaultValue_; }
    float linearStartTime() const { return linearStartTime_; }
    float linearDeltaTime() const { return linearDeltaTime_; }
    float linearStartValue() const { return linearStartValue_; }
    float linearDeltaValue() const { return linearDeltaValue_; }

    // Samples the curve again from the key frames.
    void updateFunction() const;

    virtual bool isMutable() const { return false; }
    Ptr<QKAnimatedTransformValue> copy() const;
    Ptr<QKMutableAnimatedTransformValue> mutableCopy() const;

protected:
    void parseFrames() const;

    mutable Ptr<Array> framesPlistObject_;
    mutable std::vector<Ptr<QKAnimatedTransformFrame>> frames_;
    mutable Ptr<QKFunction> function_;
    bool excludeLinear_ = false;
    mutable float linearStartTime_ = 0, linearDeltaTime_ = 0, linearStartValue_ = 0, linearDeltaValue_ = 0;
    float defaultValue_ = 0;
    float timeStep_ = 0;
};

class QKMutableAnimatedTransformValue : public QKAnimatedTransformValue {
public:
    bool isMutable() const override { return true; }
    void setTimeStep(float timeStep);
    void setExcludeLinearComponent(bool exclude);  // samples again only when it changes
    // The curve becomes samples of the function at i × timeStep, 0 ≤ i < ⌊1/timeStep + 1⌋;
    // the key frames stay, so the next sampling from key frames replaces it.
    void setFunction(const std::function<float(float)>& f);
    void setQKFunction(const QKFunction* f);
    // Replaces the key frame with a copy unless that breaks the time order; answers the index.
    size_t setFrameAtIndex(const QKAnimatedTransformFrame* frame, size_t index);
    // Moves the key frame within one time step of the phase, or inserts a new one;
    // answers its index.
    size_t addFrameAtTimeWithValue(float t, float value);
    void removeFrameAtIndex(size_t index);
    // Key times × factor; key frames pushed past 1 give way to one key frame at 1 with
    // the value the channel had at 1/factor. A factor of 0 or less keeps the first alone.
    void modifyTimeWithFactor(float factor);
    void applyFloatModifier(const QKFloatModifier& f);

private:
    void sampleFunction(const std::function<float(float)>& f);
};
