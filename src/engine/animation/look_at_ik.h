// LookAtIK: turns the spine, the head and the eyes of a character toward a target.
//
// The spine bones (parents first) together turn the head's look axis by the body weight of the
// way to the target, each by an equal part; the head then turns by the head weight of what is
// left, and each eye turns its own axis by the eyes weight. Every turn is clamped against the
// direction it started from: a clamp weight c allows (1 - c) × 180 degrees (0 free, 1 none).
// `_axis` is the look axis in the head's and the eyes' own space. The target is `_target` when
// set, else `_targetPosition` (world space). Without a head the spine and head do nothing.
#pragma once

#include <vector>

#include "engine/animation/ik_solver.h"

namespace engine {

class LookAtIK final : public IKSolver {
 public:
  static void Describe(TypeBuilder<LookAtIK>& type);

  Vector3 GetTargetPosition() const;
  void SetTargetPosition(Vector3 position) { _targetPosition = position; }
  Transform* GetTarget() const { return _target.Get(); }
  void SetTarget(Transform* target) { _target = Ref<Transform>(target); }
  void SetBodyWeight(float weight) { _bodyWeight = math::Clamp01(weight); }
  void SetHeadWeight(float weight) { _headWeight = math::Clamp01(weight); }
  void SetEyesWeight(float weight) { _eyesWeight = math::Clamp01(weight); }
  void SetClampWeights(float body, float head, float eyes);
  /// The spine bones parents first, the head, and the eyes (any may be empty).
  void SetBones(std::vector<Transform*> spine, Transform* head, std::vector<Transform*> eyes);

 private:
  void CollectBones(std::vector<Transform*>& bones) override;
  void Solve() override;
  Vector3 Look(const Transform& bone) const;

  std::vector<Ref<Transform>> _spine;
  Ref<Transform> _head;
  std::vector<Ref<Transform>> _eyes;
  Vector3 _axis{0, 0, 1};
  Ref<Transform> _target;
  Vector3 _targetPosition{0, 0, 1};
  float _bodyWeight = 0.5f;
  float _headWeight = 1;
  float _eyesWeight = 1;
  float _clampWeight = 0.5f;
  float _clampWeightHead = 0.5f;
  float _clampWeightEyes = 0.5f;
};

}  // namespace engine
