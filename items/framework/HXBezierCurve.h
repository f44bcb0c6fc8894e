// One Bezier curve of m control points in power-basis form: m coefficients, so that a
// point of the curve is the sum of coefficient i × t^i. Curves of at most 13 control
// points can be made (the factorials are 32-bit); more are refused with a log line and
// give an empty curve, which samples to the origin.
#pragma once

#include <box2d/box2d.h>

#include "engine/cppArray.h"

class HXBezierCurve {
public:
    static constexpr uint32_t kMaxControlPoints = 13;

    explicit HXBezierCurve(const cppArray<b2Vec2>& controlPoints);

    b2Vec2 evaluate(float t) const;
    // k points at t = i / (k − 1) (one point: the curve's start).
    void sample(uint32_t k, cppArray<b2Vec2>& out) const;
    const cppArray<b2Vec2>& coefficients() const { return coefficients_; }

    // n!, from a table shared by every curve and grown on demand; 0 past 12!.
    static uint32_t factorial(uint32_t n);

private:
    cppArray<b2Vec2> coefficients_;
};
