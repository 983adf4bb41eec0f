#include "engine/animation/aim_ik.h"

#include "engine/base/serde.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {

void IKBone::Describe(TypeBuilder<IKBone>& type) {
  type.Field("transform", &IKBone::transform).Field("weight", &IKBone::weight);
}

void AimIK::Describe(TypeBuilder<AimIK>& type) {
  type.Base<IKSolver>()
      .Field("_bones", &AimIK::_bones)
      .Field("_aimTransform", &AimIK::_aimTransform)
      .Field("_axis", &AimIK::_axis)
      .Field("_target", &AimIK::_target)
      .Field("_targetPosition", &AimIK::_targetPosition)
      .Field("_clampWeight", &AimIK::_clampWeight)
      .Field("_iterations", &AimIK::_iterations)
      .Field("_tolerance", &AimIK::_tolerance)
      .Field("_pole", &AimIK::_pole)
      .Field("_polePosition", &AimIK::_polePosition)
      .Field("_poleAxis", &AimIK::_poleAxis)
      .Field("_poleWeight", &AimIK::_poleWeight)
      .Property("TargetPosition", &AimIK::GetTargetPosition, &AimIK::SetTargetPosition)
      .Property("ClampWeight", &AimIK::GetClampWeight, &AimIK::SetClampWeight)
      .Property("PoleWeight", &AimIK::GetPoleWeight, &AimIK::SetPoleWeight);
}

Vector3 AimIK::GetTargetPosition() const {
  return TargetPoint(_target, _targetPosition);
}

Vector3 AimIK::GetAimDirection() const {
  return _aimTransform ? math::Normalized(_aimTransform->TransformDirection(_axis)) : Vector3(0);
}

void AimIK::CollectBones(std::vector<Transform*>& bones) {
  for (IKBone& bone : _bones)
    if (bone.transform) bones.push_back(bone.transform.Get());
}

void AimIK::Solve() {
  if (!_aimTransform || _bones.empty()) return;
  Vector3 target = GetTargetPosition();
  if (!IsFiniteTarget(target)) return;
  Vector3 origin = _aimTransform->GetPosition();
  Vector3 animated = GetAimDirection();
  Vector3 toTarget = math::Normalized(target - origin);
  if (animated == Vector3(0) || toTarget == Vector3(0)) return;
  // The clamp is measured from the animated aim, from wherever the chain has moved the origin.
  float maxAngle = (1 - math::Clamp01(_clampWeight)) * 180.0f;
  auto wanted = [&] {
    return ClampDirection(animated, math::Normalized(target - _aimTransform->GetPosition()), maxAngle);
  };
  for (int pass = 0; pass < std::max(1, _iterations); ++pass) {
    for (IKBone& bone : _bones) {
      Vector3 goal = wanted();
      if (!bone.transform || goal == Vector3(0)) continue;
      RotateBy(*bone.transform, TurnToward(bone.transform->GetPosition(), goal), math::Clamp01(bone.weight));
    }
    if (math::Angle(GetAimDirection(), wanted()) <= _tolerance) break;
  }
  if (_poleWeight > 0) TwistToPole();
}

Quaternion AimIK::TurnToward(Vector3 pivot, Vector3 goal) const {
  // The aim line's offset from the pivot stays as the bone turns, so the turn takes the point where
  // the line now crosses the target's sphere about the pivot onto the point the line must pass.
  Vector3 origin = _aimTransform->GetPosition();
  Vector3 axis = GetAimDirection();
  Vector3 point = origin + goal * glm::length(GetTargetPosition() - origin);
  Vector3 toPoint = point - pivot;
  Vector3 offset = math::ProjectOnPlane(origin - pivot, axis);
  float along = glm::dot(toPoint, toPoint) - glm::dot(offset, offset);
  if (along <= 0) return math::FromToRotation(axis, goal);
  Vector3 crossing = offset + axis * std::sqrt(along);
  return math::FromToRotation(crossing, toPoint);
}

void AimIK::TwistToPole() {
  Transform& last = *_bones.back().transform;
  Vector3 aim = GetAimDirection();
  Vector3 pole = TargetPoint(_pole, _polePosition) - _aimTransform->GetPosition();
  Vector3 have = math::ProjectOnPlane(_aimTransform->TransformDirection(_poleAxis), aim);
  Vector3 want = math::ProjectOnPlane(pole, aim);
  if (math::Normalized(have) == Vector3(0) || math::Normalized(want) == Vector3(0)) return;
  // A turn about the aim itself, so the twist never moves the aim off the target.
  float angle = std::atan2(glm::dot(glm::cross(have, want), aim), glm::dot(have, want)) * math::kRadToDeg;
  RotateBy(last, math::AngleAxis(angle, aim), math::Clamp01(_poleWeight));
}

}  // namespace engine
