/*
 * Turns a look axis toward a target in three stages: the spine takes a share, the head takes a
 * share of what remains, and each eye then turns by itself. The order matters because each stage
 * measures again from where the one before left the bones. In every stage the wanted direction is
 * first limited by the clamp weight and the turn is then scaled by the stage's weight. Look gives
 * the present direction, and ClampDirection and RotateBy do the limiting and turning.
 */
#include "engine/animation/look_at_ik.h"

#include "engine/base/type_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {

void LookAtIK::Describe(TypeBuilder<LookAtIK>& type) {
  type.Base<IKSolver>()
      .Field("_spine", &LookAtIK::_spine)
      .Note(
          "The spine bones, parents first, that together turn the head's look axis by the body weight, each "
          "by an equal part.")
      .Field("_head", &LookAtIK::_head)
      .Note("The head bone whose look axis is turned toward the target; none: the spine and head do nothing.")
      .Field("_eyes", &LookAtIK::_eyes)
      .Note("The eye bones, each turned by the eyes weight toward the target.")
      .Field("_axis", &LookAtIK::_axis)
      .Note("The look axis in the head's and the eyes' own space.")
      .Field("_target", &LookAtIK::_target)
      .Note("The transform looked at; when set it wins over the target position.")
      .Field("_targetPosition", &LookAtIK::_targetPosition)
      .Note("The point in world space looked at while no target transform is set.")
      .Field("_bodyWeight", &LookAtIK::_bodyWeight)
      .Note(
          "How much of the way to the target the spine turns the look axis, 0 to 1 (clamped); 0 leaves the "
          "spine still.")
      .Field("_headWeight", &LookAtIK::_headWeight)
      .Note("How much of what the spine left the head turns, 0 to 1 (clamped); 0 leaves the head still.")
      .Field("_eyesWeight", &LookAtIK::_eyesWeight)
      .Note("How far each eye turns toward the target, 0 to 1 (clamped); 0 leaves the eyes still.")
      .Field("_clampWeight", &LookAtIK::_clampWeight)
      .Note(
          "Limits the spine's turn to (1 - clamp) times 180 degrees from its starting direction, 0 to 1: 0 "
          "is free, 1 allows none.")
      .Field("_clampWeightHead", &LookAtIK::_clampWeightHead)
      .Note(
          "Limits the head's turn to (1 - clamp) times 180 degrees from its starting direction, 0 to 1: 0 is "
          "free, 1 allows none.")
      .Field("_clampWeightEyes", &LookAtIK::_clampWeightEyes)
      .Note(
          "Limits each eye's turn to (1 - clamp) times 180 degrees from its starting direction, 0 to 1: 0 is "
          "free, 1 allows none.")
      .Property("TargetPosition", &LookAtIK::GetTargetPosition, &LookAtIK::SetTargetPosition)
      .Note(
          "The point looked at now: the target transform's position when set, else the target position; "
          "setting it sets the target position.");
}

Vector3 LookAtIK::GetTargetPosition() const {
  return TargetPoint(_target, _targetPosition);
}

// Solve clamps these again when it uses them, since the fields can also be filled from data
// without passing through here.
void LookAtIK::SetClampWeights(float body, float head, float eyes) {
  _clampWeight = math::Clamp01(body);
  _clampWeightHead = math::Clamp01(head);
  _clampWeightEyes = math::Clamp01(eyes);
}

// Null entries may stay in the lists: collecting and solving both pass over them, and they do not
// count toward the spine's shares. The spine bones should form one chain leading to the head,
// because the shares add up only when each bone carries the next.
void LookAtIK::SetBones(std::vector<Transform*> spine, Transform* head, std::vector<Transform*> eyes) {
  _spine.assign(spine.begin(), spine.end());
  _head = Ref<Transform>(head);
  _eyes.assign(eyes.begin(), eyes.end());
}

// The head and the eyes share one axis. The result is a unit vector, or zero when the axis is
// zero, which Solve tests for before turning anything.
Vector3 LookAtIK::Look(const Transform& bone) const {
  return math::Normalized(bone.TransformDirection(_axis));
}

void LookAtIK::CollectBones(std::vector<Transform*>& bones) {
  for (auto& bone : _spine)
    if (bone) bones.push_back(bone.Get());
  if (_head) bones.push_back(_head.Get());
  for (auto& eye : _eyes)
    if (eye) bones.push_back(eye.Get());
}

void LookAtIK::Solve() {
  Vector3 target = GetTargetPosition();
  if (!IsFiniteTarget(target)) return;
  // Without a head there is no direction to measure the spine's turn by, so both stages are
  // skipped; the eyes below still work.
  if (_head) {
    Vector3 look = Look(*_head);
    // A target exactly at the head gives no direction and leaves the spine and head as animated.
    Vector3 wanted = math::Normalized(target - _head->GetPosition());
    if (wanted != Vector3(0) && look != Vector3(0)) {
      // A clamp weight of 0.5 allows 90 degrees. A target 120 degrees off is therefore treated as
      // one 90 degrees off, and a body weight of 0.5 then turns the look by 45.
      wanted = ClampDirection(look, wanted, (1 - math::Clamp01(_clampWeight)) * 180.0f);
      // Equal world turns about every spine bone add up to the body's share at the head.
      size_t count = 0;
      // Only bones that exist are counted, so a missing one does not lose its part of the turn.
      for (auto& bone : _spine) count += bone ? 1 : 0;
      if (count > 0 && _bodyWeight > 0) {
        // With the target 60 degrees off, a body weight of 0.5 and three bones, each turns by 10
        // degrees and the head ends up turned by 30. The turn is worked out once, before any bone
        // moves, so that all the bones use the same axis and angle.
        Quaternion part = math::Slerp(math::Identity(), math::FromToRotation(look, wanted),
                                      math::Clamp01(_bodyWeight) / static_cast<float>(count));
        for (auto& bone : _spine)
          if (bone) RotateBy(*bone, part);
      }
      // Bending the spine has both turned and moved the head, so its look and the way to the
      // target are measured afresh. The head's limit thus counts from where the spine left it, not
      // from the animated pose.
      look = Look(*_head);
      wanted = math::Normalized(target - _head->GetPosition());
      if (wanted != Vector3(0)) {
        wanted = ClampDirection(look, wanted, (1 - math::Clamp01(_clampWeightHead)) * 180.0f);
        RotateBy(*_head, math::FromToRotation(look, wanted), math::Clamp01(_headWeight));
      }
    }
  }
  // Runs after the head so that eyes carried by it start from their new place. Each eye aims from
  // its own position, which lets the two converge on a near target.
  for (auto& eye : _eyes) {
    if (!eye) continue;
    Vector3 look = Look(*eye);
    Vector3 wanted = math::Normalized(target - eye->GetPosition());
    // An eye on the target, or one with no look axis, is skipped by itself and the others still
    // turn.
    if (wanted == Vector3(0) || look == Vector3(0)) continue;
    wanted = ClampDirection(look, wanted, (1 - math::Clamp01(_clampWeightEyes)) * 180.0f);
    RotateBy(*eye, math::FromToRotation(look, wanted), math::Clamp01(_eyesWeight));
  }
}

}  // namespace engine
