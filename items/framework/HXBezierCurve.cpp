/*
 * Converts control points to polynomial coefficients once, in the constructor, so that evaluating
 * a point costs one multiply-add per coefficient.
 */
#include "items/framework/HXBezierCurve.h"

#include <string>
#include <vector>

#include "platform/Log.h"

uint32_t HXBezierCurve::factorial(uint32_t n) {
    static std::vector<uint32_t> table{1};
    // 12! = 479001600 still fits in 32 bits, 13! does not.
    if (n >= kMaxControlPoints) return 0;
    while (table.size() <= n) table.push_back(table.back() * static_cast<uint32_t>(table.size()));
    return table[n];
}

HXBezierCurve::HXBezierCurve(const cppArray<b2Vec2>& c) : coefficients_(c.count) {
    const uint32_t m = c.count;
    if (m == 0) return;
    if (m > kMaxControlPoints) {
        QKLogOnce("Bezier curve: " + std::to_string(m) + " control points, at most 13 can be used");
        return;
    }
    // For three points P0, P1, P2 this gives P0, then 2(P1 - P0), then P0 - 2 P1 + P2.
    for (uint32_t i = 0; i < m; ++i) {
        b2Vec2 sum(0, 0);
        for (uint32_t j = 0; j <= i; ++j) {
            const float sign = ((i + j) % 2) ? -1.0f : 1.0f;
            const auto divisor = static_cast<float>(factorial(j)) * static_cast<float>(factorial(i - j));
            sum += (sign / divisor) * c[j];
        }
        // The integer division is exact, since the smaller factorial divides the larger.
        const auto scale = static_cast<float>(factorial(m - 1) / factorial(m - 1 - i));
        coefficients_.append(scale * sum);
    }
}

b2Vec2 HXBezierCurve::evaluate(float t) const {
    b2Vec2 p(0, 0);
    float power = 1;
    for (const b2Vec2& c : coefficients_) {
        p += power * c;
        power *= t;
    }
    return p;
}

void HXBezierCurve::sample(uint32_t k, cppArray<b2Vec2>& out) const {
    out.clear();
    for (uint32_t i = 0; i < k; ++i) {
        // With k = 5 the steps are 0, 0.25, 0.5, 0.75 and 1; the test avoids 0 / 0 for one point.
        const float t = k > 1 ? static_cast<float>(i) / static_cast<float>(k - 1) : 0.0f;
        out.append(evaluate(t));
    }
}
