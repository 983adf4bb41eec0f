/*
 * Solves a three-bone limb in closed form, without iterating: the bone lengths and the distance to
 * the target form a triangle that fixes where the middle joint must be. SolveLimb does this for
 * any limb and relies on turning the upper bone carrying the lower and end bones along. LimbIK
 * feeds it a goal blended by the position weight and a bend direction in world space, then turns
 * the end bone by its own weight. Saving and blending the pose is left to the base class.
 */
#include "engine/animation/limb_ik.h"

#include "engine/base/type_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {

// Bones are only turned, never moved, which is what keeps their lengths. The limb is left alone
// when either bone has no length or the target lies on the root, since no triangle or direction
// exists then.
void SolveLimb(Transform& upper, Transform& lower, Transform& end, Vector3 target, Vector3 bend) {
  Vector3 root = upper.GetPosition();
  float a = glm::length(lower.GetPosition() - root);
  float b = glm::length(end.GetPosition() - lower.GetPosition());
  Vector3 toTarget = target - root;
  Vector3 along = math::Normalized(toTarget);
  if (a <= 0 || b <= 0 || along == Vector3(0)) return;
  // A hair short of full reach keeps the joint's bend direction defined.
  float distance = std::clamp(glm::length(toTarget), std::abs(a - b) + 1e-4f, (a + b) * 0.99999f);
  // Only the part of the bend at right angles to the target line can place the joint. If there is
  // none, the joint's present bend is used, and for a limb already straight along that line any
  // perpendicular will do. The axis crossed with it is switched when the line is nearly parallel
  // to x, where the product would vanish.
  Vector3 side = math::Normalized(math::ProjectOnPlane(bend, along));
  if (side == Vector3(0)) {
    side = math::Normalized(math::ProjectOnPlane(lower.GetPosition() - root, along));
    if (side == Vector3(0))
      side = math::Normalized(glm::cross(along, std::abs(along.x) < 0.9f ? math::kRight : math::kUp));
  }
  // The law of cosines gives the angle at the root. For two bones of 0.5 and a distance of 0.8 the
  // cosine is 0.8, so the joint sits 0.4 along the line and 0.3 to the side. The clamp keeps
  // rounding from putting a negative number under the square root.
  float cosine = std::clamp((a * a + distance * distance - b * b) / (2 * a * distance), -1.0f, 1.0f);
  Vector3 joint = root + along * (a * cosine) + side * (a * std::sqrt(1 - cosine * cosine));
  // Read before the turns below, because both of them carry the end bone round.
  Quaternion endRotation = end.GetRotation();
  RotateBy(upper, math::FromToRotation(lower.GetPosition() - root, joint - root));
  Vector3 reach = root + along * distance;
  // The positions are read again here since turning the upper bone has moved the joint and the
  // end; values from before that turn would aim the lower bone wrongly.
  RotateBy(lower, math::FromToRotation(end.GetPosition() - lower.GetPosition(), reach - lower.GetPosition()));
  // The end keeps its world rotation; only the rotation weight turns it.
  end.SetRotation(endRotation);
}

void LimbIK::Describe(TypeBuilder<LimbIK>& type) {
  type.Base<IKSolver>()
      .Field("_upper", &LimbIK::_upper)
      .Note("The limb's upper bone (the thigh, the upper arm); missing: the solve does nothing.")
      .Field("_lower", &LimbIK::_lower)
      .Note("The limb's middle bone (the shin, the forearm); missing: the solve does nothing.")
      .Field("_end", &LimbIK::_end)
      .Note(
          "The limb's end bone (the foot, the hand) that reaches for the target; missing: the solve does "
          "nothing.")
      .Field("_target", &LimbIK::_target)
      .Note(
          "The transform reached for, position and rotation; when set it wins over the target position and "
          "rotation.")
      .Field("_targetPosition", &LimbIK::_targetPosition)
      .Note("The point in world space the end reaches for while no target transform is set.")
      .Field("_targetRotation", &LimbIK::_targetRotation)
      .Note("The world rotation the end bone takes while no target transform is set.")
      .Field("_positionWeight", &LimbIK::_positionWeight)
      .Note(
          "How far the end moves from its animated place to the target, 0 to 1 (clamped); 0 or less leaves "
          "the limb unbent.")
      .Field("_rotationWeight", &LimbIK::_rotationWeight)
      .Note(
          "How far the end bone turns to the target's rotation, 0 to 1 (clamped); 0 or less keeps its "
          "animated rotation.")
      .Field("_bendGoal", &LimbIK::_bendGoal)
      .Note("A transform the middle joint bends toward; when set it wins over the bend direction.")
      .Field("_bendDirection", &LimbIK::_bendDirection)
      .Note(
          "The direction the middle joint bends toward, in the upper bone's parent's space (forward for "
          "knees, backward for elbows).")
      .Property("TargetPosition", &LimbIK::GetTargetPosition, &LimbIK::SetTargetPosition)
      .Note(
          "The point reached for now: the target transform's position when set, else the target position; "
          "setting it sets the target position.")
      .Property("PositionWeight", &LimbIK::GetPositionWeight, &LimbIK::SetPositionWeight)
      .Note("The position weight; setting it clamps it to 0 to 1.")
      .Property("RotationWeight", &LimbIK::GetRotationWeight, &LimbIK::SetRotationWeight)
      .Note("The rotation weight; setting it clamps it to 0 to 1.");
}

// Can be called between solves: the base class keeps its own list of the bones it last moved, so
// the former limb still gets its animated pose back. A null bone makes the solver idle.
void LimbIK::SetBones(Transform* upper, Transform* lower, Transform* end) {
  _upper = Ref<Transform>(upper);
  _lower = Ref<Transform>(lower);
  _end = Ref<Transform>(end);
}

Vector3 LimbIK::GetTargetPosition() const {
  return TargetPoint(_target, _targetPosition);
}

// All three bones or none, matching the test in Solve, so nothing is recorded for a limb that will
// not be solved.
void LimbIK::CollectBones(std::vector<Transform*>& bones) {
  if (!_upper || !_lower || !_end) return;
  bones.push_back(_upper.Get());
  bones.push_back(_lower.Get());
  bones.push_back(_end.Get());
}

void LimbIK::Solve() {
  if (!_upper || !_lower || !_end || !IsFiniteTarget(GetTargetPosition())) return;
  // The goal slides from the end's present place toward the target, so a weight of 0.5 reaches for
  // the midpoint between them.
  Vector3 target = math::Lerp(_end->GetPosition(), GetTargetPosition(), math::Clamp01(_positionWeight));
  // A bend goal is a place, so it is made into a direction from the upper bone; a bend direction
  // is turned from the parent's space into world space, or used as it is without a parent.
  Vector3 bend = _bendGoal ? _bendGoal->GetPosition() - _upper->GetPosition() : Vector3(0);
  if (!_bendGoal) {
    Transform* parent = _upper->GetParent();
    bend = parent ? parent->TransformDirection(_bendDirection) : _bendDirection;
  }
  // Skipped at weight 0 because solving for the end's present place would still swing the middle
  // joint round toward the bend direction.
  if (_positionWeight > 0) SolveLimb(*_upper, *_lower, *_end, target, bend);
  // SolveLimb has put the end's world rotation back, so the blend starts from the animated one.
  // This works without any position weight as well.
  if (_rotationWeight > 0) {
    Quaternion goal = _target ? _target->GetRotation() : _targetRotation;
    _end->SetRotation(math::Slerp(_end->GetRotation(), goal, math::Clamp01(_rotationWeight)));
  }
}

}  // namespace engine
