// A curve sampled at equal steps: sample i lies at startX + i × step, and a value
// between two samples is their straight blend, so playing a skeletal animation costs
// one interpolation per channel. Curves are made from samples, from one cubic bezier
// segment (solved once, by bisection) or from their property-list form, and never
// change afterwards, so they are shared freely.
//
// Sampling is bounded: a bezier segment or a channel gives at most
// kQKFunctionMaxSampledValues samples, whatever step it is asked for.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Value.h"

constexpr uint32_t kQKFunctionMaxSampledValues = 4097;

// A float of an animation file: the default when the key is absent, and the default
// with a log line when the number is not finite.
float qkAnimationFloatValueForKey(const Dictionary* d, std::string_view key, float def);

class QKFunction : public Object {
public:
    QKFunction() = default;
    ~QKFunction() override;
    QKFunction(const QKFunction&) = delete;
    QKFunction& operator=(const QKFunction&) = delete;

    // ---- from samples ------------------------------------------------------------------
    // Copies the samples.
    bool initWithValuesCountStartXStep(const float* values, uint32_t count, float startX, float step);
    // Takes an array made with new[] and deletes it when the curve goes.
    bool initWithValuesNoCopyCountStartXStep(float* values, uint32_t count, float startX, float step);
    // Takes the array; deletes it (delete[]) only when told.
    bool initWithValuesNoCopyCountFreeWhenDoneStartXStep(float* values, uint32_t count, bool freeWhenDone,
                                                         float startX, float step);
    // The numbers of the array become owned samples.
    bool initWithValuesArrayStartXStep(const Array* values, float startX, float step);
    static Ptr<QKFunction> functionWithValuesCountStartXStep(const float* values, uint32_t count, float startX,
                                                             float step);
    static Ptr<QKFunction> functionWithValuesNoCopyCountStartXStep(float* values, uint32_t count, float startX,
                                                                   float step);
    static Ptr<QKFunction> functionWithValuesNoCopyCountFreeWhenDoneStartXStep(float* values, uint32_t count,
                                                                               bool freeWhenDone, float startX,
                                                                               float step);
    static Ptr<QKFunction> functionWithValuesArrayStartXStep(const Array* values, float startX, float step);

    // ---- from one bezier segment: P0 start, P1 start handle, P2 end handle, P3 end (x the phase)
    bool initWithPointsAndValuesCount(const Point points[4], uint32_t count);
    bool initWithPointsAndStep(const Point points[4], float step);
    static Ptr<QKFunction> bezierFunctionWithPointsAndValuesCount(const Point points[4], uint32_t count);
    static Ptr<QKFunction> bezierFunctionWithPointsAndStep(const Point points[4], float step);

    // ---- reading -----------------------------------------------------------------------
    // Before the first sample the first, at or past the last sample the last (0 without any).
    float valueAtX(float x) const;
    float valueAtIndex(uint32_t index) const;  // the index clamped to the last sample
    float firstValue() const { return valuesCount_ ? values_[0] : 0; }
    float lastValue() const { return valuesCount_ ? values_[valuesCount_ - 1] : 0; }
    uint32_t valuesCount() const { return valuesCount_; }
    float startX() const { return startX_; }
    float step() const { return step_; }
    const float* values() const { return values_; }
    // x from startX over the samples' span, y from the smallest sample to the largest.
    Rect AABB() const;

    // ---- property-list form ("values" as data or an array, "valuesCount", "startX", "step").
    // A form that gives no usable sample answers false with a log line.
    bool initWithPlistRepresentation(const Dictionary* plist);
    static Ptr<QKFunction> functionWithPlistRepresentation(const Dictionary* plist);
    static Ptr<QKFunction> bezierFunctionWithPlistRepresentation(const Dictionary* plist) {
        return functionWithPlistRepresentation(plist);
    }
    Ptr<Dictionary> plistRepresentation() const;

private:
    void take(float* values, uint32_t count, bool freeWhenDone, float startX, float step);
    void clear();

    float* values_ = nullptr;
    uint32_t valuesCount_ = 0;
    bool freeValues_ = false;
    float startX_ = 0;
    float step_ = 0;
    float invStep_ = 0;
    mutable std::optional<Rect> aabb_;
};
