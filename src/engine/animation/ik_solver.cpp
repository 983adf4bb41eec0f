/*
 * Wraps each derived solver in a save, solve, blend and restore cycle, so that a solve never feeds
 * on its own result from the frame before. Update stores the local pose of the collected bones,
 * lets Solve bend them at full weight, blends the result back and remembers what it wrote.
 * RestorePose, called before the mixers in the next frame, uses that memory to undo the solve.
 * Solve may refuse a bad target through IsFiniteTarget, and IsPoseFinite catches a bad result. The
 * free functions at the end are the shared tools for turning bones.
 */
#include "engine/animation/ik_solver.h"

#include "engine/animation/animation_system.h"
#include "engine/base/log.h"
#include "engine/base/type_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace engine {

void IKSolver::Describe(TypeBuilder<IKSolver>& type) {
  type.Base<Component>()
      .Field("_weight", &IKSolver::_weight)
      .Note(
          "How much of the solve is blended over the animated pose, 0 to 1 (numbers outside are clamped); 0 "
          "or less skips the solve.")
      .Property("Weight", &IKSolver::GetWeight, &IKSolver::SetWeight)
      .Note("The blend weight; setting it clamps it to 0 to 1.");
}

void IKSolver::OnOnEnable() {
  AnimationSystem::Of(GetWorld()).Add(this);
}

// The solver leaves the system first and then undoes its last solve, so a disabled solver does not
// leave its bend in the pose.
void IKSolver::OnOnDisable() {
  AnimationSystem::Of(GetWorld()).Remove(this);
  RestorePose();
}

void IKSolver::RestorePose() {
  for (size_t i = 0; i < _bones.size(); ++i) {
    // The comparison is exact on purpose: Update read the written values back from the bone, so
    // any difference means something else has set it. Each bone is judged on its own.
    Transform* bone = _bones[i].Get();
    // A bone that code or the mixer set since the solve already holds a fresh pose.
    if (!bone || bone->GetLocalPosition() != _writtenPositions[i] ||
        bone->GetLocalRotation() != _writtenRotations[i])
      continue;
    bone->SetLocalPosition(_animatedPositions[i]);
    bone->SetLocalRotation(_animatedRotations[i]);
  }
  // Emptying the list makes a second restore without a new solve do nothing.
  _bones.clear();
}

void IKSolver::Run() {
  Update();
  OnPostUpdate.Invoke();
}

void IKSolver::Update() {
  // Cleared before the weight test, so a skipped solve leaves nothing for RestorePose to put back.
  _bones.clear();
  if (_weight <= 0) return;
  _scratch.clear();
  CollectBones(_scratch);
  size_t n = _scratch.size();
  _animatedPositions.resize(n);
  _animatedRotations.resize(n);
  _writtenPositions.resize(n);
  _writtenRotations.resize(n);
  for (size_t i = 0; i < n; ++i) {
    _bones.emplace_back(_scratch[i]);
    _animatedPositions[i] = _scratch[i]->GetLocalPosition();
    _animatedRotations[i] = _scratch[i]->GetLocalRotation();
  }
  _faultThisSolve = false;
  Solve();
  if (!IsPoseFinite()) return;
  float weight = math::Clamp01(_weight);  // data may give any number
  for (size_t i = 0; i < n; ++i) {
    Transform& bone = *_scratch[i];
    // The blend is done in local space, bone by bone: an animated x of 0 and a solved x of 2 at
    // weight 0.25 give 0.5. At full weight the solved pose stands as it is.
    if (weight < 1) {
      bone.SetLocalPosition(math::Lerp(_animatedPositions[i], bone.GetLocalPosition(), weight));
      bone.SetLocalRotation(math::Slerp(_animatedRotations[i], bone.GetLocalRotation(), weight));
    }
    _writtenPositions[i] = bone.GetLocalPosition();
    _writtenRotations[i] = bone.GetLocalRotation();
  }
}

bool IKSolver::IsFiniteTarget(Vector3 point) {
  if (math::IsFinite(point)) return true;
  // Marks the solve as faulty because the caller then returns with the pose untouched. That pose
  // is finite, and without the mark IsPoseFinite would clear the reported flag and the error would
  // be logged again every frame.
  _faultThisSolve = true;
  if (!_reportedNonFinite)
    Log::Error("{}: {}: a target is not finite; the pose is left as animated", GetSceneObject().GetPath(),
               GetTypeInfo() ? GetTypeInfo()->name : "IKSolver");
  _reportedNonFinite = true;
  return false;
}

bool IKSolver::IsPoseFinite() {
  bool finite = true;
  for (Transform* bone : _scratch)
    finite = finite && math::IsFinite(bone->GetLocalPosition()) && math::IsFinite(bone->GetLocalRotation());
  if (finite) {
    if (!_faultThisSolve) _reportedNonFinite = false;
    return true;
  }
  // A target that is not a number: the animated pose stands, and the fault is told once.
  if (!_reportedNonFinite)
    Log::Error("{}: {}: the solve gave a pose that is not finite (check its targets); left as animated",
               GetSceneObject().GetPath(), GetTypeInfo() ? GetTypeInfo()->name : "IKSolver");
  _reportedNonFinite = true;
  // Some bones may already be changed, so all of them go back to the saved pose. The list is then
  // emptied, as there is no solve left to undo.
  for (size_t i = 0; i < _scratch.size(); ++i) {
    _scratch[i]->SetLocalPosition(_animatedPositions[i]);
    _scratch[i]->SetLocalRotation(_animatedRotations[i]);
  }
  _bones.clear();
  return false;
}

Vector3 TargetPoint(const Ref<Transform>& target, Vector3 position) {
  return target ? target->GetPosition() : position;
}

// The turn multiplies from the left, so it acts about world axes whatever way the bone faces. A 90
// degree turn at weight 0.5 gives 45 degrees; normalizing keeps rounding errors from building up.
void RotateBy(Transform& bone, Quaternion rotation, float weight) {
  if (weight <= 0) return;
  Quaternion part = weight >= 1 ? rotation : math::Slerp(math::Identity(), rotation, weight);
  bone.SetRotation(glm::normalize(part * bone.GetRotation()));
}

// For directions 90 degrees apart and a limit of 30, a third of the full turn is applied. Within
// the limit `desired` comes back unchanged, while a limited result keeps the length of
// `direction`, so callers should pass unit vectors.
Vector3 ClampDirection(Vector3 direction, Vector3 desired, float maxDegrees) {
  float angle = math::Angle(direction, desired);
  if (angle <= maxDegrees || angle <= 0) return desired;
  Quaternion full = math::FromToRotation(direction, desired);
  return math::Slerp(math::Identity(), full, maxDegrees / angle) * direction;
}

}  // namespace engine
