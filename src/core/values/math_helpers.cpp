/*
 * Computes snapping, axis rounding, projection, frame changes, sphere sampling and seeded draws in
 * functions that keep no state, and runs one stateful part, a threshold event on a ratio. The
 * event's CheckAndInvoke tests the ratio and then invokes; the two steps share the
 * `_alreadyInvoked` flag, which a failed test can clear and the invoke can set. A caller that runs
 * the steps itself must keep that order and also pass failing ratios through the test, or the
 * event is not re-armed.
 */
#include "core/values/math_helpers.h"

#include <algorithm>
#include <cmath>

#include "engine/base/errors.h"
#include "engine/base/random.h"
#include "engine/scene/transform.h"

namespace core {

namespace {
void CheckFactor(float factor) {
  // The negated comparison also refuses NaN, which a plain `factor <= 0` test would let through.
  if (!(factor > 0)) throw engine::ArgumentError("factor argument must be above 0");
}

// nearbyint rounds halves to even in the default rounding mode, which we never change.
float SnapChecked(float value, float factor) {
  // With factor 2, the value 7 gives 3.5, which rounds to 4 and returns 8, while 5 gives 2.5,
  // which rounds to 2 and returns 4.
  return std::nearbyint(value / factor) * factor;
}
}  // namespace

int32_t MathHelpers::Snap(int32_t value, float factor) {
  CheckFactor(factor);
  // The result need not be a multiple of a fractional factor: 7 with factor 2.5 snaps to 7.5 and
  // is cut to 7. The value passes through float, which holds whole numbers exactly only up to
  // 2^24, so larger inputs can lose their low digits.
  return engine::math::SaturatingCast<int32_t>(SnapChecked(static_cast<float>(value), factor));
}

float MathHelpers::Snap(float value, float factor) {
  CheckFactor(factor);
  return SnapChecked(value, factor);
}

engine::Vector3 MathHelpers::Snap(engine::Vector3 value, float factor) {
  CheckFactor(factor);
  return {SnapChecked(value.x, factor), SnapChecked(value.y, factor), SnapChecked(value.z, factor)};
}

using CertainPercentEvent = MathHelpers::CertainPercentEvent;

void CertainPercentEvent::Describe(engine::TypeBuilder<CertainPercentEvent>& type) {
  type.Field("_percentToInvoke", &CertainPercentEvent::_percentToInvoke)
      .Note("The share, from 0 to 1, that the checked share is compared with.")
      .Field("_conditionType", &CertainPercentEvent::_conditionType)
      .Note(
          "Whether the checked share must equal (within `_tolerance`), exceed or stay below "
          "`_percentToInvoke`.")
      .Field("_tolerance", &CertainPercentEvent::_tolerance)
      .Note("How far the share may be from `_percentToInvoke` and still count as equal.")
      .Field("_invokeOnceOnConditionTrue", &CertainPercentEvent::_invokeOnceOnConditionTrue)
      .Note("Raises the event once each time the condition becomes true, not on every check while it holds.")
      .Field("_invokeOnlyOnce", &CertainPercentEvent::_invokeOnlyOnce)
      .Note("Raises the event the first time the condition holds, and never again.")
      .Field("OnCertainPercent", &CertainPercentEvent::OnCertainPercent)
      .Note("Raised when a check meets the condition (as often as the two once-flags allow).");
}

CertainPercentEvent::CertainPercentEvent(float percentToInvoke, ConditionTypes conditionType,
                                         bool invokeOnceOnConditionTrue, bool invokeOnlyOnce)
    : _percentToInvoke(percentToInvoke),
      _conditionType(conditionType),
      _invokeOnceOnConditionTrue(invokeOnceOnConditionTrue),
      _invokeOnlyOnce(invokeOnlyOnce) {}

bool CertainPercentEvent::CheckAndInvoke(float percentValue) {
  if (!IsConditionsPassed(percentValue)) return false;
  InvokeEvent();
  return true;
}

bool CertainPercentEvent::IsConditionsPassed(float percentValue) {
  bool passed = false;
  switch (_conditionType) {
    case ConditionTypes::Equals:
      passed = std::abs(percentValue - _percentToInvoke) <= _tolerance;
      break;
    case ConditionTypes::Bigger:
      passed = percentValue > _percentToInvoke;
      break;
    case ConditionTypes::Smaller:
      passed = percentValue < _percentToInvoke;
      break;
  }
  // Re-arms the event for the next time the condition becomes true. With Bigger, a threshold of
  // 0.5 and `_invokeOnceOnConditionTrue`, the ratios 0.6, 0.7, 0.4, 0.6 raise it at the first and
  // the last.
  if (!passed && !_invokeOnlyOnce) _alreadyInvoked = false;
  return passed;
}

void CertainPercentEvent::InvokeEvent() {
  if (_alreadyInvoked) return;
  // Set before the listeners run, so one that triggers another check from inside the event does
  // not raise it again. With both flags off it stays false and each call raises the event.
  if (_invokeOnceOnConditionTrue || _invokeOnlyOnce) _alreadyInvoked = true;
  OnCertainPercent.Invoke();
}

}  // namespace core

namespace core {

engine::Vector3 MathHelpers::AxisRound(engine::Vector3 vector, const engine::Transform* relativeTo) {
  if (relativeTo) vector = relativeTo->InverseTransformDirection(vector);
  int axis = std::abs(vector.y) > std::abs(vector.x) ? 1 : 0;
  // `axis` already holds the larger of x and y, so one more comparison settles all three: (2, -5,
  // 3) picks y and gives (0, -1, 0).
  if (std::abs(vector.z) > std::abs(vector[axis])) axis = 2;
  engine::Vector3 result(0);
  result[axis] = vector[axis] > 0 ? 1.0f : -1.0f;
  // The axis was chosen in local space, so it is turned back to the space of the input.
  return relativeTo ? relativeTo->TransformDirection(result) : result;
}

void MathHelpers::LerpNonAlloc(engine::Vector3 a, engine::Vector3 b, engine::Vector3& result, float t) {
  // `a` and `b` are copies, so `result` may be the same variable that was passed as either of
  // them.
  result = a + (b - a) * engine::math::Clamp01(t);
}

bool MathHelpers::FastApproximately(float a, float b, float threshold) {
  return std::abs(a - b) <= threshold;
}

bool MathHelpers::IsZero(engine::Vector3 vector) {
  return engine::math::SqrMagnitude(vector) < 1e-10f;
}

engine::Vector3 MathHelpers::ProjectedOnPlane(engine::Vector3 vector, engine::Vector3 planeNormal) {
  return engine::math::ProjectOnPlane(vector, planeNormal);
}

engine::Vector3 MathHelpers::RelativeTo(engine::Vector3 vector, const engine::Transform& relativeToThis,
                                        bool isPlanar) {
  return RelativeTo(vector, relativeToThis, engine::math::kUp, isPlanar);
}

engine::Vector3 MathHelpers::RelativeTo(engine::Vector3 vector, const engine::Transform& relativeToThis,
                                        engine::Vector3 upAxis, bool isPlanar) {
  engine::Vector3 forward = relativeToThis.GetForward();
  if (isPlanar) {
    forward = ProjectedOnPlane(forward, upAxis);
    // Facing straight along the up axis leaves no forward on the plane; the transform's up
    // points where it would have looked.
    if (IsZero(forward)) forward = ProjectedOnPlane(relativeToThis.GetUp(), upAxis);
  }
  // This is only a rotation, so the vector keeps its length and the transform's position plays no
  // part.
  return engine::math::LookRotation(forward, upAxis) * vector;
}

std::vector<engine::Vector3> MathHelpers::PointsOnSphere(int32_t pointsCount) {
  std::vector<engine::Vector3> points;
  if (pointsCount <= 0) return points;
  points.reserve(static_cast<size_t>(pointsCount));
  // Cuts the height from -1 to 1 into equal bands, which cover equal areas of a sphere, with one
  // point at the middle of each. A count of 4 gives bands of 0.5 and heights -0.75, -0.25, 0.25
  // and 0.75.
  const float offset = 2.0f / static_cast<float>(pointsCount);
  constexpr float kGoldenAngle = 2.3999631f;
  for (int32_t i = 0; i < pointsCount; ++i) {
    float y = static_cast<float>(i) * offset - 1 + offset / 2;
    // The radius of the sphere's circle at height y, which puts the point at distance 1 from the
    // centre; y = -0.75 gives about 0.661.
    float r = std::sqrt(1 - y * y);
    // Each point turns about 137.5 degrees further than the last, which keeps neighbouring bands
    // from lining up in columns.
    float phi = static_cast<float>(i) * kGoldenAngle;
    points.emplace_back(std::cos(phi) * r, y, std::sin(phi) * r);
  }
  return points;
}

engine::Vector3 MathHelpers::FindNearestPointOnFiniteLine(engine::Vector3 origin, engine::Vector3 end,
                                                          engine::Vector3 point) {
  engine::Vector3 delta = end - origin;
  float length = glm::length(delta);
  engine::Vector3 direction = length > 0.00001f ? delta / length : engine::Vector3(0);
  // `direction` has unit length, so the dot product is the distance along the segment, and the
  // clamp keeps it between the ends. From (0, 0, 0) to (10, 0, 0), the point (12, 3, 0) gives 12,
  // cut to 10, which is the end. For a too-short segment the zero direction yields `origin`.
  float t = std::clamp(glm::dot(point - origin, direction), 0.0f, length);
  return origin + direction * t;
}

engine::Vector3 MathHelpers::GetPreCollisionPointVelocity(engine::Vector3 cachedVelocity,
                                                          engine::Vector3 cachedAngularVelocity,
                                                          engine::Vector3 fromCenterToPoint) {
  // The vectors must share one space, with the spin in radians per unit of time. A spin of (0, 2,
  // 0) at offset (1, 0, 0) adds (0, 0, -2).
  return cachedVelocity + glm::cross(cachedAngularVelocity, fromCenterToPoint);
}

float MathHelpers::SeededDraw(int32_t seed) {
  // The cast through uint32_t keeps a negative seed from being sign-extended to 64 bits: -1
  // becomes 4294967295. A generator local to the call makes the draw depend on the seed alone.
  engine::Random random(static_cast<uint64_t>(static_cast<uint32_t>(seed)));
  // 24 random bits over 2^24: every float in [0, 1) of that grid, never 1.
  return static_cast<float>(random.NextUInt() >> 8) / 16777216.0f;
}

}  // namespace core
