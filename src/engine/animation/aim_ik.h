// AimIK: turns a chain of bones so that an axis of the aimed transform (a gun's barrel, a hand)
// points at a target.
//
// `_bones` lists the chain parents first, each with its share of the turn (0 to 1); the aimed
// transform is usually a child of the last bone. Each of `_iterations` passes turns every bone by
// its share of what is still missing, stopping once the axis is within `_tolerance` degrees. The
// clamp weight (0 to 1) keeps the axis within (1 - clamp) × 180 degrees of its animated direction,
// so 0 is free and 1 holds the animated aim. With a pole weight the aimed transform's `_poleAxis`
// is then twisted about the aim toward the pole. The target is `_target` when set, else
// `_targetPosition` (world space). No aimed transform or no bones: the solve does nothing.
#pragma once

#include <vector>

#include "engine/animation/ik_solver.h"

namespace engine {

/// A bone of a chain and its share of the chain's turn.
struct IKBone {
  static void Describe(TypeBuilder<IKBone>& type);
  Ref<Transform> transform;
  float weight = 1;
};

class AimIK final : public IKSolver {
 public:
  static void Describe(TypeBuilder<AimIK>& type);

  Vector3 GetTargetPosition() const;
  void SetTargetPosition(Vector3 position) { _targetPosition = position; }
  Transform* GetTarget() const { return _target.Get(); }
  void SetTarget(Transform* target) { _target = Ref<Transform>(target); }
  Transform* GetAimTransform() const { return _aimTransform.Get(); }
  void SetAimTransform(Transform* aimed) { _aimTransform = Ref<Transform>(aimed); }
  Vector3 GetAxis() const { return _axis; }
  void SetAxis(Vector3 axis) { _axis = axis; }
  float GetClampWeight() const { return _clampWeight; }
  void SetClampWeight(float weight) { _clampWeight = math::Clamp01(weight); }
  float GetPoleWeight() const { return _poleWeight; }
  void SetPoleWeight(float weight) { _poleWeight = math::Clamp01(weight); }
  void SetPolePosition(Vector3 position) { _polePosition = position; }
  void SetPoleAxis(Vector3 axis) { _poleAxis = axis; }
  std::vector<IKBone>& GetBones() { return _bones; }
  /// The aimed transform's axis in world space now.
  Vector3 GetAimDirection() const;

 private:
  void CollectBones(std::vector<Transform*>& bones) override;
  void Solve() override;
  Quaternion TurnToward(Vector3 pivot, Vector3 goal) const;
  void TwistToPole();

  std::vector<IKBone> _bones;
  Ref<Transform> _aimTransform;
  Vector3 _axis{0, 0, 1};  // in the aimed transform's space
  Ref<Transform> _target;
  Vector3 _targetPosition{0, 0, 1};
  float _clampWeight = 0.1f;
  int _iterations = 10;
  float _tolerance = 0;  // degrees
  Ref<Transform> _pole;
  Vector3 _polePosition{0, 1, 0};
  Vector3 _poleAxis{0, 1, 0};  // in the aimed transform's space
  float _poleWeight = 0;
};

}  // namespace engine
