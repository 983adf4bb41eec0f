// LimbIK: a two-bone solver for an arm or a leg (upper bone, lower bone, end bone).
//
// The end reaches for the target by the position weight, bending the middle joint toward the
// bend goal (`_bendGoal` when set, else `_bendDirection` in the upper bone's parent's space:
// forward for knees, backward for elbows); the end bone takes the target's rotation by the
// rotation weight. Bones keep their lengths: a target out of reach gets the limb stretched
// straight toward it, never longer. The target is `_target` when set, else `_targetPosition` and
// `_targetRotation` (world space). Missing bones: the solve does nothing.
#pragma once

#include "engine/animation/ik_solver.h"

namespace engine {

/// Bends `upper` and `lower` so that `end` is as near `target` as the bones' lengths allow, the
/// middle joint toward `bend` (a world direction; any when it lies along the limb).
void SolveLimb(Transform& upper, Transform& lower, Transform& end, Vector3 target, Vector3 bend);

class LimbIK final : public IKSolver {
 public:
  static void Describe(TypeBuilder<LimbIK>& type);

  void SetBones(Transform* upper, Transform* lower, Transform* end);
  Vector3 GetTargetPosition() const;
  void SetTargetPosition(Vector3 position) { _targetPosition = position; }
  void SetTarget(Transform* target) { _target = Ref<Transform>(target); }
  float GetPositionWeight() const { return _positionWeight; }
  void SetPositionWeight(float weight) { _positionWeight = math::Clamp01(weight); }
  float GetRotationWeight() const { return _rotationWeight; }
  void SetRotationWeight(float weight) { _rotationWeight = math::Clamp01(weight); }

 private:
  void CollectBones(std::vector<Transform*>& bones) override;
  void Solve() override;

  Ref<Transform> _upper, _lower, _end;
  Ref<Transform> _target;
  Vector3 _targetPosition{0};
  Quaternion _targetRotation = math::Identity();
  float _positionWeight = 1;
  float _rotationWeight = 0;
  Ref<Transform> _bendGoal;
  Vector3 _bendDirection{0, 0, 1};
};

}  // namespace engine
