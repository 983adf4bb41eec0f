/*
 * Rotation and vector helpers that take and return degrees but compute in radians. Degenerate
 * input such as a zero axis or direction gets a defined result, mostly identity, zero or the input
 * unchanged, before a division or arc function could produce NaN.
 */
#include "engine/base/math.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine::math {

std::string VectorText(Vector3 v) {
  return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z);
}

Quaternion AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = Normalized(axis);
  if (n == Vector3(0)) return Identity();
  // A quaternion stores half the angle: 90 degrees gives a cosine and sine of 45, both about
  // 0.707.
  float half = degrees * kDegToRad * 0.5f;
  float s = std::sin(half);
  return Quaternion(std::cos(half), n.x * s, n.y * s, n.z * s);
}

Quaternion Euler(Vector3 degrees) {
  Quaternion yaw = AngleAxis(degrees.y, kUp);
  Quaternion pitch = AngleAxis(degrees.x, kRight);
  Quaternion roll = AngleAxis(degrees.z, kForward);
  // The rightmost factor applies first: roll, then pitch, then yaw. EulerAngles() inverts exactly
  // this order, so change both together.
  return yaw * pitch * roll;
}

namespace {
float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0) wrapped += 360.0f;
  // A tiny negative such as -0.000001 rounds to exactly 360 after the addition above; this keeps
  // the result below 360.
  if (wrapped >= 360.0f) wrapped = 0;
  return wrapped;
}
}  // namespace

Vector3 EulerAngles(Quaternion q) {
  // Inverse of yaw * pitch * roll: pitch comes from the forward axis' height.
  float x = q.x, y = q.y, z = q.z, w = q.w;
  float sinPitch = 2.0f * (w * x - y * z);
  // Rounding can push the sine just past 1, where asin would give NaN.
  sinPitch = std::clamp(sinPitch, -1.0f, 1.0f);
  float pitch = std::asin(sinPitch);
  float yaw, roll;
  // Within about a quarter degree of straight up or down, yaw and roll turn about the same axis,
  // so yaw takes the whole turn.
  if (std::abs(sinPitch) > 0.99999f) {
    yaw = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
    roll = 0;
  } else {
    yaw = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
    roll = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
  }
  return {Wrap360(pitch * kRadToDeg), Wrap360(yaw * kRadToDeg), Wrap360(roll * kRadToDeg)};
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = Normalized(forward);
  if (f == Vector3(0)) return Identity();
  Vector3 r = Normalized(glm::cross(up, f));
  // When up is zero or parallel to forward the cross product vanishes, so another reference axis
  // is used, chosen not to be near parallel to forward.
  if (r == Vector3(0)) r = Normalized(glm::cross(std::abs(f.y) < 0.9f ? kUp : kRight, f));
  Vector3 u = glm::cross(f, r);
  glm::mat3 basis(r, u, f);
  return glm::normalize(glm::quat_cast(basis));
}

Quaternion FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = Normalized(from), b = Normalized(to);
  if (a == Vector3(0) || b == Vector3(0)) return Identity();
  float d = glm::dot(a, b);
  if (d > 0.999999f) return Identity();
  // Opposite directions leave no cross product to turn about, so any perpendicular axis serves;
  // the second candidate covers a direction lying along kRight.
  if (d < -0.999999f) {
    Vector3 axis = glm::cross(kRight, a);
    if (SqrMagnitude(axis) < 1e-6f) axis = glm::cross(kUp, a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = glm::cross(a, b);
  // Normalizing (1 + cos, cross) yields the half angle without trigonometry: at 90 degrees it is 1
  // and a unit axis, which scale to 0.707 each.
  return glm::normalize(Quaternion(1.0f + d, c.x, c.y, c.z));
}

float Angle(Quaternion a, Quaternion b) {
  // q and -q are the same rotation, hence the absolute value.
  float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
  // Rotations less than about 0.16 degrees apart count as equal, which makes RotateTowards() land
  // exactly on its target.
  return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * kRadToDeg;
}

float Angle(Vector3 a, Vector3 b) {
  float denominator = std::sqrt(SqrMagnitude(a) * SqrMagnitude(b));
  if (denominator < 1e-15f) return 0;
  return std::acos(std::clamp(glm::dot(a, b) / denominator, -1.0f, 1.0f)) * kRadToDeg;
}

Quaternion Slerp(Quaternion a, Quaternion b, float t) {
  return glm::slerp(a, b, Clamp01(t));
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0) return to;
  return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
  Vector3 delta = target - current;
  float distance = glm::length(delta);
  // The zero test matters when maxDelta is negative: it prevents dividing by a zero distance.
  if (distance <= maxDelta || distance == 0) return target;
  return current + delta / distance * maxDelta;
}

Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
  float sqr = SqrMagnitude(planeNormal);
  if (sqr < std::numeric_limits<float>::min()) return v;
  // Dividing by the squared length lets the normal have any length: (1, 2, 0) against (0, 2, 0)
  // gives 4 / 4 = 1 and leaves (1, 0, 0).
  return v - planeNormal * (glm::dot(v, planeNormal) / sqr);
}

Vector3 ClampMagnitude(Vector3 v, float maxLength) {
  float sqr = SqrMagnitude(v);
  if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
  return v;
}

}  // namespace engine::math
