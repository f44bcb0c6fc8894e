// The angle constants: nodes turn in degrees, bodies in radians.
#pragma once

#include <numbers>

namespace Angles {
inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kTwoPi = 2 * kPi;
inline constexpr float kDegreesPerRadian = 57.29578f;
inline constexpr float kRadiansPerDegree = kPi / 180;
}  // namespace Angles
