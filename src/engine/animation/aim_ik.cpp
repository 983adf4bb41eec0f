/*
 * Turns a chain of bones, a share each, until an axis of the aimed transform points at a target.
 * Solve records the aim it finds on entry, then passes over the chain, asking TurnToward for the
 * full turn each bone would need and applying the bone's weighted part. Since every turn moves the
 * bones and the aimed transform after it, positions and directions are read again at each step.
 * TwistToPole comes last and rolls the result about the aim.
 */
#include "engine/animation/aim_ik.h"

#include "engine/base/type_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {

void IKBone::Describe(TypeBuilder<IKBone>& type) {
  type.Field("transform", &IKBone::transform)
      .Note("The bone this row turns; an empty row is skipped.")
      .Field("weight", &IKBone::weight)
      .Note(
          "The bone's share of what is still missing of the turn on each pass, 0 to 1 (clamped); 0 leaves "
          "the bone still.");
}

// Fields bind straight to the members and bypass the clamping setters, so Solve and TwistToPole
// clamp the weights again where they use them.
void AimIK::Describe(TypeBuilder<AimIK>& type) {
  type.Base<IKSolver>()
      .Field("_bones", &AimIK::_bones)
      .Note("The chain, parents first, each with its share of the turn; empty: the solve does nothing.")
      .Field("_aimTransform", &AimIK::_aimTransform)
      .Note(
          "The transform whose axis is aimed (a barrel, a hand), usually a child of the last bone; none: the "
          "solve does nothing.")
      .Field("_axis", &AimIK::_axis)
      .Note("The aimed axis in the aimed transform's own space; a zero axis makes the solve do nothing.")
      .Field("_target", &AimIK::_target)
      .Note("The transform aimed at; when set it wins over the target position.")
      .Field("_targetPosition", &AimIK::_targetPosition)
      .Note("The point aimed at in world space, used while no target transform is set.")
      .Field("_clampWeight", &AimIK::_clampWeight)
      .Note(
          "Keeps the aim within (1 - clamp) times 180 degrees of its animated direction, 0 to 1 (clamped): 0 "
          "is free, 1 holds the animated aim.")
      .Field("_iterations", &AimIK::_iterations)
      .Note("How many passes over the chain a solve makes at most; 0 or less makes one.")
      .Field("_tolerance", &AimIK::_tolerance)
      .Note(
          "The angle in degrees between the aim and the wanted direction at which the passes stop early; 0 "
          "runs every pass unless the aim is exact.")
      .Field("_pole", &AimIK::_pole)
      .Note("The transform the pole axis twists toward; when set it wins over the pole position.")
      .Field("_polePosition", &AimIK::_polePosition)
      .Note("The point in world space the pole axis twists toward while no pole transform is set.")
      .Field("_poleAxis", &AimIK::_poleAxis)
      .Note("The axis in the aimed transform's space that is twisted about the aim toward the pole.")
      .Field("_poleWeight", &AimIK::_poleWeight)
      .Note("How far the pole axis is twisted toward the pole, 0 to 1 (clamped); 0 or less skips the twist.")
      .Property("TargetPosition", &AimIK::GetTargetPosition, &AimIK::SetTargetPosition)
      .Note(
          "The point aimed at now: the target transform's position when set, else the target position; "
          "setting it sets the target position.")
      .Property("ClampWeight", &AimIK::GetClampWeight, &AimIK::SetClampWeight)
      .Note("The clamp weight; setting it clamps it to 0 to 1.")
      .Property("PoleWeight", &AimIK::GetPoleWeight, &AimIK::SetPoleWeight)
      .Note("The pole weight; setting it clamps it to 0 to 1.");
}

Vector3 AimIK::GetTargetPosition() const {
  return TargetPoint(_target, _targetPosition);
}

Vector3 AimIK::GetAimDirection() const {
  return _aimTransform ? math::Normalized(_aimTransform->TransformDirection(_axis)) : Vector3(0);
}

// Appends without clearing the list first; the aimed transform is not added unless it is also a
// row of the chain.
void AimIK::CollectBones(std::vector<Transform*>& bones) {
  for (IKBone& bone : _bones)
    if (bone.transform) bones.push_back(bone.transform.Get());
}

void AimIK::Solve() {
  if (!_aimTransform || _bones.empty()) return;
  Vector3 target = GetTargetPosition();
  if (!IsFiniteTarget(target)) return;
  Vector3 origin = _aimTransform->GetPosition();
  // Must be read before any bone turns; taken later, it would follow the solve's own result and
  // the clamp would limit nothing fixed.
  Vector3 animated = GetAimDirection();
  Vector3 toTarget = math::Normalized(target - origin);
  if (animated == Vector3(0) || toTarget == Vector3(0)) return;
  // The clamp is measured from the animated aim, from wherever the chain has moved the origin.
  float maxAngle = (1 - math::Clamp01(_clampWeight)) * 180.0f;
  // Evaluated afresh on each call because turning a bone can move the aim's origin. With a clamp
  // weight of 0.25 the direction stays within 135 degrees of `animated`.
  auto wanted = [&] {
    return ClampDirection(animated, math::Normalized(target - _aimTransform->GetPosition()), maxAngle);
  };
  for (int pass = 0; pass < std::max(1, _iterations); ++pass) {
    for (IKBone& bone : _bones) {
      // Each bone sees what the earlier ones left over, so a last bone of weight 1 takes up the
      // whole remainder.
      Vector3 goal = wanted();
      if (!bone.transform || goal == Vector3(0)) continue;
      RotateBy(*bone.transform, TurnToward(bone.transform->GetPosition(), goal), math::Clamp01(bone.weight));
    }
    // Tested after a pass, so at least one pass runs even when the aim already fits. Leaving the
    // loop here still lets the twist run.
    if (math::Angle(GetAimDirection(), wanted()) <= _tolerance) break;
  }
  if (_poleWeight > 0) TwistToPole();
}

// Returns the full world-space turn about `pivot`; the caller applies the weight. Turning the axis
// alone onto the goal would miss when the aim's origin sits beside the pivot, because the origin
// swings along.
Quaternion AimIK::TurnToward(Vector3 pivot, Vector3 goal) const {
  // The aim line's offset from the pivot stays as the bone turns, so the turn takes the point where
  // the line now crosses the target's sphere about the pivot onto the point the line must pass.
  Vector3 origin = _aimTransform->GetPosition();
  Vector3 axis = GetAimDirection();
  // With no clamping in effect this is the target itself; otherwise it lies at the target's
  // distance along the clamped direction.
  Vector3 point = origin + goal * glm::length(GetTargetPosition() - origin);
  Vector3 toPoint = point - pivot;
  Vector3 offset = math::ProjectOnPlane(origin - pivot, axis);
  // Pythagoras on the sphere's radius and the line's offset: a radius of 5 and an offset of 3 give
  // 25 - 9 = 16, so the crossing lies 4 along the axis.
  float along = glm::dot(toPoint, toPoint) - glm::dot(offset, offset);
  // The point is no farther from the pivot than the line is, so there is no usable crossing and
  // only the direction is matched.
  if (along <= 0) return math::FromToRotation(axis, goal);
  Vector3 crossing = offset + axis * std::sqrt(along);
  return math::FromToRotation(crossing, toPoint);
}

// Both projections are perpendicular to the unit aim, so the cross and dot products give the
// signed angle without normalizing. For aim (0, 0, 1), `have` (1, 0, 0) and `want` (0, 2, 0),
// atan2(2, 0) is 90 degrees.
void AimIK::TwistToPole() {
  Transform& last = *_bones.back().transform;
  Vector3 aim = GetAimDirection();
  Vector3 pole = TargetPoint(_pole, _polePosition) - _aimTransform->GetPosition();
  Vector3 have = math::ProjectOnPlane(_aimTransform->TransformDirection(_poleAxis), aim);
  Vector3 want = math::ProjectOnPlane(pole, aim);
  // A pole axis along the aim, or a pole on the aim line, leaves no sideways direction to twist
  // from or to.
  if (math::Normalized(have) == Vector3(0) || math::Normalized(want) == Vector3(0)) return;
  // A turn about the aim itself, so the twist never moves the aim off the target.
  float angle = std::atan2(glm::dot(glm::cross(have, want), aim), glm::dot(have, want)) * math::kRadToDeg;
  RotateBy(last, math::AngleAxis(angle, aim), math::Clamp01(_poleWeight));
}

}  // namespace engine
