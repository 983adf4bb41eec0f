// Vectors, rotations and the conventions of our space.
//
// Left-handed: +X right, +Y up, +Z forward; metres, seconds, degrees. A positive yaw turns +Z
// toward +X, a positive pitch tips forward down; a rotation is yaw, then pitch, then roll
// (q = yaw * pitch * roll). Euler angles read in [0, 360).
#pragma once

#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <string>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

/// A half-line from `origin` along `direction` (unit length).
struct Ray {
  Vector3 origin{0, 0, 0};
  Vector3 direction{0, 0, 1};
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// Red, green, blue and alpha in [0, 1].
struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

namespace math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;
/// Vectors no longer than this normalise to zero.
inline constexpr float kNormalizeEpsilon = 1e-5f;

inline const Vector3 kRight{1, 0, 0};
inline const Vector3 kUp{0, 1, 0};
inline const Vector3 kForward{0, 0, 1};

inline Quaternion Identity() {
  return Quaternion(1, 0, 0, 0);
}

/// The unit vector along `v`, or zero when `v` is no longer than 1e-5.
/// "(x, y, z)" with two decimals, for log lines.
std::string VectorText(Vector3 v);

inline Vector3 Normalized(Vector3 v) {
  float length = glm::length(v);
  return length > kNormalizeEpsilon ? v / length : Vector3(0);
}
inline Vector2 Normalized(Vector2 v) {
  float length = glm::length(v);
  return length > kNormalizeEpsilon ? v / length : Vector2(0);
}

inline float SqrMagnitude(Vector3 v) {
  return glm::dot(v, v);
}

/// Rotation by `degrees` about `axis` (left-handed: clockwise looking along the axis).
Quaternion AngleAxis(float degrees, Vector3 axis);
/// Yaw about Y, then pitch about X, then roll about Z, in degrees.
Quaternion Euler(Vector3 degrees);
/// The Euler angles of `q`, each in [0, 360).
Vector3 EulerAngles(Quaternion q);
/// The rotation whose forward is `forward` and whose up lies in the plane of `forward` and `up`.
Quaternion LookRotation(Vector3 forward, Vector3 up = kUp);
/// The shortest rotation taking `from` to `to`.
Quaternion FromToRotation(Vector3 from, Vector3 to);
/// The angle between two rotations, in degrees.
float Angle(Quaternion a, Quaternion b);
/// The angle between two vectors, in degrees.
float Angle(Vector3 a, Vector3 b);
/// Moves `from` toward `to` by at most `maxDegrees`.
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);
Quaternion Slerp(Quaternion a, Quaternion b, float t);

inline float Clamp01(float t) {
  return t < 0 ? 0 : (t > 1 ? 1 : t);
}
inline float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) {
  return a + (b - a) * Clamp01(t);
}
float MoveTowards(float current, float target, float maxDelta);
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);
Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
Vector3 ClampMagnitude(Vector3 v, float maxLength);

/// Rounds to the nearest whole number, halves to the even neighbour.
inline double RoundHalfEven(double value) {
  return std::nearbyint(value);
}

/// Converts to an integer of type I, saturating at its limits; not-a-number gives 0.
/// The one way floats become integers.
template <class I = int32_t, class F>
constexpr I SaturatingCast(F value) {
  static_assert(std::is_integral_v<I> && std::is_floating_point_v<F>);
  if (value != value) return 0;
  if (value <= static_cast<F>(std::numeric_limits<I>::min())) return std::numeric_limits<I>::min();
  if (value >= static_cast<F>(std::numeric_limits<I>::max())) return std::numeric_limits<I>::max();
  return static_cast<I>(value);
}

/// Adds two integers, saturating at the limits of int32.
constexpr int32_t SaturatingAdd(int32_t a, int32_t b) {
  int64_t sum = static_cast<int64_t>(a) + b;
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(sum);
}

inline bool IsFinite(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool IsFinite(Quaternion q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace math
}  // namespace engine
